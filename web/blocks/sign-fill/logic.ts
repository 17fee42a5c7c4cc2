// Judging rules of the "sign-fill" block: every "_" of an item's template is
// one letter, and all gaps of the block are numbered in one list.
import type { ContentBlock } from '../../data/document-types';
import { nonEmptyText } from '../shared/fields';

export type SignPart = { kind: 'text'; text: string } | { kind: 'gap'; number: number };
/** One word of a template: its text runs and gaps in order. */
export type SignWord = SignPart[];

export type GapStatus = 'idle' | 'correct' | 'incorrect';

export interface GapState {
  value: string;
  status: GapStatus;
}

export interface SignFillEntry {
  template: string;
  answers: string[];
  audioSrc?: string;
  words: SignWord[];
  /** How many of the block's gap positions the item owns. */
  share: number;
}

export interface SignFill {
  items: SignFillEntry[];
  variant: 'sign' | 'card';
  successMessage: string;
  /** Block position of each item's first gap. */
  offsets: number[];
  /** The expected letter of every block position. */
  expected: string[];
}

export const DEFAULT_SUCCESS_MESSAGE = '¡Completaste todas las letras!';
/** How long a wrong letter stays before it is wiped. */
export const WRONG_LETTER_MS = 500;

/** Words split at single spaces; each "_" a gap numbered across the whole template. */
export function parseGapTemplate(template: string): SignWord[] {
  let gaps = 0;
  return template.split(' ').map((word) => {
    const parts: SignPart[] = [];
    let run = '';
    for (const char of word) {
      if (char === '_') {
        if (run !== '') parts.push({ kind: 'text', text: run });
        run = '';
        parts.push({ kind: 'gap', number: gaps++ });
      } else {
        run += char;
      }
    }
    if (run !== '') parts.push({ kind: 'text', text: run });
    return parts;
  });
}

function gapCount(words: SignWord[]): number {
  return words.reduce((sum, word) => sum + word.filter((part) => part.kind === 'gap').length, 0);
}

export function readSignFill(block: ContentBlock): SignFill {
  const raw = Array.isArray(block.items) ? block.items : [];
  const items = raw.map((entry): SignFillEntry => {
    const item = (entry && typeof entry === 'object' ? entry : {}) as Record<string, unknown>;
    const template = typeof item.template === 'string' ? item.template : '';
    const answers = Array.isArray(item.answers) ? item.answers.map((a) => (typeof a === 'string' ? a : '')) : [];
    const words = parseGapTemplate(template);
    // A template and its answers that disagree in number keep only the gaps
    // both have, so one item never shows or waits for another item's letters.
    return { template, answers, audioSrc: nonEmptyText(item.audioSrc), words, share: Math.min(answers.length, gapCount(words)) };
  });
  const offsets: number[] = [];
  const expected: string[] = [];
  for (const item of items) {
    offsets.push(expected.length);
    expected.push(...item.answers.slice(0, item.share));
  }
  return {
    items,
    variant: block.variant === 'card' ? 'card' : 'sign',
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
    offsets,
    expected,
  };
}

/** The listen button's name: the template read without its gap marks. */
export function listenLabel(template: string): string {
  return template.replaceAll('_', '');
}

export function freshGaps(count: number): GapState[] {
  return Array.from({ length: count }, () => ({ value: '', status: 'idle' as const }));
}

export function correctCount(gaps: readonly GapState[]): number {
  return gaps.filter((g) => g.status === 'correct').length;
}

export function allCorrect(gaps: readonly GapState[]): boolean {
  return gaps.every((g) => g.status === 'correct');
}

export type Judgement = 'right' | 'wrong' | 'cleared' | 'ignored';

/**
 * Gap `position`'s field now holds `typed`: only its last character counts.
 * Letter case is ignored, accents are not; a right letter shows in lower case.
 */
export function typeLetter(
  gaps: readonly GapState[],
  expected: readonly string[],
  position: number,
  typed: string,
): { gaps: GapState[]; judgement: Judgement } {
  if (position < 0 || position >= gaps.length || position >= expected.length) return { gaps: gaps.slice(), judgement: 'ignored' };
  const chars = Array.from(typed);
  const letter = chars.length > 0 ? chars[chars.length - 1] : '';
  const want = expected[position].toLowerCase();
  const next = gaps.slice();
  // An emptied field is never an answer, not even to an empty one.
  if (letter === '') {
    next[position] = { value: '', status: 'idle' };
    return { gaps: next, judgement: 'cleared' };
  }
  if (letter.toLowerCase() === want) {
    next[position] = { value: want, status: 'correct' };
    return { gaps: next, judgement: 'right' };
  }
  next[position] = { value: letter, status: 'incorrect' };
  return { gaps: next, judgement: 'wrong' };
}

/** When the wrong-letter delay ends: wipe the gap only if it is still wrong. */
export function clearIfStillWrong(gaps: readonly GapState[], position: number): readonly GapState[] {
  if (gaps[position]?.status !== 'incorrect') return gaps;
  const next = gaps.slice();
  next[position] = { value: '', status: 'idle' };
  return next;
}

/** The first open gap after `position`, across items; never wraps round. */
export function nextOpenGap(gaps: readonly GapState[], position: number): number | null {
  for (let i = position + 1; i < gaps.length; i++) {
    if (gaps[i].status !== 'correct') return i;
  }
  return null;
}
