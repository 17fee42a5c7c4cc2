// Judging rules of the "word-count" block: one digit per phrase, judged as
// soon as it is typed.
import type { ContentBlock } from '../../data/document-types';
import { nonEmptyText } from '../shared/fields';

export type RowStatus = 'idle' | 'correct' | 'incorrect';

export interface RowState {
  value: string;
  status: RowStatus;
}

export type WordCountVariant = 'sign' | 'card' | 'arrow';

export interface WordCountItem {
  phrase: string;
  /** As stored: only a number 0-9 can ever be met. */
  answer: unknown;
  audioSrc?: string;
}

export interface WordCount {
  items: WordCountItem[];
  variant: WordCountVariant;
  successMessage: string;
}

export const DEFAULT_SUCCESS_MESSAGE = '¡Contaste correctamente todas las palabras!';
/** How long a wrong digit stays before it is wiped. */
export const WRONG_DIGIT_MS = 500;

export const COUNTER_LABELS: Record<WordCountVariant, string> = {
  sign: 'letreros completados',
  card: 'palabras completadas',
  arrow: 'palabras completadas',
};

export function readWordCount(block: ContentBlock): WordCount {
  const raw = Array.isArray(block.items) ? block.items : [];
  const items = raw.map((entry): WordCountItem => {
    const item = (entry && typeof entry === 'object' ? entry : {}) as Record<string, unknown>;
    return {
      phrase: typeof item.phrase === 'string' ? item.phrase : '',
      answer: item.answer,
      audioSrc: nonEmptyText(item.audioSrc),
    };
  });
  const variant = block.variant === 'card' || block.variant === 'arrow' ? block.variant : 'sign';
  return { items, variant, successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE };
}

export function freshRows(count: number): RowState[] {
  return Array.from({ length: count }, () => ({ value: '', status: 'idle' as const }));
}

export function correctCount(rows: readonly RowState[]): number {
  return rows.filter((r) => r.status === 'correct').length;
}

export function allCorrect(rows: readonly RowState[]): boolean {
  return rows.every((r) => r.status === 'correct');
}

export type Judgement = 'right' | 'wrong' | 'cleared' | 'ignored';

/** A typed digit meets an answer only when the answer is that very number. */
export function digitMeets(digit: string, answer: unknown): boolean {
  return typeof answer === 'number' && Number(digit) === answer;
}

/**
 * Row `index`'s field now holds `typed`: only its last character counts; a
 * character other than 0-9 leaves everything as it was.
 */
export function typeDigit(
  rows: readonly RowState[],
  answers: readonly unknown[],
  index: number,
  typed: string,
): { rows: RowState[]; judgement: Judgement } {
  const chars = Array.from(typed);
  const last = chars.length > 0 ? chars[chars.length - 1] : '';
  if (index < 0 || index >= rows.length || (last !== '' && !/^[0-9]$/.test(last))) {
    return { rows: rows.slice(), judgement: 'ignored' };
  }
  const next = rows.slice();
  if (last === '') {
    next[index] = { value: '', status: 'idle' };
    return { rows: next, judgement: 'cleared' };
  }
  if (digitMeets(last, answers[index])) {
    next[index] = { value: last, status: 'correct' };
    return { rows: next, judgement: 'right' };
  }
  next[index] = { value: last, status: 'incorrect' };
  return { rows: next, judgement: 'wrong' };
}

/** When the wrong-digit delay ends: wipe the row only if it is still wrong. */
export function clearIfStillWrong(rows: readonly RowState[], index: number): readonly RowState[] {
  if (rows[index]?.status !== 'incorrect') return rows;
  const next = rows.slice();
  next[index] = { value: '', status: 'idle' };
  return next;
}

/** The first open row after `index`; never wraps round to earlier rows. */
export function nextOpenRow(rows: readonly RowState[], index: number): number | null {
  for (let i = index + 1; i < rows.length; i++) {
    if (rows[i].status !== 'correct') return i;
  }
  return null;
}
