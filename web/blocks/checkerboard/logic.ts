// A board of alternating squares whose top-left square is always dark.
import type { ContentBlock } from '../../data/document-types';
import { numberOr, optionalText } from '../shared/math-frame/logic';
import { wholeNumberAtLeast } from '../shared/judged-answer/logic';

export interface CheckerboardRecord {
  /** Null when `rows` or `cols` is not a whole number of at least 1. */
  size: { rows: number; cols: number } | null;
  cellSize: number;
  darkColor: string;
  lightColor: string;
  caption?: string;
}

export function readCheckerboard(block: ContentBlock): CheckerboardRecord {
  const rows = wholeNumberAtLeast(block.rows, 1);
  const cols = wholeNumberAtLeast(block.cols, 1);
  const cellSize = numberOr(block.cellSize, 80);
  return {
    size: rows !== null && cols !== null ? { rows, cols } : null,
    cellSize: cellSize > 0 ? cellSize : 80,
    darkColor: optionalText(block.darkColor) ?? '#111827',
    lightColor: optionalText(block.lightColor) ?? '#ffffff',
    caption: optionalText(block.caption),
  };
}

export const isDarkSquare = (row: number, col: number): boolean => (row + col) % 2 === 0;

export const boardLabel = (rows: number, cols: number): string => `Tablero de ${rows} por ${cols} casillas`;
