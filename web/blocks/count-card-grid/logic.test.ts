// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { pictureColumns, readCountCard, readCountCards } from './logic';

describe('count card grid logic', () => {
  it.each([
    [{ number: 6 }, { number: 6, count: 6, icon: 'chick' }],
    [{ number: 5, count: 3, icon: 'star' }, { number: 5, count: 3, icon: 'star' }],
    [{ number: 0 }, { number: 0, count: 0, icon: 'chick' }],
    [{ number: null }, { number: null, count: 0, icon: 'chick' }],
    [{ count: 4, icon: 'circle' }, { number: undefined, count: 4, icon: 'circle' }],
    [{ number: 2, icon: 'dog' }, { number: 2, count: 2, icon: 'chick' }],
    [{}, { number: undefined, count: 0, icon: 'chick' }],
  ])('%j reads as %j', (card, read) => {
    expect(readCountCard(card)).toEqual(read);
  });

  it.each([
    [2, undefined, 2], [5, undefined, 3], [1, undefined, 1], [5, 4, 4], [0, undefined, 1],
  ])('%s cards with cols %s: %s columns', (count, cols, columns) => {
    expect(readCountCards({ type: 'count-card-grid', cards: Array(count).fill({ number: 1 }), cols }).cols).toBe(columns);
  });

  it.each([[6, 2], [7, 3], [1, 2], [10, 3]])('%s pictures stand in %s columns', (count, columns) => {
    expect(pictureColumns(count)).toBe(columns);
  });
});
