import type { ContentBlock } from '../../data/document-types';
import { letterWord, nonEmptyText } from '../shared/fields';

export const DEFAULT_SPELLING_SUCCESS = '¡Escribiste correctamente todas las palabras!';
/** A wrong row is emptied after this delay. */
export const WRONG_ROW_MS = 500;

export type RowStatus = 'idle' | 'correct' | 'incorrect';

export interface SpellingItem {
  word: string;
  imageSrc?: string;
  audioSrc?: string;
}

export interface ImageSpelling {
  items: SpellingItem[];
  imageFit: 'cover' | 'contain';
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readImageSpelling(block: ContentBlock): ImageSpelling {
  const raw = Array.isArray(block.items) ? block.items : [];
  const items = raw
    .filter((i): i is Record<string, unknown> => typeof i === 'object' && i !== null && letterWord(i.word) !== undefined)
    .map((i) => ({ word: i.word as string, imageSrc: nonEmptyText(i.imageSrc), audioSrc: nonEmptyText(i.audioSrc) }));
  return {
    items,
    imageFit: block.imageFit === 'cover' ? 'cover' : 'contain',
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SPELLING_SUCCESS,
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

/** One box per code point: "ñ" or "á" written precomposed is one box, a space has its own. */
export const wordBoxes = (word: string): string[] => Array.from(word);

/** The comparison form: capitals, accents, ü and ñ fold to plain small letters; spaces and punctuation stay. */
export function normalizeImageWord(text: string): string {
  return text.toLowerCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '');
}

export const freshValues = (items: readonly SpellingItem[]): string[][] => items.map((i) => wordBoxes(i.word).map(() => ''));

/** A box keeps only the last character typed into it. */
export function lastCharacter(text: string): string {
  const chars = Array.from(text);
  return chars[chars.length - 1] ?? '';
}

export type AfterTyping = { kind: 'focus'; box: number } | { kind: 'judge' } | { kind: 'none' };

/** What follows a box change: move to the next empty box on the right, judge a full row, or nothing. */
export function afterTyping(row: readonly string[], box: number): AfterTyping {
  if (row[box] === '') return { kind: 'none' };
  const right = row.findIndex((v, i) => i > box && v === '');
  if (right >= 0) return { kind: 'focus', box: right };
  return row.every((v) => v !== '') ? { kind: 'judge' } : { kind: 'none' };
}

export const rowMatches = (row: readonly string[], word: string): boolean => normalizeImageWord(row.join('')) === normalizeImageWord(word);

/** The first unsolved row below `row`, or -1; rows above are never visited. */
export function nextUnsolvedBelow(status: readonly RowStatus[], row: number): number {
  return status.findIndex((s, i) => i > row && s !== 'correct');
}

/** The first empty box of a row, else its first box. */
export function firstEmptyBox(row: readonly string[]): number {
  return Math.max(0, row.indexOf(''));
}
