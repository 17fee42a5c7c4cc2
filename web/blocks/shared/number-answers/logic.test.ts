// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { allRight, changedField, decimalText, fractionDigits, judgeAnswer, readCommonFields, roundTo } from './logic';

describe('decimal text', () => {
  it.each([
    [12, '12'],
    [2.5, '2.5'],
    [-3, '-3'],
    [-0, '0'],
    [2.50, '2.5'],
    [1234567, '1234567'],
    [1e21, '1000000000000000000000'],
    [-1.5e22, '-15000000000000000000000'],
    [1.5e-7, '0.00000015'],
    [-2e-7, '-0.0000002'],
    [0.1 + 0.2, '0.30000000000000004'],
  ])('%s is written %j', (n, text) => {
    expect(decimalText(n)).toBe(text);
  });

  it.each([
    [7, 0],
    [0.5, 1],
    [-0.25, 2],
    [1.5e-7, 8],
  ])('%s has %i digits after the point', (n, digits) => {
    expect(fractionDigits(n)).toBe(digits);
  });

  it('rounding takes the noise off sums of decimals', () => {
    expect(roundTo(0.1 + 0.2, 1)).toBe(0.3);
    expect(roundTo(0.7 + 0.1 + 0.1 + 0.1, 1)).toBe(1);
    expect(roundTo(12, 0)).toBe(12);
  });
});

describe('judging a typed answer', () => {
  it.each([
    ['12', '12', 'right'],
    [' 12\t', '12', 'right'],
    ['1', '12', 'wrong'],
    ['', '12', 'wrong'],
    ['   ', '12', 'wrong'],
    ['05', '5', 'wrong'],
    ['07', '07', 'right'],
    ['12.0', '12', 'wrong'],
    ['1 2', '12', 'wrong'],
    ['2,5', '2.5', 'wrong'],
    ['−3', '-3', 'wrong'],
  ] as const)('%j for %j is %s', (text, expected, verdict) => {
    expect(judgeAnswer(text, expected)).toBe(verdict);
    expect(changedField(text, expected)).toEqual({ text, verdict });
  });

  it('a list is complete when every key is right; an empty list at once', () => {
    const fields = { a: { text: '1', verdict: 'right' as const }, b: { text: 'x', verdict: 'wrong' as const } };
    expect(allRight(fields, [])).toBe(true);
    expect(allRight(fields, ['a'])).toBe(true);
    expect(allRight(fields, ['a', 'b'])).toBe(false);
    expect(allRight(fields, ['a', 'c'])).toBe(false);
  });
});

describe('common fields', () => {
  it.each([
    [{}, { caption: undefined, successMessage: 'Por defecto', successMessageAudioSrc: undefined }],
    [
      { caption: 'Completa', successMessage: 'Bien', successMessageAudioSrc: '/ok.mp3' },
      { caption: 'Completa', successMessage: 'Bien', successMessageAudioSrc: '/ok.mp3' },
    ],
    [{ caption: 3, successMessage: '', successMessageAudioSrc: '' }, { caption: undefined, successMessage: 'Por defecto', successMessageAudioSrc: undefined }],
  ])('%j', (block, fields) => {
    expect(readCommonFields(block, 'Por defecto')).toEqual(fields);
  });
});
