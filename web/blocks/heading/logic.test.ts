// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { headingLook } from './logic';

describe('heading look', () => {
  it.each([
    [1, 'h1', 'text-2xl font-bold'],
    [2, 'h2', 'text-xl font-bold'],
    [3, 'h3', 'text-lg font-semibold'],
    [5, 'h5', ''],
    [9, 'h2', ''],
    ['1', 'h2', ''],
    [undefined, 'h2', ''],
  ])('level %j → %s', (level, tag, size) => {
    expect(headingLook(level)).toEqual({ tag, size });
  });
});
