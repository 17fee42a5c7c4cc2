// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { cellKey, extendSelection, placedWordCells, wordSpelled, type Cell, type SearchWord } from './logic';

const keys = (cells: Cell[]) => cells.map(cellKey);

describe('placed cells', () => {
  it.each([
    ['horizontal', ['1-1', '1-2', '1-3']],
    ['vertical', ['1-1', '2-1', '3-1']],
    ['diagonal-down', ['1-1', '2-2', '3-3']],
    ['diagonal-up', ['1-1', '0-2', '-1-3']],
    ['sideways', ['1-1', '1-1', '1-1']],
  ])('%s', (direction, cells) => {
    expect(keys(placedWordCells({ word: 'sol', startRow: 1, startCol: 1, direction }))).toEqual(cells);
  });
});

describe('extending a drag', () => {
  const anchor = [{ row: 2, col: 2 }];
  it.each([
    ['right', { row: 2, col: 4 }, ['2-2', '2-3', '2-4']],
    ['up and left', { row: 0, col: 0 }, ['2-2', '1-1', '0-0']],
    ['down', { row: 3, col: 2 }, ['2-2', '3-2']],
    ['back on the anchor', { row: 2, col: 2 }, ['2-2']],
  ])('%s', (_n, to, cells) => {
    expect(keys(extendSelection(anchor, to))).toEqual(cells);
  });

  it('off the eight lines keeps the last straight selection', () => {
    const line = extendSelection(anchor, { row: 2, col: 4 });
    expect(keys(extendSelection(line, { row: 3, col: 4 }))).toEqual(['2-2', '2-3', '2-4']);
  });
});

describe('what a drag spells', () => {
  const grid = [
    ['s', 'o', 'l'],
    ['a', 'm', 'a'],
  ];
  const words: SearchWord[] = [
    { word: 'Sol', startRow: 0, startCol: 0, direction: 'horizontal' },
    { word: 'los', startRow: 0, startCol: 2, direction: 'horizontal' },
    { word: 'ama', startRow: 1, startCol: 0, direction: 'horizontal' },
  ];
  const row0 = [0, 1, 2].map((col) => ({ row: 0, col }));
  it.each([
    ['forwards, capitals folded', row0, new Set<string>(), 'Sol'],
    ['backwards', row0.slice().reverse(), new Set<string>(), 'Sol'],
    ['a found word yields to another it also spells', row0, new Set(['Sol']), 'los'],
    ['nothing left to find', row0, new Set(['Sol', 'los']), null],
    ['no accent folding or partial words', row0.slice(0, 2), new Set<string>(), null],
  ])('%s', (_n, selection, found, word) => {
    expect(wordSpelled(grid, selection, words, found)?.word ?? null).toBe(word);
  });
});
