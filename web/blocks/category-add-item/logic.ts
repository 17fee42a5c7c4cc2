// Rules of the "category-add-item" block: each list takes one more item of
// its category, accepted when it matches one of the list's answers.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { foldAccents } from '../shared/feedback';
import { itemClip } from '../intruder-lists/logic';
import { nonEmptyText, textList as texts, wordTimings } from '../shared/fields';

export interface CategoryList {
  title: string;
  items: string[];
  /** One clip per item position; a missing one leaves the item silent. */
  itemAudio: (string | undefined)[];
  fullAudioSrc?: string;
  fullAudioTimestamps: WordTimestamp[];
  validAnswers: string[];
}

export interface CategoryAddItem {
  lists: CategoryList[];
  successMessage: string;
}

export type CardStatus = 'idle' | 'incorrect';

export interface CardState {
  entry: string;
  confirmed: boolean;
  status: CardStatus;
}

export const DEFAULT_SUCCESS_MESSAGE = '¡Agregaste un elemento a cada lista!';
export const WRONG_ENTRY_MS = 600;
export const PIN_SRC = '/images/pin.png';

function readList(entry: unknown): CategoryList[] {
  if (entry === null || typeof entry !== 'object') return [];
  const list = entry as Record<string, unknown>;
  if (typeof list.title !== 'string') return [];
  const items = texts(list.items);
  return [
    {
      title: list.title,
      items,
      itemAudio: items.map((_, i) => itemClip(list.itemAudioSrc, i)),
      fullAudioSrc: nonEmptyText(list.fullAudioSrc),
      fullAudioTimestamps: wordTimings(list.fullAudioTimestamps),
      validAnswers: texts(list.validAnswers),
    },
  ];
}

/** Lists without a title are left out. */
export function readCategoryAddItem(block: ContentBlock): CategoryAddItem {
  return {
    lists: Array.isArray(block.lists) ? block.lists.flatMap(readList) : [],
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
  };
}

/** Trimmed, lower-cased, accents stripped; punctuation and inner spaces still count. */
export function normalizeCategoryAnswer(text: string): string {
  return foldAccents(text);
}

export const freshCards = (count: number): CardState[] =>
  Array.from({ length: count }, () => ({ entry: '', confirmed: false, status: 'idle' as const }));

export const confirmedCount = (cards: readonly CardState[]): number => cards.filter((c) => c.confirmed).length;
export const allConfirmed = (cards: readonly CardState[]): boolean => confirmedCount(cards) === cards.length;

function withCard(cards: readonly CardState[], index: number, card: CardState): CardState[] {
  return cards.map((c, i) => (i === index ? card : c));
}

/** Typing stores the entry and lifts a wrong mark at once. */
export function typeEntry(cards: readonly CardState[], index: number, entry: string): CardState[] {
  const card = cards[index];
  if (!card || card.confirmed) return [...cards];
  return withCard(cards, index, { ...card, entry, status: 'idle' });
}

export type Verdict = 'ignored' | 'right' | 'wrong';

/** The test on Enter or on leaving the input. */
export function testEntry(lists: readonly CategoryList[], cards: readonly CardState[], index: number): { cards: CardState[]; verdict: Verdict } {
  const card = cards[index];
  const list = lists[index];
  if (!card || !list || card.confirmed || card.entry.trim() === '') return { cards: [...cards], verdict: 'ignored' };
  const key = normalizeCategoryAnswer(card.entry);
  if (list.validAnswers.some((answer) => normalizeCategoryAnswer(answer) === key)) {
    return { cards: withCard(cards, index, { ...card, confirmed: true, status: 'idle' }), verdict: 'right' };
  }
  return { cards: withCard(cards, index, { ...card, status: 'incorrect' }), verdict: 'wrong' };
}

/** After the wrong-entry delay: the entry is emptied even if retyped meanwhile. */
export function settleWrong(cards: readonly CardState[], index: number): CardState[] {
  const card = cards[index];
  if (!card || card.confirmed) return [...cards];
  return withCard(cards, index, { ...card, entry: '', status: 'idle' });
}
