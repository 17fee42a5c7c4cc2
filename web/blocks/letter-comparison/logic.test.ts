// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { isTarget, letterHintShown, parseLetterSegments, targetKeys, targetSet, wordRuns } from './logic';

describe('parseLetterSegments', () => {
  it.each([
    ['La {{casa}} es {{roja}}.', [
      { text: 'La ', marked: false },
      { text: 'casa', marked: true },
      { text: ' es ', marked: false },
      { text: 'roja', marked: true },
      { text: '.', marked: false },
    ]],
    ['{{Hola}}', [{ text: 'Hola', marked: true }]],
    ['sin {{cierre', [{ text: 'sin {{cierre', marked: false }]],
    ['vacío {{}} aquí', [{ text: 'vacío {{}} aquí', marked: false }]],
    ['', []],
  ])('%j', (text, segments) => {
    expect(parseLetterSegments(text)).toEqual(segments);
  });
});

describe('targets', () => {
  const targets = targetSet(['b', 'V', 'ñ', 'ch', 3]);
  it.each([
    ['b', true],
    ['B', true],
    ['v', true],
    ['ñ', true],
    ['Ñ', true],
    ['n', false],
    ['c', false],
    ['á', false],
  ])('%s → %s', (char, target) => {
    expect(isTarget(char, targets)).toBe(target);
  });

  it('a target a does not find á', () => {
    expect(isTarget('á', targetSet(['a']))).toBe(false);
  });

  it('counts every occurrence inside marked parts only, never non-letters', () => {
    const segments = parseLetterSegments('bebe {{Bebé, b1 b}} bar');
    expect(targetKeys(segments, targetSet(['b']))).toEqual(['1:0', '1:2', '1:6', '1:9']);
  });
});

describe('hint', () => {
  it.each([
    ['Mira la b', 2, false, true],
    ['Mira la b', 1, false, false],
    ['Mira la b', 4, true, false],
    ['', 3, false, false],
  ])('%j with %i wrong taps, complete %s → %s', (hint, taps, complete, shown) => {
    expect(letterHintShown(hint, taps, complete)).toBe(shown);
  });
});

describe('wordRuns', () => {
  it.each([
    ['biberón.', [{ chars: Array.from('biberón.'), at: 0 }]],
    ['bebé y bú', [
      { chars: Array.from('bebé'), at: 0 },
      { chars: [' '], at: 4 },
      { chars: ['y'], at: 5 },
      { chars: [' '], at: 6 },
      { chars: Array.from('bú'), at: 7 },
    ]],
    ['', []],
  ])('%j: runs keep the positions of the letters they hold', (text, runs) => {
    expect(wordRuns(text)).toEqual(runs);
    expect(wordRuns(text).flatMap((r) => r.chars).join('')).toBe(text);
  });
});
