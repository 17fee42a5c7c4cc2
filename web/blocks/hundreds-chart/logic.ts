import type { ContentBlock } from '../../data/document-types';
import { boundedInt, printable } from '../shared/fields';
import { decimalText, isFiniteNumber, readCommonFields, type CommonFields } from '../shared/number-answers/logic';

export const DEFAULT_CHART_SUCCESS = '¡Excelente! Completaste la tabla.';
export const DEFAULT_CHART_COLS = 10;
/** A chart with more cells than this is no chart a page can hold: it counts as broken. */
export const MAX_CHART_CELLS = 10000;

export interface ChartCell {
  number: number;
  label: string;
  /** Null for a printed cell; else the text the field expects. */
  expected: string | null;
}

export interface HundredsChart extends CommonFields {
  cols: number;
  cells: ChartCell[];
  /** Field ids (the numbers' decimal forms) that must all be right. */
  blankKeys: string[];
}

/** The prefix and the number's last two digits, padded: prefix 3 and 7 give 307. */
export function cellLabel(n: number, prefix: string | undefined): string {
  if (prefix === undefined) return decimalText(n);
  return prefix + String(Math.abs(n) % 100).padStart(2, '0');
}

/** With a prefix only the last two characters are asked, unpadded: 7 wants 7, 107 wants 07. */
export function expectedCellText(n: number, prefix: string | undefined): string {
  const text = decimalText(n);
  return prefix === undefined ? text : text.slice(-2);
}

function readPrefix(value: unknown): string | undefined {
  if (typeof value === 'string' && value !== '') return value;
  if (isFiniteNumber(value)) return decimalText(value);
  return undefined;
}

/** The record with its defaults, or null when it cannot be drawn. */
export function readHundredsChart(block: ContentBlock): HundredsChart | null {
  const { rangeStart, rangeEnd, blanks } = block;
  if (!Number.isInteger(rangeStart) || !Number.isInteger(rangeEnd) || !Array.isArray(blanks)) return null;
  const first = rangeStart as number;
  const last = rangeEnd as number;
  if (last - first + 1 > MAX_CHART_CELLS) return null;
  const cols = boundedInt(block.cols, { min: 1, max: MAX_CHART_CELLS }) ?? DEFAULT_CHART_COLS;
  const prefix = readPrefix(block.cellPrefix);
  // Entries that are not whole numbers match no cell: such a chart never completes.
  const blankKeys = blanks.map((b) => (Number.isInteger(b) ? decimalText(b as number) : `not-a-cell:${printable(b)}`));
  const asked = new Set(blankKeys);
  const cells: ChartCell[] = [];
  for (let n = first; n <= last; n++) {
    cells.push({
      number: n,
      label: cellLabel(n, prefix),
      expected: asked.has(decimalText(n)) ? expectedCellText(n, prefix) : null,
    });
  }
  return { ...readCommonFields(block, DEFAULT_CHART_SUCCESS), cols, cells, blankKeys };
}

/**
 * How many columns a line of the chart shows in `room`: all `cols` when they
 * fit, else each row split into as few lines as fit, all full but a row's
 * last (10 becomes 5 + 5, then 4 + 4 + 2, ...), never under one. Widths in
 * the same unit; a column never narrows, so the numbers keep the size the
 * child chose.
 */
export function lineColumns(cols: number, colWidth: number, gap: number, room: number): number {
  for (let parts = 1; parts < cols; parts++) {
    const perLine = Math.ceil(cols / parts);
    if (perLine * colWidth + (perLine - 1) * gap <= room) return perLine;
  }
  return 1;
}
