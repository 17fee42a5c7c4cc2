// Rules of the "vowel-highlight" block: every character of a word is a tile,
// and only the plain or acute-accented vowels count.
import type { ContentBlock } from '../../data/document-types';
import { letterWord, nonEmptyText } from '../shared/fields';

export const VOWELS: ReadonlySet<string> = new Set(Array.from('aáeéiíoóuúAÁEÉIÍOÓUÚ'));

export interface VowelColors {
  fill: string;
  text: string;
  border: string;
}

/** Found colours, by word index modulo 4. */
export const VOWEL_WORD_COLORS: readonly VowelColors[] = [
  { fill: 'var(--color-blk-indigo-100)', text: 'var(--color-blk-indigo-700)', border: 'var(--color-blk-indigo-300)' },
  { fill: 'var(--color-blk-amber-100)', text: 'var(--color-blk-amber-700)', border: 'var(--color-blk-amber-300)' },
  { fill: 'var(--color-blk-cyan-100)', text: 'var(--color-blk-cyan-700)', border: 'var(--color-blk-cyan-300)' },
  { fill: 'var(--color-blk-pink-100)', text: 'var(--color-blk-pink-700)', border: 'var(--color-blk-pink-300)' },
];

export type TileState = 'found' | 'error';
/** Tile id ("word-char") to its state; an absent tile is idle. */
export type TileStates = Readonly<Record<string, TileState>>;

export interface VowelHighlight {
  words: string[];
  wordAudioSrc: Record<string, string>;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export const DEFAULT_SUCCESS_MESSAGE = '¡Encontraste todas las vocales en los letreros!';
/** How long a wrong tile flashes. */
export const WRONG_TILE_MS = 400;

export function readVowelHighlight(block: ContentBlock): VowelHighlight {
  const words = Array.isArray(block.words) ? block.words.map((w) => letterWord(w) ?? '') : [];
  const audio: Record<string, string> = {};
  if (block.wordAudioSrc && typeof block.wordAudioSrc === 'object' && !Array.isArray(block.wordAudioSrc)) {
    for (const [word, src] of Object.entries(block.wordAudioSrc as Record<string, unknown>)) {
      if (typeof src === 'string' && src !== '') audio[word] = src;
    }
  }
  return {
    words,
    wordAudioSrc: audio,
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

/** A word's tiles, one per character as stored (code point, not UTF-16 unit). */
export function letters(word: string): string[] {
  return Array.from(word);
}

export function tileId(wordIdx: number, charIdx: number): string {
  return `${wordIdx}-${charIdx}`;
}

export function isVowel(ch: string): boolean {
  return VOWELS.has(ch);
}

export function vowelTotal(words: readonly string[]): number {
  return words.reduce((sum, word) => sum + letters(word).filter(isVowel).length, 0);
}

export function foundCount(states: TileStates): number {
  return Object.values(states).filter((s) => s === 'found').length;
}

export function wordColors(wordIdx: number): VowelColors {
  return VOWEL_WORD_COLORS[wordIdx % VOWEL_WORD_COLORS.length];
}

export type TapResult = { states: TileStates; judgement: 'ignored' | 'vowel' | 'wrong' };

/** A tap on tile (wordIdx, charIdx) holding `ch`. */
export function tap(states: TileStates, wordIdx: number, charIdx: number, ch: string): TapResult {
  const id = tileId(wordIdx, charIdx);
  if (states[id] === 'found') return { states, judgement: 'ignored' };
  if (isVowel(ch)) return { states: { ...states, [id]: 'found' }, judgement: 'vowel' };
  return { states: { ...states, [id]: 'error' }, judgement: 'wrong' };
}

/** The flash ends only for a tile that is still wrong (a reset may have come first). */
export function clearIfStillWrong(states: TileStates, id: string): TileStates {
  if (states[id] !== 'error') return states;
  const next = { ...states };
  delete next[id];
  return next;
}
