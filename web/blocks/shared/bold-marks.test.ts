// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { boldPieces } from './bold-marks';

describe('bold marks', () => {
  it.each([
    ['Por **Ana Ruiz** y **Leo**', [['Por ', false], ['Ana Ruiz', true], [' y ', false], ['Leo', true]]],
    ['sin marcas', [['sin marcas', false]]],
    ['a **b', [['a **b', false]]],
    ['** **x', [[' ', true], ['x', false]]],
    ['**a*b**', [['**a*b**', false]]],
    ['a****b', [['a****b', false]]],
  ])('%j', (text, pieces) => {
    expect(boldPieces(text).map((p) => [p.text, p.bold])).toEqual(pieces);
  });
});
