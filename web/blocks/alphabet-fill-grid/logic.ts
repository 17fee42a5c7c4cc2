// Typing the alphabet card by card: selection, keys, the automatic advance.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { readAlphabetLetters, type AlphabetLetter } from '../alphabet-grid/alphabet-letter';
import { nonEmptyText, wordTimings } from '../shared/fields';

export const DEFAULT_FILL_SUCCESS = 'Completaste todas las letras del abecedario. ¡Excelente trabajo!';
/** A wrong entry stays red this long. */
export const WRONG_ENTRY_MS = 500;
/** Pause after a right entry before the next open card is selected. */
export const ADVANCE_MS = 700;

export interface AlphabetFillGrid {
  letters: AlphabetLetter[];
  prompt?: string;
  promptAudioSrc?: string;
  digraphsAudioSrc?: string;
  digraphsAudioTimestamps?: WordTimestamp[];
  successMessage: string;
  successMessageAudioSrc?: string;
}

export type FillStatus = 'idle' | 'active' | 'correct' | 'incorrect';

export interface FillCardState {
  status: FillStatus;
  inputValue: string;
}

/** Card states by `display`: two entries with one display share a state. */
export type FillCards = Readonly<Record<string, FillCardState>>;

export interface FillState {
  cards: FillCards;
  selectedLetter: string | null;
}

export const IDLE_CARD: FillCardState = { status: 'idle', inputValue: '' };

