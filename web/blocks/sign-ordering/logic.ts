// Rules of the "sign-ordering" block: signs go from a pile into numbered
// slots, and a check compares each slot with the signs sorted by length.
import type { ContentBlock } from '../../data/document-types';
import { shuffle } from '../../shared/widgets/shuffle';
import { nonEmptyText } from '../shared/fields';

export interface OrderItem {
  phrase: string;
  sortValue: number;
  audioSrc?: string;
}

export interface SignOrdering {
  items: OrderItem[];
  sortLabel: string;
  hint?: string;
  hintAudioSrc?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export type OrderStatus = 'idle' | 'correct' | 'incorrect';

/** Signs are named by their index in `items`. */
export interface OrderState {
  pile: number[];
  slots: (number | null)[];
  locked: boolean[];
  status: OrderStatus;
  failures: number;
}

export const DEFAULT_SORT_LABEL = 'Pal.';
export const DEFAULT_SUCCESS_MESSAGE = '¡Ordenaste los letreros correctamente del más corto al más largo!';
/** How long the try-again line stays before picking is allowed again. */
export const WRONG_CHECK_MS = 1400;

export function readSignOrdering(block: ContentBlock): SignOrdering {
  const raw = Array.isArray(block.items) ? block.items : [];
  const items = raw.map((entry): OrderItem => {
    const item = (entry && typeof entry === 'object' ? entry : {}) as Record<string, unknown>;
    return {
      phrase: typeof item.phrase === 'string' ? item.phrase : '',
      sortValue: typeof item.sortValue === 'number' ? item.sortValue : Number.NaN,
      audioSrc: nonEmptyText(item.audioSrc),
    };
  });
  return {
    items,
    sortLabel: nonEmptyText(block.sortLabel) ?? DEFAULT_SORT_LABEL,
    hint: nonEmptyText(block.hint),
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

/** The sortValue each slot needs: ascending, equal values in their given order. */
export function targetValues(items: readonly OrderItem[]): number[] {
  return items
    .map((item, index) => ({ value: item.sortValue, index }))
    .sort((a, b) => a.value - b.value || a.index - b.index)
    .map((entry) => entry.value);
}

export function startState(count: number, random?: () => number): OrderState {
  return {
    pile: shuffle(
      Array.from({ length: count }, (_, i) => i),
      random,
    ),
    slots: Array.from({ length: count }, () => null),
    locked: Array.from({ length: count }, () => false),
    status: 'idle',
    failures: 0,
  };
}

export function filledCount(state: OrderState): number {
  return state.slots.filter((s) => s !== null).length;
}

export function allFilled(state: OrderState): boolean {
  return filledCount(state) === state.slots.length;
}

/** A sign of the pile goes into the first open slot from the top. */
export function pick(state: OrderState, sign: number): OrderState {
  if (state.status !== 'idle' || !state.pile.includes(sign)) return state;
  const slot = state.slots.findIndex((s, i) => s === null && !state.locked[i]);
  if (slot < 0) return state;
  const slots = state.slots.slice();
  slots[slot] = sign;
  return { ...state, slots, pile: state.pile.filter((p) => p !== sign) };
}

/** An unlocked filled slot empties; its sign goes to the end of the pile. */
export function remove(state: OrderState, slot: number): OrderState {
  if (state.status !== 'idle' || state.locked[slot]) return state;
  const sign = state.slots[slot];
  if (sign === null || sign === undefined) return state;
  const slots = state.slots.slice();
  slots[slot] = null;
  return { ...state, slots, pile: [...state.pile, sign] };
}

/**
 * Judges a full table: right slots lock; wrong ones empty and their signs
 * join the pile, which is reshuffled as a whole.
 */
export function check(state: OrderState, items: readonly OrderItem[], random?: () => number): OrderState {
  if (state.status !== 'idle' || !allFilled(state)) return state;
  const target = targetValues(items);
  const right = state.slots.map((sign, i) => sign !== null && items[sign].sortValue === target[i]);
  if (right.every(Boolean)) {
    return { ...state, locked: right, status: 'correct' };
  }
  const slots = state.slots.map((sign, i) => (right[i] ? sign : null));
  const back = state.slots.filter((sign, i) => sign !== null && !right[i]) as number[];
  return {
    ...state,
    slots,
    locked: right,
    pile: shuffle([...state.pile, ...back], random),
    status: 'incorrect',
    failures: state.failures + 1,
  };
}

/** The try-again pause ends; a later success or reset is left alone. */
export function endWrongPause(state: OrderState): OrderState {
  return state.status === 'incorrect' ? { ...state, status: 'idle' } : state;
}

export function hintVisible(state: OrderState, hint: string | undefined): boolean {
  return hint !== undefined && state.failures >= 2 && state.status === 'idle';
}

/** Whether a failed check speaks the hint right after the try-again voice. */
export function checkSpeaksHint(state: OrderState, record: SignOrdering): boolean {
  return state.status === 'incorrect' && record.hint !== undefined && record.hintAudioSrc !== undefined && state.failures >= 2;
}

/** The dimmed words in the empty first and last slots. */
export function slotPlaceholder(index: number, total: number): string {
  if (index === 0) return 'Más corto';
  if (index === total - 1) return 'Más largo';
  return '';
}
