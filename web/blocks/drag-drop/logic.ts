import type { ContentBlock } from '../../data/document-types';
import { shuffle } from '../../shared/widgets/shuffle';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { nonEmptyText, printable } from '../shared/fields';

/** A wrong order stays on show this long before the tiles go back. */
export const WRONG_ORDER_MS = 1200;
/** Failed checks before the hint shows and its clip follows the prompt. */
export const HINT_AFTER_FAILS = 2;

export const RIGHT_ORDER_TEXT = '¡Muy bien! Orden correcto 🎉';
export const WRONG_ORDER_TEXT = '¡Inténtalo de nuevo!';
export const EMPTY_STRIP_TEXT = 'Toca las letras de abajo para colocarlas aquí';

export interface DragDrop {
  items: string[];
  correctOrder: string[];
  hint?: string;
  hintAudioSrc?: string;
}

/** A tile is its position in `items`; two tiles may carry the same text. */
export interface Tile {
  id: number;
  text: string;
}

export type OrderStatus = 'idle' | 'correct' | 'incorrect';

export interface OrderingState {
  placed: Tile[];
  pool: Tile[];
  status: OrderStatus;
  failedChecks: number;
}

const texts = (value: unknown): string[] =>
  Array.isArray(value) ? value.map(printable) : [];

export function readDragDrop(block: ContentBlock): DragDrop {
  return {
    items: texts(block.items),
    correctOrder: texts(block.correctOrder),
    hint: nonEmptyText(block.hint),
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
  };
}

export const shuffledPool = (items: readonly string[], random?: () => number): Tile[] =>
  shuffle(items.map((text, id) => ({ id, text })), random);

/** Strip emptied, pool reshuffled, back to idle; the failed checks are the caller's to keep or drop. */
export function freshState(items: readonly string[], failedChecks: number, random?: () => number): OrderingState {
  return { placed: [], pool: shuffledPool(items, random), status: 'idle', failedChecks };
}

/** The pool tile at `position` goes to the end of the strip; only while idle. */
export function placeTile(state: OrderingState, position: number): OrderingState {
  const tile = state.pool[position];
  if (state.status !== 'idle' || !tile) return state;
  return { ...state, pool: state.pool.filter((_, i) => i !== position), placed: [...state.placed, tile] };
}

/** The strip tile at `position` goes back to the end of the pool; only while idle. */
export function returnTile(state: OrderingState, position: number): OrderingState {
  const tile = state.placed[position];
  if (state.status !== 'idle' || !tile) return state;
  return { ...state, placed: state.placed.filter((_, i) => i !== position), pool: [...state.pool, tile] };
}

/**
 * Texts only, exact and case-sensitive, element by element. Compared as
 * lists rather than as joined text, so that a tile holding the separator
 * cannot pass for two tiles and a list of another length never matches.
 */
export function isRightOrder(placed: readonly Tile[], correctOrder: readonly string[]): boolean {
  return placed.length === correctOrder.length && placed.every((tile, i) => tile.text === correctOrder[i]);
}

export const canCheck = (state: OrderingState): boolean => state.status === 'idle' && state.pool.length === 0 && state.placed.length > 0;

/** Judges the strip; `clips` is what a wrong order plays, in order (none for a right one). */
export function checkOrder(state: OrderingState, record: DragDrop): { state: OrderingState; clips: string[] } {
  if (!canCheck(state)) return { state, clips: [] };
  if (isRightOrder(state.placed, record.correctOrder)) return { state: { ...state, status: 'correct' }, clips: [] };
  const failedChecks = state.failedChecks + 1;
  const withHint = record.hint !== undefined && record.hintAudioSrc !== undefined && failedChecks >= HINT_AFTER_FAILS;
  return {
    state: { ...state, status: 'incorrect', failedChecks },
    clips: withHint ? [VOICE_TRY_AGAIN, record.hintAudioSrc as string] : [VOICE_TRY_AGAIN],
  };
}

export const showsHint = (state: OrderingState, record: DragDrop): boolean =>
  record.hint !== undefined && state.status === 'idle' && state.failedChecks >= HINT_AFTER_FAILS;

/** The outlined button's label, or null while it is not offered. */
export function againLabel(state: OrderingState): 'Intentar de nuevo' | 'Reiniciar' | null {
  if (state.status === 'correct') return 'Intentar de nuevo';
  if (state.status === 'incorrect') return 'Reiniciar';
  return state.placed.length > 0 && state.pool.length > 0 ? 'Reiniciar' : null;
}
