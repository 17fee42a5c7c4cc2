// The calculator chain: rows that start from a number and step up or down by
// one, ten, one hundred or one thousand; the child types each result.
import type { ContentBlock } from '../../data/document-types';
import { feedbackClip, numberOr, optionalText, readFrameFields, readTypedNumber } from '../shared/math-frame/logic';
import { fractionDigits, roundTo, type Verdict } from '../shared/number-answers/logic';

export const DEFAULT_CHAIN_SUCCESS = '¡Excelente! Completaste todas las operaciones.';

const STEP_AMOUNTS: ReadonlyMap<string, number> = new Map([
  ['+1', 1], ['-1', -1],
  ['+10', 10], ['-10', -10],
  ['+100', 100], ['-100', -100],
  ['+1000', 1000], ['-1000', -1000],
]);

/** The number after one step, or null for a text that is not one of the eight steps. */
export function applyChainStep(value: number, step: string): number | null {
  const amount = STEP_AMOUNTS.get(step);
  if (amount === undefined) return null;
  // Steps are whole, so the result has no more decimals than the value;
  // rounding to those keeps 0.1 + 1 from carrying binary noise.
  return roundTo(value + amount, fractionDigits(value));
}

export interface ChainRow {
  /** null when the record has no number: then no step of the row can be right. */
  start: number | null;
  ops: string[];
}

export interface CalculatorChainRecord {
  caption?: string;
  showCalculatorIcon: boolean;
  rows: ChainRow[];
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readCalculatorChain(block: ContentBlock): CalculatorChainRecord {
  const frame = readFrameFields(block);
  const rows = Array.isArray(block.rows) ? block.rows : [];
  return {
    caption: optionalText(block.caption),
    showCalculatorIcon: block.showCalculatorIcon === true,
    rows: rows.map((row): ChainRow => {
      const record = typeof row === 'object' && row !== null ? (row as Record<string, unknown>) : {};
      return {
        start: numberOr(record.start, null),
        // A step that is not text keeps its place and can never be right.
        ops: Array.isArray(record.ops) ? record.ops.map((op) => (typeof op === 'string' ? op : '')) : [],
      };
    }),
    successMessage: frame.successMessage ?? DEFAULT_CHAIN_SUCCESS,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

/**
 * Each step's expected result, from the start alone; after a step with no
 * result the rest of the row has none either.
 */
export function expectedResults(row: ChainRow): (number | null)[] {
  let value = row.start;
  return row.ops.map((op) => {
    value = value === null ? null : applyChainStep(value, op);
    return value;
  });
}

/** A chain field's number: blank reads as 0, text that is not a number as null. */
export function readChainField(text: string): number | null {
  return text.trim() === '' ? 0 : readTypedNumber(text);
}

export function judgeChainField(text: string, expected: number | null): 'right' | 'wrong' {
  const value = readChainField(text);
  return value !== null && expected !== null && value === expected ? 'right' : 'wrong';
}

export interface ChainField {
  text: string;
  verdict: Verdict;
}

export const fieldKey = (row: number, step: number): string => `${row}:${step}`;

/** One change of a field's text: its new state and the clip to play at once. */
export function changeChainField(text: string, expected: number | null): { field: ChainField; clip: string } {
  const verdict = judgeChainField(text, expected);
  return { field: { text, verdict }, clip: feedbackClip(verdict === 'right') };
}

export const stepCount = (rows: readonly ChainRow[]): number => rows.reduce((n, row) => n + row.ops.length, 0);

/** Solved when every step of every row is right; a chain with no steps is solved at once. */
export function chainSolved(rows: readonly ChainRow[], fields: Readonly<Record<string, ChainField>>): boolean {
  const right = Object.values(fields).filter((f) => f.verdict === 'right').length;
  return right === stepCount(rows);
}
