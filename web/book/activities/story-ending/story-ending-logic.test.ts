// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { endingButtonLook, endingRowColor, judgeEnding, readEndingContent } from './story-ending-logic';

describe('judgeEnding', () => {
  it.each([
    [true, true],
    [false, false],
    [undefined, false],
    // Only a real true counts; a text is not a flag.
    ['true' as unknown as boolean, false],
  ])('anyCorrect %s → %s', (anyCorrect, expected) => {
    expect(judgeEnding({ anyCorrect })).toBe(expected);
  });
});

describe('endingRowColor', () => {
  it.each([
    [0, '#9333EA'],
    [1, '#9F1239'],
    [2, '#F472B6'],
    [3, '#FBBF24'],
    [4, '#6B21A8'],
    [5, '#9333EA'],
  ])('row %i is %s', (index, colour) => {
    expect(endingRowColor(index)).toBe(colour);
  });
});

describe('endingButtonLook', () => {
  const row = '#9F1239';
  it.each([
    ['open', { chosen: false, judged: false }, { fill: 'var(--book-surface)', border: row, text: 'var(--book-ink)', opacity: 1 }],
    ['judged, chosen', { chosen: true, judged: true }, { fill: '#16A34A', border: '#15803D', text: '#FFFFFF', opacity: 1 }],
    ['judged, not chosen', { chosen: false, judged: true }, { fill: 'var(--book-surface)', border: row, text: 'var(--book-ink)', opacity: 0.6 }],
  ])('%s', (_name, state, look) => {
    expect(endingButtonLook({ ...state, rowColor: row })).toEqual(look);
  });
});

describe('readEndingContent', () => {
  it('gives an empty option list for a record without one', () => {
    expect(readEndingContent({ anyCorrect: true })).toMatchObject({ anyCorrect: true, options: [] });
  });
});
