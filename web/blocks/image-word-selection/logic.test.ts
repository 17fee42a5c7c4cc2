// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  chooseWord,
  DEFAULT_SUCCESS_MESSAGE,
  foundCount,
  freshCards,
  isComplete,
  readImageWordSelection,
  settleWrong,
  type CardState,
  type WordCard,
} from './logic';

const ITEMS: WordCard[] = [
  { imageSrc: '/a.png', imageAlt: 'árbol', words: ['arbol', 'Árbol', 'casa'], correctWord: 'árbol' },
  { imageSrc: '/b.png', imageAlt: 'sol', words: ['luna', 'sol'], correctWord: 'sol' },
];

describe('reading the record', () => {
  it('defaults the alternative text and the success message, and drops malformed items', () => {
    const record = readImageWordSelection({
      type: 'image-word-selection',
      items: [{ imageSrc: '/x.png', words: ['pan', 7], correctWord: 'pan' }, null, 'x'],
    });
    expect(record.items).toEqual([{ imageSrc: '/x.png', imageAlt: 'pan', words: ['pan'], correctWord: 'pan' }]);
    expect(record.successMessage).toBe(DEFAULT_SUCCESS_MESSAGE);
  });
  it('reads nothing from a record without items', () => {
    expect(readImageWordSelection({ type: 'image-word-selection', successMessage: '¡Bien!' })).toEqual({
      items: [],
      successMessage: '¡Bien!',
    });
  });
});

describe('choosing a word', () => {
  it.each([
    ['the exact word', 'árbol', 'right'],
    ['without its accent', 'arbol', 'right'],
    ['in capitals', 'ÁRBOL', 'right'],
    ['another word', 'casa', 'wrong'],
  ] as const)('%s', (_name, word, choice) => {
    const result = chooseWord(ITEMS, freshCards(2), 0, word);
    expect(result.choice).toBe(choice);
    expect(result.cards[0].chosen).toBe(word);
    expect(result.cards[0].solved).toBe(choice === 'right');
    expect(result.cards[0].status).toBe(choice === 'right' ? 'idle' : 'incorrect');
    expect(result.cards[0].missed).toBe(choice === 'right' ? null : word);
  });
  it('keeps the last wrong word until the next choice, counting each of the block', () => {
    const once = chooseWord(ITEMS, freshCards(2), 0, 'casa').cards;
    expect(settleWrong(once, 0)[0]).toMatchObject({ missed: 'casa', misses: 1 });
    const other = chooseWord(ITEMS, settleWrong(once, 0), 1, 'luna').cards;
    expect(other[1]).toMatchObject({ missed: 'luna', misses: 2 });
    const again = chooseWord(ITEMS, other, 0, 'casa').cards;
    expect(again[0]).toMatchObject({ missed: 'casa', misses: 3 });
    expect(chooseWord(ITEMS, again, 0, 'árbol').cards[0]).toMatchObject({ solved: true, missed: null });
  });
  it('ignores taps on a solved card', () => {
    const solved = chooseWord(ITEMS, freshCards(2), 1, 'sol').cards;
    expect(chooseWord(ITEMS, solved, 1, 'luna')).toEqual({ cards: solved, choice: 'ignored' });
  });
  it('never solves a card whose correct word is missing', () => {
    const items = [{ ...ITEMS[1], correctWord: '' }];
    expect(chooseWord(items, freshCards(1), 0, '').choice).toBe('wrong');
  });
});

describe('settling a wrong choice', () => {
  const marks = { missed: 'casa', misses: 1 };
  const wrong: CardState = { solved: false, chosen: 'casa', status: 'incorrect', ...marks };
  it.each([
    ['still wrong: forgotten, its mark kept', wrong, { solved: false, chosen: null, status: 'idle', ...marks }],
    ['solved meanwhile: kept', { solved: true, chosen: 'árbol', status: 'idle', missed: null, misses: 1 }, { solved: true, chosen: 'árbol', status: 'idle', missed: null, misses: 1 }],
    ['already idle: untouched', { solved: false, chosen: null, status: 'idle', ...marks }, { solved: false, chosen: null, status: 'idle', ...marks }],
  ] as const)('%s', (_name, card, after) => {
    expect(settleWrong([card], 0)[0]).toEqual(after);
  });
});

describe('counting', () => {
  it('counts solved cards; no cards is complete', () => {
    expect(isComplete([])).toBe(true);
    const cards = chooseWord(ITEMS, freshCards(2), 0, 'arbol').cards;
    expect(foundCount(cards)).toBe(1);
    expect(isComplete(cards)).toBe(false);
    expect(isComplete(chooseWord(ITEMS, cards, 1, 'sol').cards)).toBe(true);
  });
});
