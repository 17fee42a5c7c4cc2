// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { titleScale } from './title-fit';

describe('titleScale', () => {
  it.each([
    ['a title whose words fit stays at full size', 200, 300, 1, 0, 1],
    ['a word twice as wide as the row halves the title', 600, 300, 1, 0, 0.5],
    ['a word still too wide shrinks it further', 330, 300, 0.5, 0, 0.454],
    ['a word a hair too wide after rounding shrinks it a step', 300.1, 300, 0.5, 0, 0.499],
    ['a word that now fits with little to spare keeps the size', 298, 300, 0.5, 0, 0.5],
    ['a wider row lets it grow back', 150, 400, 0.5, 0, 1],
    ['narrower letters let it grow part of the way', 200, 300, 0.5, 0, 0.75],
    ['nothing laid out yet changes nothing', 0, 300, 0.7, 0, 0.7],
    ['a row with no width changes nothing', 200, 0, 0.7, 0, 0.7],
    ["a word too wide even at the reader's letter size stops there", 900, 300, 1, 0.5, 0.5],
    ['a word too wide at that size keeps it', 330, 300, 0.5, 0.5, 0.5],
    ['above that size it still shrinks only as far as the word needs', 400, 300, 1, 0.5, 0.75],
    ['a floor above full size is full size', 600, 300, 1, 1.2, 1],
  ])('%s', (_what, widest, room, current, least, expected) => {
    expect(titleScale(widest, room, current, least)).toBeCloseTo(expected, 3);
  });
});
