// The broken calculator: its keypad, our own reader for the expressions that
// keypad can type (no script evaluation of content), and the key rules.
import type { ContentBlock } from '../../data/document-types';
import { feedbackClip, numberOr, optionalText, readFrameFields } from '../shared/math-frame/logic';

/** The keypad, four rows of four, row by row. */
export const BROKEN_CALCULATOR_KEYS = [
  '7', '8', '9', '÷',
  '4', '5', '6', '×',
  '1', '2', '3', '-',
  '0', '.', '=', '+',
] as const;

export type CalculatorKey = (typeof BROKEN_CALCULATOR_KEYS)[number];

const OPERATOR_KEYS: ReadonlySet<string> = new Set(['+', '-', '×', '÷', '=']);
export const isOperatorKey = (key: string): boolean => OPERATOR_KEYS.has(key);

/** Accepted distance between the expression's value and the target. */
export const TARGET_TOLERANCE = 0.001;

export interface BrokenCalculatorRecord {
  caption?: string;
  /** NaN when the record has none: then nothing reaches it. */
  target: number;
  disabledKeys: string[];
  hint?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

/** Numbers as the child reads them: a point before the decimals. */
export const formatNumber = (value: number): string => (Number.isFinite(value) ? String(value) : '');

export function readBrokenCalculator(block: ContentBlock): BrokenCalculatorRecord {
  const frame = readFrameFields(block);
  const target = numberOr(block.target, Number.NaN);
  return {
    caption: optionalText(block.caption),
    target,
    disabledKeys: Array.isArray(block.disabledKeys)
      ? block.disabledKeys.filter((key): key is string => typeof key === 'string')
      : [],
    hint: optionalText(block.hint),
    successMessage:
      frame.successMessage ?? `¡Excelente! Lograste ${formatNumber(target)} sin usar las teclas bloqueadas.`,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

export type Evaluation =
  | { ok: true; value: number }
  | { ok: false; reason: 'malformed' | 'division-by-zero' };

const MALFORMED: Evaluation = { ok: false, reason: 'malformed' };
const isDigit = (c: string | undefined): boolean => c !== undefined && c >= '0' && c <= '9';

/**
 * Reads an expression of the keypad's labels: an optional run of signs and a
 * number, then groups of an operator, an optional run of signs and a number.
 * "×" and "÷" bind tighter than "+" and "-"; equal ranks go left to right.
 * Two "×" in a row are malformed, like every "×" or "÷" that follows another
 * operator.
 */
export function evaluateExpression(text: string): Evaluation {
  const chars = Array.from(text);
  let at = 0;

  // A signed number; `before` is the operator just read, so "5+-3" is a sign
  // while "5++3" puts two "+" side by side.
  const signedNumber = (before: string): number | null => {
    let previous = before;
    let negative = false;
    while (chars[at] === '+' || chars[at] === '-') {
      if (chars[at] === previous) return null;
      previous = chars[at];
      if (previous === '-') negative = !negative;
      at++;
    }
    const start = at;
    let digits = 0;
    let wholeDigits = 0;
    let points = 0;
    while (isDigit(chars[at]) || chars[at] === '.') {
      if (chars[at] === '.') {
        if (++points > 1) return null;
      } else {
        digits++;
        if (points === 0) wholeDigits++;
      }
      at++;
    }
    if (digits === 0) return null;
    // "0", "0.5" and "10" are fine; "05" and "00" are not.
    if (wholeDigits >= 2 && chars[start] === '0') return null;
    const value = Number(chars.slice(start, at).join(''));
    return negative ? -value : value;
  };

  const first = signedNumber('');
  if (first === null) return MALFORMED;
  let sum = 0;
  let term = first;
  while (at < chars.length) {
    const operator = chars[at++];
    if (operator !== '+' && operator !== '-' && operator !== '×' && operator !== '÷') return MALFORMED;
    const operand = signedNumber(operator);
    if (operand === null) return MALFORMED;
    if (operator === '×') term *= operand;
    else if (operator === '÷') {
      if (operand === 0) return { ok: false, reason: 'division-by-zero' };
      term /= operand;
    } else {
      sum += term;
      term = operator === '-' ? -operand : operand;
    }
  }
  return { ok: true, value: sum + term };
}

export type Verdict = 'empty' | 'correct' | 'incorrect';

/** "=": nothing for an empty expression; else right within the tolerance. */
export function judgeExpression(expression: string, target: number): Verdict {
  if (expression === '') return 'empty';
  const result = evaluateExpression(expression);
  return result.ok && Math.abs(result.value - target) < TARGET_TOLERANCE ? 'correct' : 'incorrect';
}

export type CalculatorStatus = 'idle' | 'correct' | 'incorrect';

export interface CalculatorState {
  expression: string;
  status: CalculatorStatus;
}

export const CALCULATOR_START: CalculatorState = { expression: '', status: 'idle' };

export const isBrokenKey = (key: string, disabledKeys: readonly string[]): boolean => disabledKeys.includes(key);

export const keyDisabled = (key: string, disabledKeys: readonly string[], status: CalculatorStatus): boolean =>
  status === 'correct' || isBrokenKey(key, disabledKeys);

/** One key press: the next state and the clip it plays, if any. */
export function pressKey(
  state: CalculatorState,
  key: string,
  record: Pick<BrokenCalculatorRecord, 'target' | 'disabledKeys'>,
): { state: CalculatorState; clip: string | null } {
  if (keyDisabled(key, record.disabledKeys, state.status)) return { state, clip: null };
  if (key !== '=') return { state: { expression: state.expression + key, status: 'idle' }, clip: null };
  const verdict = judgeExpression(state.expression, record.target);
  if (verdict === 'empty') return { state, clip: null };
  return { state: { ...state, status: verdict }, clip: feedbackClip(verdict === 'correct') };
}
