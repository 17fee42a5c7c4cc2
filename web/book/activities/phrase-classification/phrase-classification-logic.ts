// Reading and judging a "phrase_classification" record, with no React.
import type { WordTimestamp } from '../../../data/document-types';
import { ANSWER_COLORS, type OptionId, sameId } from '../single-choice/single-choice-logic';

export interface ClassifiablePhrase {
  id: OptionId;
  text: string;
  audio?: string;
  correctLabel: OptionId;
}

export interface PhraseLabel {
  /** Also the text of the button. */
  id: OptionId;
  name: string;
}

export interface PhraseClassificationContent {
  instructions?: string;
  instructionsTimestamps?: WordTimestamp[];
  phrases: ClassifiablePhrase[];
  labels: PhraseLabel[];
}

/** Phrase id → chosen label id. A Map keeps 1 and "1" apart. */
export type PhraseAnswers = ReadonlyMap<OptionId, OptionId>;

/** Row colours, by row index modulo their number. */
export const PHRASE_BORDER_COLORS: readonly string[] = Object.freeze(['var(--color-book-purple-600)', 'var(--color-book-rose-800)', 'var(--color-book-pink-400)', 'var(--color-book-amber-400)', 'var(--color-book-sky-400)']);

export function phraseRowColor(index: number): string {
  return PHRASE_BORDER_COLORS[index % PHRASE_BORDER_COLORS.length];
}

/** The record's lists, empty when the content leaves them out. */
export function readPhraseContent(content: Record<string, unknown> | undefined): PhraseClassificationContent {
  const record = content ?? {};
  return {
    ...record,
    phrases: Array.isArray(record.phrases) ? (record.phrases as ClassifiablePhrase[]) : [],
    labels: Array.isArray(record.labels) ? (record.labels as PhraseLabel[]) : [],
  };
}

/** A copy of the answers with `labelId` for `phraseId`, replacing an earlier choice. */
export function withLabel(answers: PhraseAnswers, phraseId: OptionId, labelId: OptionId): PhraseAnswers {
  const next = new Map(answers);
  next.set(phraseId, labelId);
  return next;
}

/** The answer is whole once it holds as many phrases as the list has; an empty list never is. */
export function isClassificationWhole(answers: PhraseAnswers, phrases: readonly ClassifiablePhrase[]): boolean {
  return phrases.length > 0 && answers.size >= phrases.length;
}

export function isPhraseRight(answers: PhraseAnswers, phrase: ClassifiablePhrase): boolean {
  return sameId(answers.get(phrase.id), phrase.correctLabel);
}

/** Right when every phrase carries its own label (same type and value). */
export function judgeClassification(answers: PhraseAnswers, phrases: readonly ClassifiablePhrase[]): boolean {
  return phrases.every((phrase) => isPhraseRight(answers, phrase));
}

export interface ButtonLook {
  fill: string;
  border: string;
  text: string;
}

/**
 * Colours of one label button. After the verdict only the chosen label is
 * coloured by its rightness; the right label of a wrong phrase stays hidden.
 */
export function labelButtonLook(options: { chosen: boolean; judged: boolean; right: boolean; rowColor: string }): ButtonLook {
  const { chosen, judged, right, rowColor } = options;
  if (!judged) {
    return chosen ? { fill: 'var(--color-book-primary-600)', border: 'var(--color-book-primary-700)', text: 'var(--color-book-on-deep)' } : { fill: 'var(--color-book-surface)', border: rowColor, text: 'var(--color-book-ink)' };
  }
  if (!chosen) return { fill: 'var(--color-book-surface-soft)', border: rowColor, text: 'var(--color-book-ink-muted)' };
  return right ? ANSWER_COLORS.right : ANSWER_COLORS.wrong;
}