export function readAlphabetFillGrid(block: ContentBlock): AlphabetFillGrid {
  return {
    letters: readAlphabetLetters(block.letters),
    prompt: nonEmptyText(block.prompt),
    promptAudioSrc: nonEmptyText(block.promptAudioSrc),
    digraphsAudioSrc: nonEmptyText(block.digraphsAudioSrc),
    digraphsAudioTimestamps: Array.isArray(block.digraphsAudioTimestamps) ? wordTimings(block.digraphsAudioTimestamps) : undefined,
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_FILL_SUCCESS,
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

export function initialFill(letters: readonly AlphabetLetter[]): FillState {
  const cards: Record<string, FillCardState> = {};
  for (const entry of letters) cards[entry.display] = IDLE_CARD;
  return { cards, selectedLetter: null };
}

export const cardOf = (cards: FillCards, display: string): FillCardState =>
  Object.hasOwn(cards, display) ? cards[display] : IDLE_CARD;

export const completedCount = (cards: FillCards): number => Object.values(cards).filter((c) => c.status === 'correct').length;

/** Characters as typed (code points), so ñ or a digraph count as the reader sees them. */
const characters = (text: string): string[] => Array.from(text);

/**
 * Selects card `display`: a correct card keeps every state as it is; else
 * the active card goes idle with its text and this one opens empty.
 */
export function selectCard(state: FillState, display: string): FillState {
  if (cardOf(state.cards, display).status === 'correct') return { ...state, selectedLetter: display };
  const cards: Record<string, FillCardState> = {};
  for (const [d, card] of Object.entries(state.cards)) cards[d] = card.status === 'active' ? { ...card, status: 'idle' } : card;
  cards[display] = { status: 'active', inputValue: '' };
  return { cards, selectedLetter: display };
}

const withCard = (state: FillState, display: string, card: FillCardState): FillState => ({
  ...state,
  cards: { ...state.cards, [display]: card },
});

/** Steps from `from` (forward or back, wrapping) over every other entry; the first one not correct. */
function openFrom(letters: readonly AlphabetLetter[], cards: FillCards, from: number, step: 1 | -1): string | null {
  const n = letters.length;
  for (let k = 1; k < n; k++) {
    const entry = letters[(((from + step * k) % n) + n) % n];
    if (cardOf(cards, entry.display).status !== 'correct') return entry.display;
  }
  return null;
}

const positionOf = (letters: readonly AlphabetLetter[], display: string): number => letters.findIndex((e) => e.display === display);

export type KeyEffect =
  | { kind: 'none' }
  /** A card was selected: the field takes the focus on the next turn. */
  | { kind: 'selected' }
  | { kind: 'right'; clip: string }
  | { kind: 'wrong'; display: string; clip: string };

export interface KeyOutcome {
  state: FillState;
  preventDefault: boolean;
  effect: KeyEffect;
}

/** One key-down in the hidden field. */
export function pressKey(
  state: FillState,
  record: Pick<AlphabetFillGrid, 'letters' | 'successMessageAudioSrc'>,
  key: string,
  shiftKey: boolean,
): KeyOutcome {
  const nothing: KeyOutcome = { state, preventDefault: false, effect: { kind: 'none' } };
  const selected = state.selectedLetter;
  if (selected === null) return nothing;
  const card = cardOf(state.cards, selected);
  if (card.status === 'correct' || card.status === 'incorrect') return nothing;
  const { letters } = record;

  if (key === 'Escape') {
    return { state: { cards: { ...state.cards, [selected]: IDLE_CARD }, selectedLetter: null }, preventDefault: true, effect: { kind: 'none' } };
  }
  if (key === 'Tab') {
    const next = openFrom(letters, state.cards, positionOf(letters, selected), shiftKey ? -1 : 1);
    if (next === null) return { ...nothing, preventDefault: true };
    return { state: selectCard(state, next), preventDefault: true, effect: { kind: 'selected' } };
  }
  if (key === 'Backspace') {
    const typed = characters(card.inputValue);
    if (typed.length === 0) return nothing;
    return { ...nothing, state: withCard(state, selected, { ...card, inputValue: typed.slice(0, -1).join('') }) };
  }
  if (characters(key).length !== 1) return nothing;

  const entry = letters[positionOf(letters, selected)];
  const expected = entry?.expected ?? '';
  const candidate = card.inputValue + key.toLowerCase();
  if (characters(candidate).length < characters(expected).length) {
    return { state: withCard(state, selected, { ...card, inputValue: candidate }), preventDefault: true, effect: { kind: 'none' } };
  }
  if (candidate === expected) {
    const othersDone = letters.every((e) => e.display === selected || cardOf(state.cards, e.display).status === 'correct');
    const clip = (othersDone ? record.successMessageAudioSrc : undefined) ?? nonEmptyText(entry.audioSrc) ?? FEEDBACK_WELL_DONE;
    return { state: withCard(state, selected, { status: 'correct', inputValue: candidate }), preventDefault: true, effect: { kind: 'right', clip } };
  }
  return {
    state: withCard(state, selected, { status: 'incorrect', inputValue: '' }),
    preventDefault: true,
    effect: { kind: 'wrong', display: selected, clip: FEEDBACK_TRY_AGAIN },
  };
}

/** The end of a wrong entry's red: open again when still selected, else idle; both empty. */
export function clearWrong(state: FillState, display: string): FillState {
  if (cardOf(state.cards, display).status !== 'incorrect') return state;
  return withCard(state, display, { status: state.selectedLetter === display ? 'active' : 'idle', inputValue: '' });
}

/**
 * Whether the automatic advance is due (the selected card is correct) and
 * where it goes: the next open card after it, wrapping, or null when none is left.
 */
export function advanceTarget(state: FillState, letters: readonly AlphabetLetter[]): { due: false } | { due: true; next: string | null } {
  const selected = state.selectedLetter;
  if (selected === null || cardOf(state.cards, selected).status !== 'correct') return { due: false };
  return { due: true, next: openFrom(letters, state.cards, positionOf(letters, selected), 1) };
}

/** Runs the advance: select the next card, or close every open card and select none. */
export function advance(state: FillState, next: string | null): FillState {
  if (next !== null) return selectCard(state, next);
  const cards: Record<string, FillCardState> = {};
  for (const [d, card] of Object.entries(state.cards)) cards[d] = card.status === 'active' ? { ...card, status: 'idle' } : card;
  return { cards, selectedLetter: null };
}

/** The prompt's words, for the word-by-word highlight. */
export const promptWords = (prompt: string): string[] => prompt.split(/\s+/).filter((w) => w !== '');

/**
 * "Letra A", then what was typed in it (the card shows it, so its name says
 * it too), then its state when it has one to tell.
 */
export function fillCardLabel(display: string, status: FillStatus, typed = ''): string {
  const name = typed === '' ? `Letra ${display}` : `Letra ${display}: ${typed}`;
  if (status === 'correct') return `${name}, completada correctamente`;
  if (status === 'active') return `${name}, seleccionada`;
  return name;
}
