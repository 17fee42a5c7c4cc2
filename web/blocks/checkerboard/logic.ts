// A board of alternating squares whose top-left square is always dark.
import type { ContentBlock } from '../../data/document-types';
import { numberOr, optionalText } from '../shared/math-frame/logic';
import { boundedInt } from '../shared/fields';

// Bounds a board on a child's page never passes; past them the record draws no board.
const MAX_SIDE = 24;
const MAX_CELL_PX = 200;

export interface CheckerboardRecord {
  /** Null when `rows` or `cols` is not a whole number from 1 to 24. */
  size: { rows: number; cols: number } | null;
  cellSize: number;
  darkColor: string;
  lightColor: string;
  caption?: string;
}

export function readCheckerboard(block: ContentBlock): CheckerboardRecord {
  const rows = boundedInt(block.rows, { min: 1, max: MAX_SIDE });
  const cols = boundedInt(block.cols, { min: 1, max: MAX_SIDE });
  const cellSize = numberOr(block.cellSize, 80);
  return {
    size: rows !== undefined && cols !== undefined ? { rows, cols } : null,
    cellSize: cellSize > 0 && cellSize <= MAX_CELL_PX ? cellSize : 80,
    darkColor: optionalText(block.darkColor) ?? 'var(--color-blk-text-strong)',
    lightColor: optionalText(block.lightColor) ?? 'var(--color-blk-surface)',
    caption: optionalText(block.caption),
  };
}

export const isDarkSquare = (row: number, col: number): boolean => (row + col) % 2 === 0;

export const boardLabel = (rows: number, cols: number): string => `Tablero de ${rows} por ${cols} casillas`;
