import type { ContentBlock } from '../../data/document-types';
import { decimalText, fractionDigits, isFiniteNumber, readCommonFields, roundTo, type CommonFields } from '../shared/number-answers/logic';

export const DEFAULT_TABLE_SUCCESS = '¡Excelente! Completaste la tabla.';

export interface MultiplicationTable extends CommonFields {
  rows: number[];
  cols: number[];
  /** Cell ids of the products to type. */
  blankKeys: string[];
  highlightKeys: Set<string>;
}

/** A cell's id: row factor, "-", column factor; a factor listed twice shares its cells. */
export const cellKey = (row: number, col: number): string => `${decimalText(row)}-${decimalText(col)}`;

/** row × column, without the binary noise of decimal factors (0.1 × 3 is 0.3). */
export const product = (row: number, col: number): number => roundTo(row * col, fractionDigits(row) + fractionDigits(col));

export const expectedProductText = (row: number, col: number): string => decimalText(product(row, col));

function pairKey(pair: unknown): string | null {
  if (!Array.isArray(pair) || pair.length !== 2 || !isFiniteNumber(pair[0]) || !isFiniteNumber(pair[1])) return null;
  return cellKey(pair[0], pair[1]);
}

/** The record with its defaults, or null when it cannot be drawn. */
export function readMultiplicationTable(block: ContentBlock): MultiplicationTable | null {
  const { rows, cols, blanks } = block;
  if (!Array.isArray(rows) || !Array.isArray(cols) || !Array.isArray(blanks)) return null;
  const highlights = Array.isArray(block.highlightCells) ? block.highlightCells : [];
  return {
    ...readCommonFields(block, DEFAULT_TABLE_SUCCESS),
    rows: rows.filter(isFiniteNumber),
    cols: cols.filter(isFiniteNumber),
    // A malformed pair matches no cell: such a table never completes.
    blankKeys: blanks.map((pair, i) => pairKey(pair) ?? `not-a-cell:${i}`),
    highlightKeys: new Set(highlights.map(pairKey).filter((key): key is string => key !== null)),
  };
}
