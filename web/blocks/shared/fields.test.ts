import { describe, expect, it } from 'vitest';
import { boundedInt } from './fields';

describe('boundedInt', () => {
  it.each([
    [3, 3],
    [0, 0],
    [-2, -2],
    [10, 10],
    [11, undefined],
    [-3, undefined],
    [1.5, undefined],
    [Number.NaN, undefined],
    [Number.POSITIVE_INFINITY, undefined],
    [1e12, undefined],
    ['3', undefined],
    [null, undefined],
    [undefined, undefined],
  ])('%s in [-2, 10] -> %s', (value, read) => {
    expect(boundedInt(value, { min: -2, max: 10 })).toBe(read);
  });
});
