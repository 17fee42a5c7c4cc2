// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  countableCount,
  crosswordFinished,
  eraseCell,
  firstInputCell,
  freshCells,
  keyColumn,
  nextFocus,
  readCrossword,
  settleWrong,
  solvedCount,
  typeCell,
  type CellState,
  type Clue,
} from './logic';

const clue = (word: string, intersectIndex: number): Clue => readCrossword({ type: 'crossword', clues: [{ word, intersectIndex }] }).clues[0];
const CLUES = [clue('pingüino', 2), clue('ñandú', 2), clue('a', 0), clue('café', 1)];
const right = (letter: string): CellState => ({ value: letter, status: 'correct' });

describe('reading the record', () => {
  it('shows words in capitals, defaults the alternative text, drops malformed clues', () => {
    const record = readCrossword({
      type: 'crossword',
      clues: [{ word: 'sol', intersectIndex: 1, audioSrc: '/s.mp3' }, { word: 'mar' }, { intersectIndex: 0 }, null],
    });
    expect(record.clues).toEqual([
      { letters: ['S', 'O', 'L'], intersectIndex: 1, imageAlt: 'sol', audioSrc: '/s.mp3', imageSrc: undefined, clueText: undefined },
    ]);
    expect(record.successMessage).toBe('¡Resolviste el crucigrama!');
    expect(readCrossword({ type: 'crossword' }).clues).toEqual([]);
  });
  it.each([
    ['the largest shift', 30, 30],
    ['the largest shift to the right', -30, -30],
    ['a shift past the bound', 31, undefined],
    ['a huge index', 1e9, undefined],
    ['a huge negative index', -1e9, undefined],
    ['a fraction', 1.5, undefined],
    ['a text', '2', undefined],
  ])('an intersect index of %s (%s) is read as %s; out of bounds drops the clue', (_name, intersectIndex, read) => {
    const clues = readCrossword({ type: 'crossword', clues: [{ word: 'sol', intersectIndex }] }).clues;
    expect(clues.map((c) => c.intersectIndex)).toEqual(read === undefined ? [] : [read]);
  });

  it.each([
    [[2, 0, 4], 4],
    [[0, 0], 0],
    [[-3], 0],
    [[], 0],
  ])('key column of %j is %i', (indexes, column) => {
    expect(keyColumn(indexes.map((i) => clue('abcdef', i)))).toBe(column);
  });
});

describe('typing a letter', () => {
  it.each([
    ['a diaeresis folded', 0, 4, 'u', 'Ü', 'right', 'correct'],
    ['an accent folded', 1, 4, 'u', 'Ú', 'right', 'correct'],
    ['a tilde folded', 1, 0, 'n', 'Ñ', 'right', 'correct'],
    ['é expected, e typed', 3, 3, 'e', 'É', 'right', 'correct'],
    ['lower case', 0, 0, 'p', 'P', 'right', 'correct'],
    ['a wrong letter, in capitals', 0, 1, 'x', 'X', 'wrong', 'incorrect'],
    ['a space', 0, 1, ' ', ' ', 'wrong', 'incorrect'],
    ['the last of two characters', 0, 1, 'xi', 'I', 'right', 'correct'],
    ['the fixed cell', 0, 2, 'n', '', 'ignored', 'idle'],
    ['a one-letter row', 2, 0, 'a', '', 'ignored', 'idle'],
  ] as const)('%s', (_name, row, pos, text, value, judgement, status) => {
    const result = typeCell(CLUES, freshCells(CLUES), { row, pos }, text);
    expect(result.judgement).toBe(judgement);
    expect(result.cells[row][pos]).toEqual({ value, status });
  });

  it('an emptied cell keeps its status; a correct cell ignores typing', () => {
    const wrong = typeCell(CLUES, freshCells(CLUES), { row: 0, pos: 0 }, 'x').cells;
    expect(typeCell(CLUES, wrong, { row: 0, pos: 0 }, '')).toMatchObject({ judgement: 'cleared' });
    expect(typeCell(CLUES, wrong, { row: 0, pos: 0 }, '').cells[0][0]).toEqual({ value: '', status: 'incorrect' });
    const done = typeCell(CLUES, freshCells(CLUES), { row: 0, pos: 0 }, 'p').cells;
    expect(typeCell(CLUES, done, { row: 0, pos: 0 }, 'x').judgement).toBe('ignored');
  });
});

describe('after a wrong letter, and Backspace', () => {
  const at = { row: 0, pos: 0 };
  it.each([
    ['still wrong: emptied', { value: 'X', status: 'incorrect' }, { value: '', status: 'idle' }],
    ['right meanwhile: kept', { value: 'P', status: 'correct' }, { value: 'P', status: 'correct' }],
  ] as const)('%s', (_name, cell, after) => {
    const cells = freshCells(CLUES);
    cells[0][0] = cell;
    expect(settleWrong(CLUES, cells, at)[0][0]).toEqual(after);
  });
  it.each([
    [{ value: 'X', status: 'incorrect' }, { value: '', status: 'idle' }],
    [{ value: 'P', status: 'correct' }, { value: 'P', status: 'correct' }],
  ] as const)('Backspace on %j', (cell, after) => {
    const cells = freshCells(CLUES);
    cells[0][0] = cell;
    expect(eraseCell(CLUES, cells, at)[0][0]).toEqual(after);
  });
});

describe('focus moves and counting', () => {
  it('moves onwards in the word, then to the next unfinished row, never back', () => {
    const cells = freshCells(CLUES);
    expect(nextFocus(CLUES, cells, { row: 0, pos: 1 })).toEqual({ row: 0, pos: 3 });
    expect(nextFocus(CLUES, cells, { row: 0, pos: 7 })).toEqual({ row: 1, pos: 0 });
    cells[1] = ['Ñ', 'A', 'N', 'D', 'Ú'].map(right);
    expect(nextFocus(CLUES, cells, { row: 0, pos: 7 })).toEqual({ row: 3, pos: 0 });
    expect(nextFocus(CLUES, cells, { row: 3, pos: 3 })).toBeNull();
  });
  it('counts only words of more than one letter', () => {
    const cells = freshCells(CLUES);
    expect(countableCount(CLUES)).toBe(3);
    cells[3] = ['C', 'A', 'F', 'É'].map(right);
    cells[3][1] = { value: '', status: 'idle' };
    expect(solvedCount(CLUES, cells)).toBe(1);
    expect(crosswordFinished(CLUES, cells)).toBe(false);
    expect(crosswordFinished([clue('a', 0), clue('b', 0)], freshCells([]))).toBe(true);
  });
  it.each([
    [[clue('sol', 0)], { row: 0, pos: 1 }],
    [[clue('sol', 2)], { row: 0, pos: 0 }],
    [[clue('a', 0), clue('sol', 0)], null],
    [[], null],
  ])('first input cell %#', (clues, at) => {
    expect(firstInputCell(clues)).toEqual(at);
  });
});
