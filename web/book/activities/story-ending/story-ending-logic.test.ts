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
    [0, 'var(--color-book-purple-600)'],
    [1, 'var(--color-book-rose-800)'],
    [2, 'var(--color-book-pink-400)'],
    [3, 'var(--color-book-amber-400)'],
    [4, 'var(--color-book-purple-800)'],
    [5, 'var(--color-book-purple-600)'],
  ])('row %i is %s', (index, colour) => {
    expect(endingRowColor(index)).toBe(colour);
  });
});

describe('endingButtonLook', () => {
  const row = 'var(--color-book-rose-800)';
  it.each([
    ['open', { chosen: false, judged: false }, { fill: 'var(--color-book-surface)', border: row, text: 'var(--color-book-ink)', edge: 'solid' }],
    ['judged, chosen', { chosen: true, judged: true }, { fill: 'var(--color-book-green-700)', border: 'var(--color-book-green-800)', text: 'var(--color-book-on-deep)', edge: 'solid' }],
    ['judged, not chosen', { chosen: false, judged: true }, { fill: 'var(--color-book-surface-soft)', border: 'var(--color-book-ink-muted)', text: 'var(--color-book-ink-muted)', edge: 'dashed' }],
  ])('%s', (_name, state, look) => {
    expect(endingButtonLook({ ...state, rowColor: row })).toEqual(look);
  });
});

describe('readEndingContent', () => {
  it('gives an empty option list for a record without one', () => {
    expect(readEndingContent({ anyCorrect: true })).toMatchObject({ anyCorrect: true, options: [] });
  });
});
