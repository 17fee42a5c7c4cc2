// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { cellLabel, checkCell, normalizeTableAnswer, readRow, readTable } from './logic';

describe('fill-table logic', () => {
  it.each([
    ['Casa', 'casa', 'right'],
    ['  la   casa ', 'La Casa', 'right'],
    ['arbol', 'árbol', 'wrong'],
    ['casa.', 'casa', 'wrong'],
    ['   ', 'casa', null],
    ['', 'casa', null],
    ['algo', undefined, null],
  ] as const)('%j against %j is %s', (typed, expected, result) => {
    expect(checkCell(typed, expected)).toBe(result);
  });

  it('normalizes white space and case only', () => {
    expect(normalizeTableAnswer(' Él\t come ')).toBe('él come');
  });

  it.each([
    [
      'two-column form',
      { left: 'sol', right: null, expectedRight: 'luna', leftAudioSrc: '/a/sol.mp3', rightAudioSrc: '' },
      { cells: ['sol', null], expected: [undefined, 'luna'], cellAudio: ['/a/sol.mp3', undefined] },
    ],
    [
      'list form with empty text given',
      { cells: ['', null, 'x'], expected: [null, 'b', ''], cellAudio: ['/a.mp3'] },
      { cells: ['', null, 'x'], expected: [undefined, 'b', undefined], cellAudio: ['/a.mp3'] },
    ],
    [
      'cells without expected fall back per list',
      { cells: [null, null], expectedLeft: 'uno' },
      { cells: [null, null], expected: ['uno', undefined], cellAudio: [undefined, undefined] },
    ],
    ['nothing at all', {}, { cells: [null, null], expected: [undefined, undefined], cellAudio: [undefined, undefined] }],
  ])('reads a row in the %s', (_name, raw, row) => {
    expect(readRow(raw)).toEqual(row);
  });

  it('reads the table and labels cells by header or number', () => {
    const t = readTable({ type: 'fill-table', headers: ['Palabra'], headerAudio: [''], rows: [{ left: 'a' }] });
    expect(t.headers).toEqual(['Palabra']);
    expect(t.headerAudio).toEqual([undefined]);
    expect(t.rows).toHaveLength(1);
    expect(cellLabel(0, 0, t.headers)).toBe('Fila 1, columna Palabra');
    expect(cellLabel(2, 1, t.headers)).toBe('Fila 3, columna 2');
    expect(readTable({ type: 'fill-table' })).toEqual({ headers: [], headerAudio: [], rows: [] });
  });
});
