import type { ContentBlock } from '../../data/document-types';
import { sameFolded } from '../shared/feedback';
import { textOrEmpty as text } from '../shared/fields';

export interface WordCard {
  imageSrc: string;
  imageAlt: string;
  words: string[];
  correctWord: string;
}

export type CardStatus = 'idle' | 'incorrect';

export interface CardState {
  solved: boolean;
  chosen: string | null;
  status: CardStatus;
  /** The last wrong word, marked and told in words until the card's next choice: the shake alone is gone in half a second. */
  missed: string | null;
  /** The block's count of wrong choices, any card's, at this card's last one: each one is said, one card's after another's too. */
  misses: number;
}

export interface ImageWordSelectionRecord {
  items: WordCard[];
  successMessage: string;
}

export const WRONG_CHOICE_MS = 500;

/** What a right word shows and says, where a colour and a check alone told it. */
export const rightChoiceWords = (word: string): string => `¡Muy bien! «${word}» es la palabra correcta.`;
export const DEFAULT_SUCCESS_MESSAGE = '¡Encontraste todas las palabras correctas!';

function readItems(value: unknown): WordCard[] {
  if (!Array.isArray(value)) return [];
  return value.flatMap((entry) => {
    if (entry === null || typeof entry !== 'object') return [];
    const item = entry as Record<string, unknown>;
    const correctWord = text(item.correctWord);
    const words = Array.isArray(item.words) ? item.words.filter((w): w is string => typeof w === 'string') : [];
    const alt = text(item.imageAlt);
    return [{ imageSrc: text(item.imageSrc), imageAlt: alt !== '' ? alt : correctWord, words, correctWord }];
  });
}

export function readImageWordSelection(block: ContentBlock): ImageWordSelectionRecord {
  const message = text(block.successMessage);
  return { items: readItems(block.items), successMessage: message !== '' ? message : DEFAULT_SUCCESS_MESSAGE };
}

export const freshCards = (count: number): CardState[] =>
  Array.from({ length: count }, () => ({ solved: false, chosen: null, status: 'idle' as const, missed: null, misses: 0 }));

export const foundCount = (cards: readonly CardState[]): number => cards.filter((c) => c.solved).length;
export const isComplete = (cards: readonly CardState[]): boolean => foundCount(cards) === cards.length;

export type Choice = 'ignored' | 'right' | 'wrong';

/** Taps a word of card `index`; a solved card ignores taps. */
export function chooseWord(
  items: readonly WordCard[],
  cards: readonly CardState[],
  index: number,
  word: string,
): { cards: CardState[]; choice: Choice } {
  const card = cards[index];
  const item = items[index];
  if (!card || !item || card.solved) return { cards: [...cards], choice: 'ignored' };
  const right = item.correctWord !== '' && sameFolded(word, item.correctWord);
  const next = [...cards];
  next[index] = right
    ? { ...card, solved: true, chosen: word, status: 'idle', missed: null }
    : { solved: false, chosen: word, status: 'incorrect', missed: word, misses: Math.max(...cards.map((c) => c.misses)) + 1 };
  return { cards: next, choice: right ? 'right' : 'wrong' };
}

/** After the wrong-choice delay: back to idle, and the choice forgotten unless solved meanwhile; its mark stays. */
export function settleWrong(cards: readonly CardState[], index: number): CardState[] {
  const card = cards[index];
  if (!card || card.status !== 'incorrect') return [...cards];
  const next = [...cards];
  next[index] = card.solved ? { ...card, status: 'idle' } : { ...card, chosen: null, status: 'idle' };
  return next;
}
