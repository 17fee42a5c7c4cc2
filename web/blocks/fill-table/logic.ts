// Rules of the fill-table block: reading rows in either form, and comparing answers.
import type { ContentBlock } from '../../data/document-types';
import { maybeText, nonEmptyText } from '../shared/fields';

/** A given text, or null for a blank field. */
export type TableCell = string | null;

export interface TableRow {
  cells: TableCell[];
  expected: (string | undefined)[];
  cellAudio: (string | undefined)[];
}

/** Each of the three lists falls back to the two-column form on its own. */
export function readRow(raw: unknown): TableRow {
  const r = (raw && typeof raw === 'object' ? raw : {}) as Record<string, unknown>;
  const cells: TableCell[] = Array.isArray(r.cells)
    ? r.cells.map((c) => (typeof c === 'string' ? c : null))
    : [maybeText(r.left) ?? null, maybeText(r.right) ?? null];
  const expected = (Array.isArray(r.expected) ? r.expected : [r.expectedLeft, r.expectedRight]).map(nonEmptyText);
  const cellAudio = (Array.isArray(r.cellAudio) ? r.cellAudio : [r.leftAudioSrc, r.rightAudioSrc]).map(nonEmptyText);
  return { cells, expected, cellAudio };
}

export function readTable(block: ContentBlock): { headers: string[]; headerAudio: (string | undefined)[]; rows: TableRow[] } {
  const headers = Array.isArray(block.headers) ? block.headers.map((h) => (typeof h === 'string' ? h : '')) : [];
  const headerAudio = Array.isArray(block.headerAudio) ? block.headerAudio.map(nonEmptyText) : [];
  const rows = Array.isArray(block.rows) ? block.rows.map(readRow) : [];
  return { headers, headerAudio, rows };
}

/** Trimmed, lower-cased, inner white space collapsed; accents and punctuation kept. */
export function normalizeTableAnswer(text: string): string {
  return text.trim().toLowerCase().replace(/\s+/g, ' ');
}

/** The result of leaving a blank cell: none when it is not checked. */
export function checkCell(typed: string, expected: string | undefined): 'right' | 'wrong' | null {
  if (expected === undefined || typed.trim() === '') return null;
  return normalizeTableAnswer(typed) === normalizeTableAnswer(expected) ? 'right' : 'wrong';
}

export function cellLabel(row: number, column: number, headers: string[]): string {
  const header = headers[column];
  return `Fila ${row + 1}, columna ${header !== undefined && header !== '' ? header : column + 1}`;
}
