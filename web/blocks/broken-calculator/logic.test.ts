// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/math-frame/logic';
import {
  BROKEN_CALCULATOR_KEYS, CALCULATOR_START, evaluateExpression, isOperatorKey, judgeExpression, keyDisabled, pressKey,
  readBrokenCalculator, type CalculatorState,
} from './logic';

describe('evaluateExpression', () => {
  it.each([
    // precedence and order
    ['3×4', 12],
    ['6+6', 12],
    ['2+3×4', 14],
    ['2×3+4', 10],
    ['10-2-3', 5],
    ['8÷4÷2', 1],
    ['8÷4×2', 4],
    ['1+8÷4-3×2', -3],
    ['7-3×2+1', 2],
    // numbers and decimals with a point
    ['0', 0],
    ['10', 10],
    ['0.5', 0.5],
    ['.5', 0.5],
    ['5.', 5],
    ['0.', 0],
    ['2.5×4', 10],
    ['100.25', 100.25],
    // signs
    ['-5+8', 3],
    ['+5', 5],
    ['-+5', -5],
    ['5+-3', 2],
    ['5-+3', 2],
    ['5+-+3', 2],
    ['5+-+-+3', 8],
    ['6÷-2', -3],
    ['-6×-2', 12],
    ['-.5', -0.5],
  ])('%s = %d', (text, value) => {
    expect(evaluateExpression(text)).toEqual({ ok: true, value });
  });

  it('0.1+0.2 is within a hair of 0.3', () => {
    const result = evaluateExpression('0.1+0.2');
    expect(result.ok && Math.abs(result.value - 0.3)).toBeLessThan(1e-9);
  });

  it.each(['7÷0', '7÷0.0', '7÷-0', '0÷0', '1+2÷0×5', '5÷.0'])('%s divides by zero', (text) => {
    expect(evaluateExpression(text)).toEqual({ ok: false, reason: 'division-by-zero' });
  });

  it.each([
    ['', 'empty'],
    ['5+', 'operator at the end'],
    ['5×', 'times at the end'],
    ['-', 'a sign alone'],
    ['×5', 'times at the start'],
    ['÷5', 'divided-by at the start'],
    ['5++3', 'two plus side by side'],
    ['5--3', 'two minus side by side'],
    ['--5', 'two minus at the start'],
    ['++5', 'two plus at the start'],
    ['5×÷3', 'divided-by after an operator'],
    ['5+×3', 'times after an operator'],
    ['5-÷3', 'divided-by after minus'],
    ['2××3', 'two times in a row'],
    ['2×××3', 'three times in a row'],
    ['05', 'a leading zero'],
    ['00', 'two zeros'],
    ['3+007', 'leading zeros later on'],
    ['00.5', 'two zeros before the point'],
    ['.', 'a point alone'],
    ['1.2.3', 'two points'],
    ['5..', 'two points at the end'],
    ['5=', 'the equals label'],
    ['5 + 3', 'blanks'],
    ['5,5', 'a comma'],
    ['5*3', 'an asterisk'],
    ['5/3', 'a slash'],
    ['2^3', 'a caret'],
    ['(5)', 'brackets'],
    ['1e3', 'an exponent'],
    ['Math.max(1)', 'script text'],
  ])('%j is malformed (%s)', (text) => {
    expect(evaluateExpression(text)).toEqual({ ok: false, reason: 'malformed' });
  });
});

describe('judgeExpression', () => {
  it.each([
    ['', 12, 'empty'],
    ['3×4', 12, 'correct'],
    ['12.0009', 12, 'correct'],
    ['11.9991', 12, 'correct'],
    ['12.0011', 12, 'incorrect'],
    ['11.9989', 12, 'incorrect'],
    ['0.001', 0, 'incorrect'],
    ['0.0009', 0, 'correct'],
    ['0.1+0.2', 0.3, 'correct'],
    ['7÷0', 0, 'incorrect'],
    ['5+', 5, 'incorrect'],
    ['12', Number.NaN, 'incorrect'],
  ])('%j against %d: %s', (expression, target, verdict) => {
    expect(judgeExpression(expression, target)).toBe(verdict);
  });
});

