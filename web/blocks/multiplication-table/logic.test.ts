// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { cellKey, DEFAULT_TABLE_SUCCESS, expectedProductText, readMultiplicationTable } from './logic';

describe('products', () => {
  it.each([
    [3, 5, '15'],
    [0, 7, '0'],
    [-2, 4, '-8'],
    [0.1, 3, '0.3'],
    [1.5, 1.5, '2.25'],
    [12, 12, '144'],
  ])('%s × %s expects %j', (row, col, text) => {
    expect(expectedProductText(row, col)).toBe(text);
  });

  it('cells are named by their factors', () => {
    expect(cellKey(3, 5)).toBe('3-5');
    expect(cellKey(-1, -2)).toBe('-1--2');
    expect(cellKey(0.5, 2)).toBe('0.5-2');
  });
});

describe('reading the record', () => {
  const table = (fields: Record<string, unknown>) =>
    readMultiplicationTable({ type: 'multiplication-table', rows: [2, 3], cols: [4, 5], blanks: [[3, 5]], ...fields });

  it('reads factors, blanks and highlights', () => {
    const read = table({ highlightCells: [[2, 4], 'x', [2]] })!;
    expect(read.rows).toEqual([2, 3]);
    expect(read.cols).toEqual([4, 5]);
    expect(read.blankKeys).toEqual(['3-5']);
    expect([...read.highlightKeys]).toEqual(['2-4']);
    expect(read.successMessage).toBe(DEFAULT_TABLE_SUCCESS);
  });

  it.each([[{ rows: undefined }], [{ cols: 4 }], [{ blanks: undefined }], [{ blanks: {} }]])('%j cannot be drawn', (fields) => {
    expect(table(fields)).toBeNull();
  });

  it('a malformed blank stays asked for, so the table never completes', () => {
    const read = table({ blanks: [[3, 5], [3], 'x'] })!;
    expect(read.blankKeys).toHaveLength(3);
    expect(read.blankKeys.slice(1).every((key) => key.startsWith('not-a-cell'))).toBe(true);
  });

  it('factors that are not numbers are left out', () => {
    expect(table({ rows: [2, '3', null, 4] })!.rows).toEqual([2, 4]);
  });
});
