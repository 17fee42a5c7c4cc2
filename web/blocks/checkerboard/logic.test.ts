// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { boardLabel, isDarkSquare, readCheckerboard } from './logic';

describe('checkerboard logic', () => {
  it.each([
    [0, 0, true], [0, 1, false], [1, 0, false], [1, 1, true], [2, 3, false], [7, 7, true],
  ])('square (%s, %s) dark: %s', (row, col, dark) => {
    expect(isDarkSquare(row, col)).toBe(dark);
  });

  it.each([
    [{ rows: 8, cols: 8 }, { size: { rows: 8, cols: 8 }, cellSize: 80, darkColor: 'var(--color-blk-text-strong)', lightColor: 'var(--color-blk-surface)', caption: undefined }],
    [{ rows: 2, cols: 5, cellSize: 40, darkColor: 'red', lightColor: 'blue', caption: 'Tablero' },
      { size: { rows: 2, cols: 5 }, cellSize: 40, darkColor: 'red', lightColor: 'blue', caption: 'Tablero' }],
    [{ rows: 3 }, { size: null, cellSize: 80, darkColor: 'var(--color-blk-text-strong)', lightColor: 'var(--color-blk-surface)', caption: undefined }],
    [{ rows: 3, cols: 2.5, cellSize: -1 }, { size: null, cellSize: 80, darkColor: 'var(--color-blk-text-strong)', lightColor: 'var(--color-blk-surface)', caption: undefined }],
  ])('%j reads as %j', (fields, record) => {
    expect(readCheckerboard({ type: 'checkerboard', ...fields })).toEqual(record);
  });

  it('names the board by its size', () => {
    expect(boardLabel(8, 8)).toBe('Tablero de 8 por 8 casillas');
  });
});
