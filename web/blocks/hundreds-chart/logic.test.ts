// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { cellLabel, DEFAULT_CHART_COLS, DEFAULT_CHART_SUCCESS, expectedCellText, lineColumns, readHundredsChart } from './logic';

describe('cell labels and answers', () => {
  it.each([
    [7, undefined, '7', '7'],
    [45, undefined, '45', '45'],
    [5, '3', '305', '5'],
    [7, '3', '307', '7'],
    [45, '3', '345', '45'],
    [107, '3', '307', '07'],
    [100, '1', '100', '00'],
  ])('%s with prefix %j: label %j, expects %j', (n, prefix, label, expected) => {
    expect(cellLabel(n, prefix)).toBe(label);
    expect(expectedCellText(n, prefix)).toBe(expected);
  });
});

describe('reading the record', () => {
  const chart = (fields: Record<string, unknown>) =>
    readHundredsChart({ type: 'hundreds-chart', rangeStart: 1, rangeEnd: 100, blanks: [], ...fields });

  it('one cell per number; blanks carry what they expect', () => {
    const read = chart({ rangeStart: 0, rangeEnd: 12, blanks: [5, 12], cellPrefix: 3 })!;
    expect(read.cells).toHaveLength(13);
    expect(read.cells[5]).toEqual({ number: 5, label: '305', expected: '5' });
    expect(read.cells[6]).toEqual({ number: 6, label: '306', expected: null });
    expect(read.blankKeys).toEqual(['5', '12']);
    expect(read.cols).toBe(DEFAULT_CHART_COLS);
    expect(read.successMessage).toBe(DEFAULT_CHART_SUCCESS);
  });

  it.each([
    [{ cols: 5 }, 5],
    [{ cols: 0 }, 10],
    [{ cols: -2 }, 10],
    [{ cols: 2.5 }, 10],
    [{ cols: '4' }, 10],
  ])('%j gives %i columns', (fields, cols) => {
    expect(chart(fields)!.cols).toBe(cols);
  });

  it.each([
    [{ rangeStart: undefined }],
    [{ rangeEnd: 99.5 }],
    [{ blanks: undefined }],
    [{ blanks: '5' }],
    [{ rangeEnd: 1_000_000 }],
  ])('%j cannot be drawn', (fields) => {
    expect(chart(fields)).toBeNull();
  });

  it('blanks outside the range or not whole have no cell', () => {
    const read = chart({ rangeStart: 1, rangeEnd: 3, blanks: [0, 2.5, '2'] })!;
    expect(read.cells.every((c) => c.expected === null)).toBe(true);
    expect(read.blankKeys).toHaveLength(3);
    expect(read.blankKeys).not.toContain('2');
  });

  it('an empty string prefix counts as none', () => {
    expect(chart({ cellPrefix: '' })!.cells[6].label).toBe('7');
  });
});

describe('columns per line', () => {
  // Ten columns of 70 with gaps of 6 need 754.
  it.each([
    { cols: 10, width: 70, gap: 6, room: 754, perLine: 10 },
    { cols: 10, width: 70, gap: 6, room: 753, perLine: 5 },
    { cols: 10, width: 70, gap: 6, room: 374, perLine: 5 },
    { cols: 10, width: 70, gap: 6, room: 373, perLine: 4 },
    { cols: 10, width: 70, gap: 6, room: 146, perLine: 2 },
    { cols: 10, width: 70, gap: 6, room: 40, perLine: 1 },
    { cols: 7, width: 48, gap: 6, room: 300, perLine: 4 },
    { cols: 1, width: 500, gap: 6, room: 100, perLine: 1 },
  ])('$cols columns of $width in $room: $perLine a line', ({ cols, width, gap, room, perLine }) => {
    expect(lineColumns(cols, width, gap, room)).toBe(perLine);
  });
});
