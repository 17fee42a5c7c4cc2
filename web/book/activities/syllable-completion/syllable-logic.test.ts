// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { boardFull, initialBoard, judgeSyllables, placeSyllable, wordEndsAfter, type SyllableBoard } from './syllable-logic';

describe('initialBoard', () => {
  it('sorts the slots by position, keeping list order between equal ones', () => {
    const board = initialBoard({
      syllableSlots: [
        { position: 3, syllable: 'c' },
        { position: 1, syllable: 'a' },
        { position: 2 },
        { position: 1, syllable: '' },
        { position: 2, syllable: null },
      ],
      availableSyllables: ['x', 'y'],
    });
    expect(board).toEqual({ slots: ['a', '', '', '', 'c'], bank: ['x', 'y'] });
  });

  it('copies the bank and holds nothing for a content without lists', () => {
    const bank = ['ri', 'po'];
    const board = initialBoard({ availableSyllables: bank });
    board.bank.pop();
    expect(bank).toEqual(['ri', 'po']);
    expect(initialBoard({})).toEqual({ slots: [], bank: [] });
  });
});

describe('placeSyllable', () => {
  const start: SyllableBoard = { slots: ['ma', '', ''], bank: ['ri', 'ri', 'po'] };

  it('fills the first empty slot and uses up the first equal bank entry', () => {
    expect(placeSyllable(start, 'ri', false)).toEqual({ slots: ['ma', 'ri', ''], bank: ['ri', 'po'] });
  });

  it('keeps the bank whole when it is reusable', () => {
    const once = placeSyllable(start, 'ri', true)!;
    const twice = placeSyllable(once, 'ri', true)!;
    expect(twice).toEqual({ slots: ['ma', 'ri', 'ri'], bank: ['ri', 'ri', 'po'] });
    expect(boardFull(twice)).toBe(true);
  });

  it('does nothing once no slot is empty', () => {
    expect(placeSyllable({ slots: ['ma', 'ri'], bank: ['po'] }, 'po', false)).toBeNull();
    expect(placeSyllable({ slots: [], bank: ['po'] }, 'po', false)).toBeNull();
  });
});

describe('judgeSyllables', () => {
  it.each<[string[], string[] | undefined, boolean]>([
    [['ma', 'ri', 'po'], ['ma', 'ri', 'po'], true],
    [['ma', 'po', 'ri'], ['ma', 'ri', 'po'], false],
    [['Ma', 'ri', 'po'], ['ma', 'ri', 'po'], false],
    [['cá', 'ma'], ['ca', 'ma'], false],
    [['ma', 'ri'], ['ma', 'ri', 'po'], false],
    [['ma'], undefined, false],
    [['a,b', 'c'], ['a', 'b,c'], true],
  ])('%j against %j is %s', (slots, correct, expected) => {
    expect(judgeSyllables(slots, correct)).toBe(expected);
  });
});

describe('wordEndsAfter', () => {
  it('counts slots from 1', () => {
    expect([0, 1, 2, 3].map((index) => wordEndsAfter([2], index))).toEqual([false, true, false, false]);
    expect(wordEndsAfter(undefined, 0)).toBe(false);
  });
});
