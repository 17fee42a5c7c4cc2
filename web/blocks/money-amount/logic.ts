import type { ContentBlock } from '../../data/document-types';
import { numberOr, optionalText, readFrameFields } from '../shared/math-frame/logic';

export const DEFAULT_MONEY_SUCCESS = '¡Excelente! Armaste el monto correcto.';
export const CURRENCY_SIGN = 'VL$';

export interface MoneyAmountRecord {
  prompt?: string;
  /** Only "change" shows the payment line; any other mode is judged as change. */
  showsChangeLine: boolean;
  paidWith?: number;
  itemPrice?: number;
  /** NaN when nothing can be built (compose without a target). */
  expected: number;
  denominations: number[];
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readMoneyAmount(block: ContentBlock): MoneyAmountRecord {
  const frame = readFrameFields(block);
  const paidWith = numberOr(block.paidWith, undefined);
  const itemPrice = numberOr(block.itemPrice, undefined);
  const expected = block.mode === 'compose'
    ? numberOr(block.target, Number.NaN)
    : exactDifference(paidWith ?? 0, itemPrice ?? 0);
  const denominations = Array.isArray(block.availableDenominations)
    ? block.availableDenominations.filter((d): d is number => typeof d === 'number' && Number.isFinite(d))
    : [];
  return {
    prompt: optionalText(block.prompt),
    showsChangeLine: block.mode === 'change',
    paidWith,
    itemPrice,
    expected,
    denominations,
    successMessage: frame.successMessage ?? DEFAULT_MONEY_SUCCESS,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

// Sums of amounts such as 0.1 + 0.2 are done in whole minor units (cents,
// or finer when an amount has more decimals) so they come out exact.

/** Decimal places of a number as it is written in the record. */
export function decimalPlaces(value: number): number {
  const [mantissa, exponent] = String(Math.abs(value)).split('e');
  const fraction = mantissa.split('.')[1] ?? '';
  return Math.max(0, fraction.length - Number(exponent ?? 0));
}

/** Minor units per unit: at least cents, enough for every amount given. */
export function minorScale(amounts: readonly number[]): number {
  const places = amounts.reduce((most, a) => Math.max(most, decimalPlaces(a)), 2);
  return 10 ** Math.min(places, 15);
}

const toMinor = (value: number, scale: number): number => Math.round(value * scale);

function exactDifference(a: number, b: number): number {
  const scale = minorScale([a, b]);
  return (toMinor(a, scale) - toMinor(b, scale)) / scale;
}

/** The amount the counts make; counts are per denomination, by position. */
export function moneyTotal(denominations: readonly number[], counts: readonly number[]): number {
  const scale = minorScale(denominations);
  const minor = denominations.reduce((sum, d, i) => sum + toMinor(d, scale) * (counts[i] ?? 0), 0);
  return minor / scale;
}

/** Exactly the expected amount, and more than nothing. */
export function totalMatches(total: number, expected: number): boolean {
  if (!Number.isFinite(expected) || total <= 0) return false;
  const scale = minorScale([total, expected]);
  return toMinor(total, scale) === toMinor(expected, scale);
}

/** "VL$" then the number in plain decimal form: no grouping, no fixed decimals. */
export function formatAmount(value: number): string {
  const plain = String(value).includes('e')
    ? value.toLocaleString('en-US', { useGrouping: false, maximumFractionDigits: 20 })
    : String(value);
  return `${CURRENCY_SIGN}${plain}`;
}

/** One count up or down; never below 0. */
export function stepCount(counts: readonly number[], index: number, delta: 1 | -1): number[] {
  return counts.map((c, i) => (i === index ? Math.max(0, c + delta) : c));
}
