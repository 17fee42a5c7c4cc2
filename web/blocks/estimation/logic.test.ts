// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  canCheck, DEFAULT_ESTIMATION_SUCCESS, EMPTY_ANSWERS, expectedRange, judgeEstimation, readEstimation,
  type EstimationAnswers,
} from './logic';

const record = (fields: Record<string, unknown>) => readEstimation({ type: 'estimation', ...fields });

describe('readEstimation', () => {
  it('fills the defaults', () => {
    expect(record({ realCount: 47 })).toEqual({
      caption: undefined,
      imageSrc: undefined,
      imageAlt: undefined,
      realCount: 47,
      countTolerance: 0,
      rangeStart: 0,
      rangeEnd: 100,
      rangeStep: 10,
      successMessage: DEFAULT_ESTIMATION_SUCCESS,
      successMessageAudioSrc: undefined,
    });
  });

  it('a missing or foreign count reads as no number at all', () => {
    expect(record({}).realCount).toBeNaN();
    expect(record({ realCount: '47' }).realCount).toBeNaN();
  });
});

describe('expectedRange', () => {
  it.each([
    ['47 on the default scale', { realCount: 47 }, { lower: 40, upper: 50, nearer: 50 }],
    ['45: a tie goes to the lower mark', { realCount: 45 }, { lower: 40, upper: 50, nearer: 40 }],
    ['50 sits on a mark', { realCount: 50 }, { lower: 50, upper: 50, nearer: 50 }],
    ['0 sits on the first mark', { realCount: 0 }, { lower: 0, upper: 0, nearer: 0 }],
    ['93 on 0..95 by 10: no mark reaches it', { realCount: 93, rangeEnd: 95 }, { lower: 90, upper: 95, nearer: 95 }],
    ['120 beyond the default scale', { realCount: 120 }, { lower: 100, upper: 100, nearer: 100 }],
    ['-5 below the first mark', { realCount: -5 }, { lower: 0, upper: 0, nearer: 0 }],
    ['23 on 5..50 by 5', { realCount: 23, rangeStart: 5, rangeEnd: 50, rangeStep: 5 }, { lower: 20, upper: 25, nearer: 25 }],
    ['0.3 on 0..1 by 0.1', { realCount: 0.35, rangeEnd: 1, rangeStep: 0.1 }, { lower: 0.30000000000000004, upper: 0.4, nearer: 0.30000000000000004 }],
    ['a huge scale is not listed', { realCount: 123456789, rangeEnd: 1e12, rangeStep: 1000 }, { lower: 123456000, upper: 123457000, nearer: 123457000 }],
    ['a step of 0 keeps the first mark only', { realCount: 47, rangeStep: 0 }, { lower: 0, upper: 100, nearer: 0 }],
    ['a negative step likewise', { realCount: 47, rangeStep: -10 }, { lower: 0, upper: 100, nearer: 0 }],
    ['an end before the start holds no mark', { realCount: 47, rangeStart: 100, rangeEnd: 0 }, { lower: 100, upper: 0, nearer: 0 }],
  ])('%s', (_, fields, expected) => {
    expect(expectedRange(record(fields))).toEqual(expected);
  });
});

const answers = (count: string, lower: string, upper: string, nearer: string, estimate = ''): EstimationAnswers => ({
  estimate, count, lower, upper, nearer,
});

describe('judgeEstimation', () => {
  const r47 = record({ realCount: 47 });
  it.each([
    ['all right', answers('47', '40', '50', '50'), true],
    ['range in either order', answers('47', '50', '40', '50'), true],
    ['blanks around the numbers', answers(' 47 ', '40 ', ' 50', '50\t'), true],
    ['the estimate is never judged', answers('47', '40', '50', '50', 'muchas'), true],
    ['count off by one', answers('46', '40', '50', '50'), false],
    ['count with a comma', answers('47,0', '40', '50', '50'), false],
    ['range of the wrong decade', answers('47', '30', '40', '50'), false],
    ['range with one side repeated', answers('47', '40', '40', '50'), false],
    ['nearer the far mark', answers('47', '40', '50', '40'), false],
    ['nearer not a number', answers('47', '40', '50', 'cincuenta'), false],
  ])('%s', (_, typed, right) => {
    expect(judgeEstimation(r47, typed)).toBe(right);
  });

  it.each([
    ['44', false], ['45', true], ['47', true], ['49', true], ['50', false],
  ])('tolerance 2 around 47: count %s is %s', (count, right) => {
    expect(judgeEstimation(record({ realCount: 47, countTolerance: 2 }), answers(count, '40', '50', '50'))).toBe(right);
  });

  it('a count on a mark needs that mark in both range fields', () => {
    const r50 = record({ realCount: 50 });
    expect(judgeEstimation(r50, answers('50', '50', '50', '50'))).toBe(true);
    expect(judgeEstimation(r50, answers('50', '40', '50', '50'))).toBe(false);
  });

  it('a record without a count can never be solved', () => {
    expect(judgeEstimation(record({}), answers('0', '0', '0', '0'))).toBe(false);
  });
});

describe('canCheck', () => {
  it.each([
    ['all empty', EMPTY_ANSWERS, false],
    ['estimate empty, the four others filled', answers('1', '2', '3', '4'), true],
    ['count blank', answers('  ', '2', '3', '4'), false],
    ['lower empty', answers('1', '', '3', '4'), false],
    ['upper empty', answers('1', '2', '', '4'), false],
    ['nearer empty', answers('1', '2', '3', ''), false],
    ['text that is no number still counts as filled', answers('x', 'y', 'z', 'w'), true],
  ])('%s: %s', (_, typed, enabled) => {
    expect(canCheck(typed)).toBe(enabled);
  });
});
