// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { headingLook } from './logic';

describe('heading look', () => {
  it.each([
    [1, 'h2', 'text-2xl font-bold'],
    [2, 'h3', 'text-xl font-bold'],
    [3, 'h4', 'text-lg font-semibold'],
    [5, 'h6', ''],
    [6, 'h6', ''],
    [9, 'h3', ''],
    ['1', 'h3', ''],
    [undefined, 'h3', ''],
  ])('level %j → %s', (level, tag, size) => {
    expect(headingLook(level)).toEqual({ tag, size });
  });

  it.each([
    [3, 2, 'h2', 'text-lg font-semibold'],
    [1, 4, 'h2', 'text-2xl font-bold'],
    [undefined, 2, 'h2', ''],
  ])('level %j where the next level is %i → %s, its size kept', (level, deepest, tag, size) => {
    expect(headingLook(level, deepest)).toEqual({ tag, size });
  });
});

