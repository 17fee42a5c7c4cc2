// Judging rules of the "fill-missing-letters" block: every "_" of the
// template is one letter field, checked as soon as a letter is typed.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import type { PageAudioValue } from '../../shared/audio/page-audio';
import { chooseParagraphClip } from '../../shared/widgets/read-along';
import { nonEmptyText, wordTimings } from '../shared/fields';

export type TemplateSegment = { type: 'text'; value: string } | { type: 'gap'; index: number };

export type GapStatus = 'idle' | 'correct' | 'incorrect';

export interface GapState {
  value: string;
  status: GapStatus;
}

export const DEFAULT_SUCCESS_MESSAGE = 'Completaste todas las letras que faltaban. ¡Muy bien!';
/** How long a wrong letter stays before it is wiped. */
export const WRONG_LETTER_MS = 500;

export interface FillMissingLetters {
  template: string;
  answers: string[];
  prompt: string;
  promptAudioSrc?: string;
  promptAudioTimestamps: WordTimestamp[];
  templateAudioSrc?: string;
  successMessage: string;
}

export function readFillMissingLetters(block: ContentBlock): FillMissingLetters {
  return {
    template: typeof block.template === 'string' ? block.template : '',
    answers: Array.isArray(block.answers) ? block.answers.map((a) => (typeof a === 'string' ? a : '')) : [],
    prompt: typeof block.prompt === 'string' ? block.prompt : '',
    promptAudioSrc: nonEmptyText(block.promptAudioSrc),
    promptAudioTimestamps: wordTimings(block.promptAudioTimestamps),
    templateAudioSrc: nonEmptyText(block.templateAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
  };
}

/** Text runs and gaps in order; each "_" is one gap, numbered from 0. */
export function parseMissingLetterTemplate(template: string): TemplateSegment[] {
  const segments: TemplateSegment[] = [];
  let run = '';
  let gaps = 0;
  for (const char of template) {
    if (char === '_') {
      if (run !== '') segments.push({ type: 'text', value: run });
      run = '';
      segments.push({ type: 'gap', index: gaps++ });
    } else {
      run += char;
    }
  }
  if (run !== '') segments.push({ type: 'text', value: run });
  return segments;
}

export function freshGaps(count: number): GapState[] {
  return Array.from({ length: count }, () => ({ value: '', status: 'idle' as const }));
}

const EMPTY_GAP: GapState = Object.freeze({ value: '', status: 'idle' as const });

/** A gap's state; a template gap without an answer stays empty and idle. */
export function gapAt(gaps: readonly GapState[], index: number): GapState {
  return gaps[index] ?? EMPTY_GAP;
}

export function allCorrect(gaps: readonly GapState[]): boolean {
  return gaps.every((g) => g.status === 'correct');
}

export function correctCount(gaps: readonly GapState[]): number {
  return gaps.filter((g) => g.status === 'correct').length;
}

export type Judgement = 'right' | 'wrong' | 'cleared' | 'ignored';

/**
 * The field of gap `index` now holds `typed`: only its last character
 * counts. Case is ignored, accents are not; a right letter is shown in lower
 * case.
 */
export function typeIntoGap(
  gaps: readonly GapState[],
  answers: readonly string[],
  index: number,
  typed: string,
): { gaps: GapState[]; judgement: Judgement } {
  if (index < 0 || index >= answers.length || index >= gaps.length) return { gaps: gaps.slice(), judgement: 'ignored' };
  const chars = Array.from(typed);
  const letter = chars.length > 0 ? chars[chars.length - 1] : '';
  const next = gaps.slice();
  let judgement: Judgement;
  if (letter === '') {
    next[index] = { value: '', status: 'idle' };
    judgement = 'cleared';
  } else if (letter.toLowerCase() === answers[index].toLowerCase()) {
    next[index] = { value: answers[index].toLowerCase(), status: 'correct' };
    judgement = 'right';
  } else {
    next[index] = { value: letter, status: 'incorrect' };
    judgement = 'wrong';
  }
  return { gaps: next, judgement };
}

/** When the wrong-letter delay ends: wipe the gap only if it is still wrong. */
export function clearIfStillWrong(gaps: readonly GapState[], index: number): readonly GapState[] {
  if (gaps[index]?.status !== 'incorrect') return gaps;
  const next = gaps.slice();
  next[index] = { value: '', status: 'idle' };
  return next;
}

/** The first open gap after `index`; never wraps round to earlier gaps. */
export function nextOpenGap(gaps: readonly GapState[], index: number): number | null {
  for (let i = index + 1; i < gaps.length; i++) {
    if (gaps[i].status !== 'correct') return i;
  }
  return null;
}

/**
 * The clip the prompt's read-along follows: its own button's clip once used;
 * else the page narration's clip while it plays the prompt's source (query
 * ignored); a prompt without a source follows the page's title clip.
 */
export function promptReadAlongClip(
  ownClip: HTMLAudioElement | null,
  promptAudioSrc: string | undefined,
  page: PageAudioValue,
): HTMLAudioElement | null {
  if (!promptAudioSrc) return ownClip ?? page.titleAudio;
  return chooseParagraphClip(ownClip, promptAudioSrc, page);
}
