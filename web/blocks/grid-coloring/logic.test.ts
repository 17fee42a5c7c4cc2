// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { DEFAULT_PALETTE, judgeGrid, moveInGrid, paintCell, readGridColoring, swatchNames, type PaintedCells } from './logic';

const record = (fields: Record<string, unknown>) => readGridColoring({ type: 'grid-coloring', rows: 3, cols: 3, ...fields });
const paint = (...keys: string[]): PaintedCells => Object.fromEntries(keys.map((k, i) => [k, i % 2 ? '#000' : '#fff']));

describe('readGridColoring', () => {
  it('defaults: palette, success text, no target', () => {
    const r = readGridColoring({ type: 'grid-coloring', rows: 2, cols: 4 });
    expect(r).toMatchObject({ rows: 2, cols: 4, palette: DEFAULT_PALETTE, successMessage: '¡Excelente!' });
    expect(r.targetCells).toBeUndefined();
    expect(r.expectedCount).toBeUndefined();
  });

  it('reads target cells as keys, once each', () => {
    expect(record({ targetCells: [[0, 0], [1, 2], [0, 0], 'x'] }).targetCells).toEqual(['0-0', '1-2']);
  });
});

describe('judgeGrid', () => {
  it.each([
    ['exactly the targets, any colours', { targetCells: [[0, 0], [1, 1]] }, paint('0-0', '1-1'), true, true],
    ['a third cell as well', { targetCells: [[0, 0], [1, 1]] }, paint('0-0', '1-1', '2-2'), false, true],
    ['only one target', { targetCells: [[0, 0], [1, 1]] }, paint('0-0'), false, true],
    ['two cells but one wrong', { targetCells: [[0, 0], [1, 1]] }, paint('0-0', '2-2'), false, true],
    ['targets win over the count', { targetCells: [[0, 0]], expectedCount: 2 }, paint('0-0'), true, true],
    ['any six cells for a count of 6', { expectedCount: 6 }, paint('0-0', '0-1', '0-2', '1-0', '2-1', '2-2'), true, true],
    ['five cells for a count of 6', { expectedCount: 6 }, paint('0-0', '0-1', '0-2', '1-0', '2-1'), false, true],
    ['an empty target list is a target: nothing painted is right, with its clip', { targetCells: [] }, {}, true, true],
    ['an empty target list is a target: a painted cell is wrong', { targetCells: [] }, paint('1-1'), false, true],
    ['an empty target list wins over the count', { targetCells: [], expectedCount: 1 }, paint('1-1'), false, true],
    ['free colouring, nothing painted', {}, {}, true, false],
    ['free colouring', {}, paint('1-1'), true, false],
  ])('%s', (_name, fields, painted, correct, clip) => {
    expect(judgeGrid(record(fields), painted)).toEqual({ correct, clip });
  });
});

describe('paintCell', () => {
  it.each([
    ['a blank cell takes the colour', {}, 'red', { '0-0': 'red' }],
    ['a cell of the selected colour is cleared', { '0-0': 'red' }, 'red', {}],
    ['a cell of another colour is repainted', { '0-0': 'blue' }, 'red', { '0-0': 'red' }],
    ['with no colour nothing changes', { '0-0': 'blue' }, undefined, { '0-0': 'blue' }],
  ])('%s', (_name, painted, selected, after) => {
    expect(paintCell(painted, '0-0', selected)).toEqual(after);
  });
});

describe('swatchNames', () => {
  it.each([
    ['the default colours by their role', DEFAULT_PALETTE, ['Color amarillo', 'Color azul', 'Color rojo', 'Color verde']],
    ['written colours by hue and lightness', ['#f59e0b', '#3B82F6', '#f00', '#22c55e', '#000000', '#ffffff', '#9ca3af', '#7c2d12', '#a855f7', '#ec4899', '#22d3ee'], ['Color naranja', 'Color azul', 'Color rojo', 'Color verde', 'Color negro', 'Color blanco', 'Color gris', 'Color marrón', 'Color morado', 'Color rosa', 'Color celeste']],
    ['a pale red by the pink it looks', ['#FFC0CB', '#FFBBB4', '#FF5552'], ['Color rosa 1', 'Color rosa 2', 'Color rojo']],
    ['a name two swatches share, numbered', ['#ff0000', '#cc0000', '#0000ff'], ['Color rojo 1', 'Color rojo 2', 'Color azul']],
    ['what cannot be read, as written (a style variable by its place)', ['tomato', 'var(--other)'], ['Color tomato', 'Color 2']],
  ])('%s', (_what, palette, names) => {
    expect(swatchNames(palette)).toEqual(names);
  });
});

describe('moveInGrid', () => {
  it.each([
    ['1-1', 'ArrowUp', false, '0-1'],
    ['1-1', 'ArrowDown', false, '2-1'],
    ['1-1', 'ArrowLeft', false, '1-0'],
    ['1-1', 'ArrowRight', false, '1-2'],
    ['0-0', 'ArrowUp', false, '0-0'],
    ['0-0', 'ArrowLeft', false, '0-0'],
    ['2-3', 'ArrowDown', false, '2-3'],
    ['2-3', 'ArrowRight', false, '2-3'],
    ['1-2', 'Home', false, '1-0'],
    ['1-2', 'End', false, '1-3'],
    ['1-2', 'Home', true, '0-0'],
    ['1-2', 'End', true, '2-3'],
    ['1-2', 'Enter', false, undefined],
    ['1-2', 'Tab', false, undefined],
  ])('from %s, %s (Ctrl %s) goes to %s in a grid of 3 × 4', (from, key, ctrl, to) => {
    expect(moveInGrid(from, key, 3, 4, ctrl)).toBe(to);
  });
});
