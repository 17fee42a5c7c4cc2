// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  barPart, canCheck, checkAnswer, divisionLines, liquidHeight, readFractionVisual, readRepresentation, sectorPath,
  DEFAULT_FRACTION_SUCCESS,
} from './logic';

describe('reading a record', () => {
  it('fills the defaults', () => {
    expect(readFractionVisual({ type: 'fraction-visual', parts: 4, shaded: 3 })).toEqual({
      parts: 4,
      shaded: 3,
      representation: null,
      caption: undefined,
      question: undefined,
      expectedAnswer: undefined,
      successMessage: DEFAULT_FRACTION_SUCCESS,
      successMessageAudioSrc: undefined,
    });
  });

  it.each([
    ['rect', 'rect'],
    ['circle', 'circle'],
    ['pie', 'circle'],
    ['bottle', 'bottle'],
    ['Rect', null],
    ['square', null],
    [undefined, null],
  ])('representation %j draws %j', (value, drawn) => {
    expect(readRepresentation(value)).toBe(drawn);
  });

  it.each([
    [{ shaded: 0 }],
    [{ parts: 0, shaded: 0 }],
    [{ parts: 2.5, shaded: 1 }],
    [{ parts: 4, shaded: 5 }],
    [{ parts: 4, shaded: -1 }],
    [{ parts: '4', shaded: 1 }],
  ])('%j cannot be drawn', (fields) => {
    expect(readFractionVisual({ type: 'fraction-visual', ...fields })).toBeNull();
  });
});

describe('checking the answer', () => {
  it.each([
    ['3/4', ' 3/4 ', 'correct'],
    ['TRES CUARTOS', 'tres cuartos', 'correct'],
    ['trés cuartos', 'tres cuartos', 'incorrect'],
    ['1 / 4', '1/4', 'incorrect'],
    ['un cuarto', '1/4', 'incorrect'],
  ] as const)('%j for %j is %s', (answer, expected, verdict) => {
    expect(checkAnswer(answer, expected)).toEqual({ verdict, clip: verdict === 'correct' ? 'right' : 'wrong' });
  });

  it('without an expected answer any answer is correct, with no clip', () => {
    expect(checkAnswer('lo que sea', undefined)).toEqual({ verdict: 'correct', clip: null });
    expect(checkAnswer('lo que sea', '')).toEqual({ verdict: 'correct', clip: null });
  });

  it.each([
    ['', 'idle', false],
    ['  ', 'incorrect', false],
    ['1/2', 'idle', true],
    ['1/2', 'incorrect', true],
    ['1/2', 'correct', false],
  ] as const)('answer %j while %s: can check %s', (answer, verdict, enabled) => {
    expect(canCheck(answer, verdict)).toBe(enabled);
  });
});

describe('drawings', () => {
  it('bar parts run left to right in equal widths', () => {
    expect([0, 1, 2].map((k) => barPart(k, 3))).toEqual([{ x: 0, width: 80 }, { x: 80, width: 80 }, { x: 160, width: 80 }]);
  });

  it('a circle of 2 parts is two half discs, the right one first', () => {
    expect(sectorPath(0, 2)).toBe('M80 80 L80 4 A76 76 0 0 1 80 156 Z');
    expect(sectorPath(1, 2)).toBe('M80 80 L80 156 A76 76 0 0 1 80 4 Z');
  });

  it('a circle of 4 parts starts at twelve o\'clock and turns clockwise', () => {
    expect(sectorPath(0, 4)).toBe('M80 80 L80 4 A76 76 0 0 1 156 80 Z');
    expect(sectorPath(3, 4)).toBe('M80 80 L4 80 A76 76 0 0 1 80 4 Z');
  });

  it('a sector wider than half the circle takes the larger arc', () => {
    expect(sectorPath(0, 1)).toContain('A76 76 0 1 1');
  });

  it.each([
    [0, 4, 0],
    [1, 4, 40],
    [4, 4, 160],
    [1, 3, 53.3333],
  ])('%i of %i parts fills %s px of the body', (shaded, parts, h) => {
    expect(liquidHeight(shaded, parts)).toBe(h);
  });

  it('the body is divided by parts − 1 lines', () => {
    expect(divisionLines(4)).toEqual([80, 120, 160]);
    expect(divisionLines(1)).toEqual([]);
  });
});
