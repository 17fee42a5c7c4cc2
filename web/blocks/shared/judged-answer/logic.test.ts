// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../math-frame/logic';
import { allAskedRight, changeTypedAnswer, judgeTypedAnswer } from './logic';

describe('judging a typed answer at each change', () => {
  it.each([
    ['3', 3, 'right'],
    [' 3 ', 3, 'right'],
    ['3.0', 3, 'right'],
    ['+3', 3, 'right'],
    ['3,0', 3, 'wrong'],
    ['1', 12, 'wrong'],
    ['tres', 3, 'wrong'],
    ['', 0, 'none'],
    ['   ', 3, 'none'],
    ['0', 0, 'right'],
  ] as const)('%j for %s: %s', (text, expected, verdict) => {
    expect(judgeTypedAnswer(text, expected)).toBe(verdict);
  });

  it.each([
    ['12', { field: { text: '12', verdict: 'right' }, clip: FEEDBACK_WELL_DONE }],
    ['1', { field: { text: '1', verdict: 'wrong' }, clip: FEEDBACK_TRY_AGAIN }],
    [' ', { field: { text: ' ', verdict: 'none' }, clip: null }],
  ])('%j for 12 gives %j', (text, step) => {
    expect(changeTypedAnswer(text, 12)).toEqual(step);
  });

  it('all asked right needs at least one question', () => {
    const right = { text: '1', verdict: 'right' as const };
    expect(allAskedRight({}, [])).toBe(false);
    expect(allAskedRight({ a: right }, ['a'])).toBe(true);
    expect(allAskedRight({ a: right, b: { text: '2', verdict: 'wrong' } }, ['a', 'b'])).toBe(false);
    expect(allAskedRight({ a: right }, ['a', 'b'])).toBe(false);
  });
});
