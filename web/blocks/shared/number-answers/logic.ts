// Rules shared by the number line, hundreds chart and multiplication table:
// how a number is written as an answer and how a typed answer is judged.
import { nonEmptyText } from '../fields';
export { nonEmptyText as optionalText } from '../fields';

export type Verdict = 'none' | 'right' | 'wrong';

export interface FieldState {
  text: string;
  verdict: Verdict;
}

export const EMPTY_FIELD: FieldState = { text: '', verdict: 'none' };

/**
 * A number's shortest decimal form: 12, 2.5, -3; never an exponent, no
 * thousands separators. Minus zero is written 0.
 */
export function decimalText(n: number): string {
  if (!Number.isFinite(n)) return String(n);
  const shortest = String(n);
  const e = shortest.indexOf('e');
  if (e < 0) return shortest;
  // Tiny and huge numbers come back as 1.5e-7 or 1e+21: spell out the digits.
  const negative = shortest.startsWith('-');
  const mantissa = shortest.slice(negative ? 1 : 0, e);
  const exponent = Number(shortest.slice(e + 1));
  const [whole, fraction = ''] = mantissa.split('.');
  const digits = whole + fraction;
  const point = whole.length + exponent;
  let text: string;
  if (point <= 0) text = `0.${'0'.repeat(-point)}${digits}`;
  else if (point >= digits.length) text = digits + '0'.repeat(point - digits.length);
  else text = `${digits.slice(0, point)}.${digits.slice(point)}`;
  return negative ? `-${text}` : text;
}

/** How many digits a number has after its decimal point. */
export function fractionDigits(n: number): number {
  const text = decimalText(n);
  const point = text.indexOf('.');
  return point < 0 ? 0 : text.length - point - 1;
}

/**
 * Rounds away the binary noise of a sum or product of decimals (0.1 + 0.2
 * gives 0.3, not 0.30000000000000004), so that the value's written form is
 * the one a child would type.
 */
export function roundTo(value: number, digits: number): number {
  if (!Number.isFinite(value)) return value;
  return Number(value.toFixed(Math.min(digits, 100)));
}

/** Surrounding whitespace aside, the typed text must be the expected text exactly. */
export function judgeAnswer(text: string, expected: string): 'right' | 'wrong' {
  return text.trim() === expected ? 'right' : 'wrong';
}

/** A field after one change of its text. */
export function changedField(text: string, expected: string): FieldState {
  return { text, verdict: judgeAnswer(text, expected) };
}

/** Whether every key has a right verdict; an empty list is complete at once. */
export function allRight(fields: Readonly<Record<string, FieldState>>, keys: readonly string[]): boolean {
  return keys.every((key) => fields[key]?.verdict === 'right');
}

export const isFiniteNumber = (value: unknown): value is number => typeof value === 'number' && Number.isFinite(value);

/** Fields every one of the three blocks reads. */
export interface CommonFields {
  caption?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readCommonFields(block: Record<string, unknown>, defaultSuccess: string): CommonFields {
  return {
    caption: nonEmptyText(block.caption),
    successMessage: nonEmptyText(block.successMessage) ?? defaultSuccess,
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}