describe('the keypad', () => {
  it('has sixteen keys row by row, with five operator keys', () => {
    expect(BROKEN_CALCULATOR_KEYS.join(' ')).toBe('7 8 9 ÷ 4 5 6 × 1 2 3 - 0 . = +');
    expect(BROKEN_CALCULATOR_KEYS.filter(isOperatorKey)).toEqual(['÷', '×', '-', '=', '+']);
  });

  it('a key is disabled when broken, and every key once correct', () => {
    expect(keyDisabled('1', ['1', '2'], 'idle')).toBe(true);
    expect(keyDisabled('3', ['1', '2'], 'incorrect')).toBe(false);
    expect(keyDisabled('3', ['1', '2'], 'correct')).toBe(true);
    expect(keyDisabled('x', ['x'], 'idle')).toBe(true);
  });
});

describe('pressKey', () => {
  const record = { target: 12, disabledKeys: ['1', '2'] };
  const press = (keys: string[], start: CalculatorState = CALCULATOR_START) => {
    let state = start;
    const clips: string[] = [];
    for (const key of keys) {
      const step = pressKey(state, key, record);
      state = step.state;
      if (step.clip) clips.push(step.clip);
    }
    return { state, clips };
  };

  it('keys append their labels; "=" judges without touching the expression', () => {
    expect(press(['3', '×', '4', '='])).toEqual({ state: { expression: '3×4', status: 'correct' }, clips: [FEEDBACK_WELL_DONE] });
    expect(press(['6', '+', '6', '='])).toEqual({ state: { expression: '6+6', status: 'correct' }, clips: [FEEDBACK_WELL_DONE] });
  });

  it('"=" on an empty expression changes nothing and plays nothing', () => {
    expect(press(['='])).toEqual({ state: CALCULATOR_START, clips: [] });
  });

  it('a wrong or malformed expression is incorrect; a further key returns to idle', () => {
    const wrong = press(['5', '+', '=']);
    expect(wrong).toEqual({ state: { expression: '5+', status: 'incorrect' }, clips: [FEEDBACK_TRY_AGAIN] });
    expect(press(['3'], wrong.state).state).toEqual({ expression: '5+3', status: 'idle' });
    expect(press(['3', '='], wrong.state).state.status).toBe('incorrect');
    expect(press(['=', '='], { expression: '7', status: 'idle' }).clips).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
  });

  it('broken keys do nothing; once correct no key does anything', () => {
    expect(press(['1', '2', '3'])).toEqual({ state: { expression: '3', status: 'idle' }, clips: [] });
    const solved = press(['3', '×', '4', '=']).state;
    expect(press(['5', '=', '+'], solved)).toEqual({ state: solved, clips: [] });
  });

  it('with "=" broken nothing is ever judged', () => {
    const step = pressKey({ expression: '3×4', status: 'idle' }, '=', { target: 12, disabledKeys: ['='] });
    expect(step).toEqual({ state: { expression: '3×4', status: 'idle' }, clip: null });
  });
});

describe('readBrokenCalculator', () => {
  it('reads the record; the default success text names the target', () => {
    expect(readBrokenCalculator({ type: 'broken-calculator', target: 0.5, disabledKeys: ['5', 7, '='], hint: '' })).toEqual({
      caption: undefined,
      target: 0.5,
      disabledKeys: ['5', '='],
      hint: undefined,
      successMessage: '¡Excelente! Lograste 0.5 sin usar las teclas bloqueadas.',
      successMessageAudioSrc: undefined,
    });
  });

  it('a record without keys or target blocks nothing and reaches nothing', () => {
    const record = readBrokenCalculator({ type: 'broken-calculator', disabledKeys: 'todas' });
    expect(record.disabledKeys).toEqual([]);
    expect(record.target).toBeNaN();
  });
});
