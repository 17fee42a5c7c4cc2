// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { boundedInt, wordTimings } from './fields';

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

describe('wordTimings', () => {
  it('keeps entries with a finite start and end, and a word only when it is text', () => {
    const read = wordTimings([
      { start: 0, end: 0.4, word: 'Hola' },
      { start: 0.4, end: 0.9, word: { a: 1 } },
      { start: '1', end: 2 },
      { start: 1, end: Number.NaN },
      null,
      7,
      { start: 1, end: 1e308, extra: true },
    ]);
    expect(read).toEqual([{ start: 0, end: 0.4, word: 'Hola' }, { start: 0.4, end: 0.9 }, { start: 1, end: 1e308 }]);
  });

  it.each([undefined, null, 'x', {}, 3])('%j is no timings', (value) => {
    expect(wordTimings(value)).toEqual([]);
  });
});
