// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { splitRedMarks } from '../../shared/widgets/inline-marks';
import { isTarget, letterHintShown, targetKeys, targetSet, wordRuns } from './logic';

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
    const segments = splitRedMarks('bebe {{Bebé, b1 b}} bar');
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
  const piece = (segment: number, at: number, text: string, marked: boolean) => ({ segment, at, chars: Array.from(text), marked });
  it.each([
    ['biberón.', [{ space: false, pieces: [piece(0, 0, 'biberón.', false)] }]],
    ['{{bebé y bú}}', [
      { space: false, pieces: [piece(0, 0, 'bebé', true)] },
      { space: true, pieces: [piece(0, 4, ' ', true)] },
      { space: false, pieces: [piece(0, 5, 'y', true)] },
      { space: true, pieces: [piece(0, 6, ' ', true)] },
      { space: false, pieces: [piece(0, 7, 'bú', true)] },
    ]],
    // A word split between plain and marked parts stays one run.
    ['la ca{{sa}} y {{bo}}ca', [
      { space: false, pieces: [piece(0, 0, 'la', false)] },
      { space: true, pieces: [piece(0, 2, ' ', false)] },
      { space: false, pieces: [piece(0, 3, 'ca', false), piece(1, 0, 'sa', true)] },
      { space: true, pieces: [piece(2, 0, ' ', false)] },
      { space: false, pieces: [piece(2, 1, 'y', false)] },
      { space: true, pieces: [piece(2, 2, ' ', false)] },
      { space: false, pieces: [piece(3, 0, 'bo', true), piece(4, 0, 'ca', false)] },
    ]],
    ['{{a }}{{ b}}', [
      { space: false, pieces: [piece(0, 0, 'a', true)] },
      { space: true, pieces: [piece(0, 1, ' ', true), piece(1, 0, ' ', true)] },
      { space: false, pieces: [piece(1, 1, 'b', true)] },
    ]],
    ['', []],
  ])('%j: runs keep the parts and positions of the letters they hold', (text, runs) => {
    const segments = splitRedMarks(text);
    expect(wordRuns(segments)).toEqual(runs);
    expect(wordRuns(segments).flatMap((r) => r.pieces.flatMap((p) => p.chars)).join('')).toBe(segments.map((s) => s.text).join(''));
  });
});
