// Questions about a news item joined to their answers; answers are judged by text.
import type { ContentBlock } from '../../data/document-types';
import { readNewspaper, type NewspaperContent } from '../newspaper-article/logic';
import { recordItems, textOrEmpty as text } from '../shared/fields';
import { HUE_CARDS } from '../shared/hue-cards';

export interface NewsQuestion {
  question: string;
  zoneId: string;
}

export interface NewsAnswer {
  id: string;
  text: string;
}

export interface NewsQuestionMatch {
  newspaper: NewspaperContent;
  questions: NewsQuestion[];
  zones: NewsAnswer[];
  hint: string;
  hintAudioSrc?: string;
  successMessage: string;
}

export interface NewsArrow {
  fromIdx: number;
  toIdx: number;
  correct: boolean;
  /** For a right arrow the number of matches made before it; -1 for a wrong one. */
  colorIdx: number;
}

export const DEFAULT_SUCCESS = '¡Conectaste cada pregunta con su respuesta en la noticia!';

/** Question card colours by index modulo 4. */
export const NEWS_QUESTION_STYLES = [HUE_CARDS.amber, HUE_CARDS.sky, HUE_CARDS.green, HUE_CARDS.rose] as const;

// No red among them: a right arrow never looks like the wrong arrow.
export const NEWS_MATCH_ARROW_COLORS = ['var(--color-blk-amber-600)', 'var(--color-blk-sky-600)', 'var(--color-blk-emerald-600)', 'var(--color-blk-violet-500)', 'var(--color-blk-cyan-500)'] as const;
export const WRONG_ARROW_COLOR = 'var(--color-blk-wrong)';

export function readNewsQuestionMatch(block: ContentBlock): NewsQuestionMatch {
  const newspaper = (block.newspaper ?? null) as Record<string, unknown> | null;
  return {
    newspaper: readNewspaper(newspaper),
    questions: recordItems(block.questions).map((q) => ({ question: text(q.question), zoneId: text(q.zoneId) })),
    zones: recordItems(block.zones).map((z) => ({ id: text(z.id), text: text(z.text) })),
    hint: text(block.hint),
    hintAudioSrc: text(block.hintAudioSrc) || undefined,
    successMessage: text(block.successMessage) || DEFAULT_SUCCESS,
  };
}

/** Each question's expected answer text; the last answer with its id counts, none when no answer has it. */
export function expectedTexts(questions: NewsQuestion[], zones: NewsAnswer[]): (string | null)[] {
  const byId = new Map<string, string>();
  zones.forEach((zone) => byId.set(zone.id, zone.text));
  return questions.map((q) => byId.get(q.zoneId) ?? null);
}

export function arrowColor(arrow: NewsArrow): string {
  return arrow.correct ? NEWS_MATCH_ARROW_COLORS[arrow.colorIdx % NEWS_MATCH_ARROW_COLORS.length] : WRONG_ARROW_COLOR;
}

export function hintShown(hint: string, misses: number, complete: boolean): boolean {
  return hint !== '' && misses >= 2 && !complete;
}

export interface TapOutcome {
  right: boolean;
  completes: boolean;
  arrow: NewsArrow;
}

/**
 * Judges a tap on the answer bearing `answerText` for question `question`,
 * with `matches` (question index → text) made so far. The arrow ends at the
 * first displayed card that bears the text.
 */
export function judgeTap(
  expected: (string | null)[],
  displayed: NewsAnswer[],
  matches: ReadonlyMap<number, string>,
  question: number,
  answerText: string,
): TapOutcome {
  const toIdx = displayed.findIndex((zone) => zone.text === answerText);
  const right = expected[question] === answerText;
  if (!right) return { right, completes: false, arrow: { fromIdx: question, toIdx, correct: false, colorIdx: -1 } };
  const found = matches.size + (matches.has(question) ? 0 : 1);
  return {
    right,
    completes: found === expected.length,
    arrow: { fromIdx: question, toIdx, correct: true, colorIdx: matches.size },
  };
}
