// Rules of the word-ordering block: its fields, the tiles left in the pool,
// placing and removing words, the check, and the colours of the initials.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import type { PageAudioValue } from '../../shared/audio/page-audio';
import { chooseParagraphClip } from '../../shared/widgets/read-along';
import { nonEmptyText as text, textList as texts, wordTimings } from '../shared/fields';

export const DEFAULT_SUCCESS_MESSAGE = '¡Ordenaste los nombres correctamente!';
/** Wrongly placed words go back to the pool after this delay. */
export const RETURN_DELAY_MS = 450;

export type Layout = 'stacked' | 'diagonal';
export type Status = 'idle' | 'correct' | 'incorrect';

export interface WordOrdering {
  correctOrder: string[];
  words: string[];
  showLetterCount: boolean;
  showAlphabetReference: boolean;
  layout: Layout;
  prompt?: string;
  promptAudioSrc?: string;
  promptAudioTimestamps?: WordTimestamp[];
  wordAudio: Record<string, string>;
  hint?: string;
  hintAudioSrc?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readWordOrdering(block: ContentBlock): WordOrdering {
  const audio = block.wordAudio !== null && typeof block.wordAudio === 'object' && !Array.isArray(block.wordAudio)
    ? (block.wordAudio as Record<string, unknown>)
    : {};
  return {
    correctOrder: texts(block.correctOrder),
    words: texts(block.words),
    showLetterCount: block.showLetterCount !== false,
    showAlphabetReference: block.showAlphabetReference === true,
    layout: block.layout === 'diagonal' ? 'diagonal' : 'stacked',
    prompt: text(block.prompt),
    promptAudioSrc: text(block.promptAudioSrc),
    promptAudioTimestamps: Array.isArray(block.promptAudioTimestamps) ? wordTimings(block.promptAudioTimestamps) : undefined,
    wordAudio: Object.fromEntries(Object.entries(audio).filter((e): e is [string, string] => typeof e[1] === 'string')),
    hint: text(block.hint),
    hintAudioSrc: text(block.hintAudioSrc),
    successMessage: text(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
    successMessageAudioSrc: text(block.successMessageAudioSrc),
  };
}

/** Counts only matter beside stacked positions. */
export function countsApply(record: Pick<WordOrdering, 'showLetterCount' | 'layout'>): boolean {
  return record.showLetterCount && record.layout === 'stacked';
}

export interface Positions {
  slots: (string | null)[];
  slotStatus: Status[];
  locked: boolean[];
  letterCounts: string[];
  countStatus: Status[];
}

export function emptyPositions(count: number): Positions {
  return {
    slots: Array<string | null>(count).fill(null),
    slotStatus: Array<Status>(count).fill('idle'),
    locked: Array<boolean>(count).fill(false),
    letterCounts: Array<string>(count).fill(''),
    countStatus: Array<Status>(count).fill('idle'),
  };
}

/** The pool less one copy of each placed word; pool order kept. `index` is the place in the pool. */
export function availableTiles(pool: readonly string[], slots: readonly (string | null)[]): { word: string; index: number }[] {
  const placed = new Map<string, number>();
  for (const word of slots) if (word !== null) placed.set(word, (placed.get(word) ?? 0) + 1);
  const tiles: { word: string; index: number }[] = [];
  pool.forEach((word, index) => {
    const left = placed.get(word) ?? 0;
    if (left > 0) placed.set(word, left - 1);
    else tiles.push({ word, index });
  });
  return tiles;
}

/** Into the lowest free, unlocked position; unchanged when there is none. */
export function placeWord(state: Positions, word: string): Positions {
  const free = state.slots.findIndex((slot, i) => slot === null && !state.locked[i]);
  if (free < 0) return state;
  return { ...state, slots: state.slots.map((s, i) => (i === free ? word : s)) };
}

export function removeWord(state: Positions, index: number): Positions {
  if (state.locked[index] || state.slots[index] === null) return state;
  const at = <T>(list: T[], value: T) => list.map((v, i) => (i === index ? value : v));
  return {
    ...state,
    slots: at(state.slots, null),
    slotStatus: at(state.slotStatus, 'idle'),
    countStatus: at(state.countStatus, 'idle'),
    letterCounts: at(state.letterCounts, ''),
  };
}

/** Only digits are kept, at most two. */
export function typedCount(value: string): string {
  return value.replace(/[^0-9]/g, '').slice(0, 2);
}

export function typeCount(state: Positions, index: number, value: string): Positions {
  return {
    ...state,
    letterCounts: state.letterCounts.map((c, i) => (i === index ? typedCount(value) : c)),
    countStatus: state.countStatus.map((s, i) => (i === index ? 'idle' : s)),
  };
}

export function isReadyToCheck(state: Positions): boolean {
  return state.slots.every((slot, i) => slot !== null || state.locked[i]);
}

export function isComplete(state: Positions): boolean {
  return state.locked.every(Boolean);
}

export interface CheckOutcome {
  positions: Positions;
  complete: boolean;
  /** Which message a failed check shows; the order wins over the count. */
  failure: 'order' | 'count' | null;
  /** Positions whose word goes back to the pool after the delay. */
  wrong: number[];
}

/** Judges every position; lengths are UTF-16 code units, as stored. */
export function checkPositions(state: Positions, correctOrder: readonly string[], withCounts: boolean): CheckOutcome {
  const slotStatus = state.slots.map<Status>((word, i) =>
    state.locked[i] || word === correctOrder[i] ? 'correct' : 'incorrect',
  );
  const countStatus = state.slots.map<Status>((word, i) => {
    if (!withCounts || word === null) return 'idle';
    if (state.locked[i]) return 'correct';
    if (slotStatus[i] === 'incorrect') return 'idle';
    const typed = state.letterCounts[i];
    return typed !== '' && Number.parseInt(typed, 10) === word.length ? 'correct' : 'incorrect';
  });
  const locked = state.locked.map(
    (was, i) => was || (slotStatus[i] === 'correct' && (!withCounts || countStatus[i] === 'correct')),
  );
  const complete = locked.every(Boolean);
  const wrong = slotStatus.flatMap((s, i) => (s === 'incorrect' ? [i] : []));
  const failure = complete ? null : wrong.length > 0 ? 'order' : 'count';
  return { positions: { ...state, slotStatus, countStatus, locked }, complete, failure, wrong };
}

/** The delayed clean-up: wrong positions are emptied, whatever they hold by then. */
export function returnWrongWords(state: Positions, wrong: readonly number[]): Positions {
  const hit = (i: number) => wrong.includes(i);
  return {
    ...state,
    slots: state.slots.map((s, i) => (hit(i) ? null : s)),
    letterCounts: state.letterCounts.map((c, i) => (hit(i) ? '' : c)),
    countStatus: state.countStatus.map((s, i) => (hit(i) ? 'idle' : s)),
    slotStatus: state.slotStatus.map((s) => (s === 'incorrect' ? 'idle' : s)),
  };
}

export const INITIAL_LETTER_COLORS = [
  'text-error-dark',
  'text-blue-700',
  'text-purple-700',
  'text-success-dark',
  'text-orange-700',
  'text-pink-700',
  'text-rose-700',
  'text-indigo-700',
  'text-rose-700',
  'text-cyan-700',
] as const;

/** Colour of a word whose initial has no entry. */
export const FALLBACK_INITIAL_COLOR = 'text-blue-700';

const initialOf = (word: string) => word.charAt(0).toUpperCase();

/** Each new initial, in the given word order, takes the next colour, cycling. */
export function buildInitialColorMap(words: readonly string[]): Map<string, string> {
  const map = new Map<string, string>();
  for (const word of words) {
    const initial = initialOf(word);
    if (!map.has(initial)) map.set(initial, INITIAL_LETTER_COLORS[map.size % INITIAL_LETTER_COLORS.length]);
  }
  return map;
}

export function initialColor(map: ReadonlyMap<string, string>, word: string): string {
  return map.get(initialOf(word)) ?? FALLBACK_INITIAL_COLOR;
}

/**
 * The clip the prompt follows: its own once used; else the narration's while
 * it plays the prompt's file; without a prompt clip, the page title's.
 */
export function promptClip(own: HTMLAudioElement | null, promptAudioSrc: string | undefined, page: PageAudioValue): HTMLAudioElement | null {
  if (!promptAudioSrc) return own ?? page.titleAudio;
  return chooseParagraphClip(own, promptAudioSrc, page);
}
