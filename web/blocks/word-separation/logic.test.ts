// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { correctGapsOf, counterText, cutsAreRight, guideGap, hintShown, readWordSeparation, toggleCut } from './logic';

describe('correct gaps', () => {
  it.each([
    [['el', 'gato', 'come'], [2, 6]],
    [['uno'], []],
    [[], []],
    [['ñu', 'sí'], [2]],
  ])('%j gives %j', (words, gaps) => {
    expect([...correctGapsOf(words)]).toEqual(gaps);
  });
});

describe('judging cuts', () => {
  const correct = new Set([2, 6]);
  it.each([
    [[2, 6], true],
    [[6, 2], true],
    [[2], false],
    [[2, 6, 7], false],
    [[3, 6], false],
  ])('%j: %s', (cuts, right) => {
    expect(cutsAreRight(new Set(cuts), correct)).toBe(right);
  });

  it('a single word has nothing to cut, so any cut is wrong', () => {
    expect(cutsAreRight(new Set([1]), new Set())).toBe(false);
  });
});

describe('small rules', () => {
  it('toggles a cut', () => {
    expect([...toggleCut(new Set([2]), 3)]).toEqual([2, 3]);
    expect([...toggleCut(new Set([2]), 2)]).toEqual([]);
  });
  it.each([
    [0, 2, 'Necesitas 2 separadores'],
    [4, 2, '4 de 2 separadores'],
  ])('counter with %i cuts of %i', (cuts, needed, line) => {
    expect(counterText(cuts, needed)).toBe(line);
  });
  it.each([
    ['pista', 1, false, false],
    ['pista', 2, false, true],
    ['pista', 3, true, false],
    ['', 5, false, false],
  ])('hint %j after %i checks, solved %s: %s', (hint, checks, solved, shown) => {
    expect(hintShown(hint, checks, solved)).toBe(shown);
  });
  it('guide points at the lowest correct gap', () => {
    expect(guideGap(new Set([6, 2]))).toBe(2);
    expect(guideGap(new Set())).toBeNull();
  });
  it('reads the default success message and refuses a record without its fields', () => {
    expect(readWordSeparation({ type: 'word-separation', glued: 'elsol', correctWords: ['el', 'sol'] })?.successMessage).toBe(
      'Separaste correctamente: el sol.',
    );
    expect(readWordSeparation({ type: 'word-separation', glued: 'elsol' })).toBeNull();
  });
});
