// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import {
  applyChainStep, chainSolved, changeChainField, DEFAULT_CHAIN_SUCCESS, expectedResults, judgeChainField,
  readCalculatorChain, readChainField,
} from './logic';

describe('applyChainStep', () => {
  it.each([
    [58, '+1', 59], [58, '-1', 57], [58, '+10', 68], [58, '-10', 48],
    [58, '+100', 158], [58, '-100', -42], [58, '+1000', 1058], [58, '-1000', -942],
    [0.1, '+1', 1.1], [0.3, '-1', -0.7], [2.25, '+1000', 1002.25],
  ])('%s %s gives %s', (value, step, result) => {
    expect(applyChainStep(value, step)).toBe(result);
  });

  it.each(['+2', '−1', '+ 1', '1', '', '+01', 'x', '+1.0', '-10000', 'constructor'])('%j has no result', (step) => {
    expect(applyChainStep(5, step)).toBeNull();
  });
});

describe('expected results', () => {
  it.each([
    [58, ['+10', '+10', '-1'], [68, 78, 77]],
    [990, ['+10', '-1', '-100'], [1000, 999, 899]],
    [5, ['+1', '×2', '+1'], [6, null, null]],
    [null, ['+1'], [null]],
    [7, [], []],
  ])('start %s with %j expects %j', (start, ops, expected) => {
    expect(expectedResults({ start, ops })).toEqual(expected);
  });
});

describe('reading and judging a field', () => {
  it.each([
    ['1000', 1000], [' 1000 ', 1000], ['+5', 5], ['-42', -42], ['1.5', 1.5], ['.5', 0.5], ['5.', 5],
    ['', 0], ['   ', 0],
    ['1,000', null], ['1000a', null], ['1.2.3', null], ['1 000', null], ['−3', null],
  ])('%j reads %s', (text, value) => {
    expect(readChainField(text)).toBe(value);
  });

  it.each([
    ['1000', 1000, 'right'],
    ['1,000', 1000, 'wrong'],
    ['10', 100, 'wrong'],
    ['', 0, 'right'],
    ['', 5, 'wrong'],
    ['0', null, 'wrong'],
    ['', null, 'wrong'],
  ] as const)('%j for %s is %s', (text, expected, verdict) => {
    expect(judgeChainField(text, expected)).toBe(verdict);
  });

  it('a change gives the new field and the clip of its verdict', () => {
    expect(changeChainField('68', 68)).toEqual({ field: { text: '68', verdict: 'right' }, clip: FEEDBACK_WELL_DONE });
    expect(changeChainField('6', 68)).toEqual({ field: { text: '6', verdict: 'wrong' }, clip: FEEDBACK_TRY_AGAIN });
  });
});

describe('the record', () => {
  it('reads the fields with their defaults, ignoring the wrong kinds', () => {
    expect(readCalculatorChain({ type: 'calculator-chain' })).toEqual({
      caption: undefined,
      showCalculatorIcon: false,
      rows: [],
      successMessage: DEFAULT_CHAIN_SUCCESS,
      successMessageAudioSrc: undefined,
    });
    const record = readCalculatorChain({
      type: 'calculator-chain',
      caption: 'Calcula',
      showCalculatorIcon: true,
      rows: [{ start: 3, ops: ['+1', 7] }, { start: '3', ops: '+1' }, null],
      successMessage: 'Bien',
      successMessageAudioSrc: '/ok.mp3',
    });
    expect(record).toEqual({
      caption: 'Calcula',
      showCalculatorIcon: true,
      rows: [{ start: 3, ops: ['+1', ''] }, { start: null, ops: [] }, { start: null, ops: [] }],
      successMessage: 'Bien',
      successMessageAudioSrc: '/ok.mp3',
    });
  });

  it('is solved when the right fields number the steps; with no steps at once', () => {
    const rows = [{ start: 1, ops: ['+1', '+1'] }, { start: 2, ops: [] }];
    const right = { text: '2', verdict: 'right' as const };
    expect(chainSolved([], {})).toBe(true);
    expect(chainSolved([{ start: 1, ops: [] }], {})).toBe(true);
    expect(chainSolved(rows, { '0:0': right })).toBe(false);
    expect(chainSolved(rows, { '0:0': right, '0:1': { text: '4', verdict: 'wrong' } })).toBe(false);
    expect(chainSolved(rows, { '0:0': right, '0:1': { text: '3', verdict: 'right' } })).toBe(true);
  });
});
