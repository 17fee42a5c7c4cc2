// Grid rules of the "word-search" block: where a listed word lies, how a drag
// stays on one of the eight straight lines, and which word a drag spells.
import type { ContentBlock } from '../../data/document-types';
import { numberOr } from '../shared/fields';

/** How long the find message stays. */
export const FIND_MESSAGE_MS = 2000;
/** How long the wrong flag stays before the next shake can start. */
export const WRONG_SHAKE_MS = 500;

export interface Cell {
  row: number;
  col: number;
}

export interface SearchWord {
  word: string;
  startRow: number;
  startCol: number;
  direction: string;
}

export interface WordSearch {
  grid: string[][];
  columns: number;
  words: SearchWord[];
}

export const cellKey = (cell: Cell) => `${cell.row}-${cell.col}`;

// Their pale grounds are hardly apart from the panel: found and chosen letters are also edged.
export const FOUND_LOOK = 'bg-success-light text-success-dark inset-ring-2 inset-ring-blk-right';
export const CHOSEN_LOOK = 'bg-blk-blue-200 text-blk-blue-800 inset-ring-2 inset-ring-blk-accent';

export function readWordSearch(block: ContentBlock): WordSearch {
  const grid = (Array.isArray(block.grid) ? block.grid : []).map((row) =>
    Array.isArray(row) ? row.map((letter) => (typeof letter === 'string' ? letter : '')) : [],
  );
  const words = (Array.isArray(block.words) ? block.words : []).map((entry): SearchWord => {
    const w = (entry && typeof entry === 'object' ? entry : {}) as Record<string, unknown>;
    return {
      word: typeof w.word === 'string' ? w.word : '',
      startRow: numberOr(w.startRow, 0),
      startCol: numberOr(w.startCol, 0),
      direction: typeof w.direction === 'string' ? w.direction : '',
    };
  });
  return { grid, columns: grid[0]?.length ?? 0, words };
}

const STEPS: Record<string, [number, number]> = {
  horizontal: [0, 1],
  vertical: [1, 0],
  'diagonal-down': [1, 1],
  'diagonal-up': [-1, 1],
};

/** The cells a word's record names; an unknown direction stays on the start cell. */
export function placedWordCells(word: SearchWord): Cell[] {
  const [dr, dc] = STEPS[word.direction] ?? [0, 0];
  return Array.from(word.word, (_, i) => ({ row: word.startRow + dr * i, col: word.startCol + dc * i }));
}

/** The selection from the anchor to `to`, or the old one when `to` is off the eight lines. */
export function extendSelection(current: readonly Cell[], to: Cell): Cell[] {
  const anchor = current[0];
  if (!anchor) return [];
  const dRow = to.row - anchor.row;
  const dCol = to.col - anchor.col;
  const length = Math.max(Math.abs(dRow), Math.abs(dCol));
  if (length === 0) return [anchor];
  if (dRow !== 0 && dCol !== 0 && Math.abs(dRow) !== Math.abs(dCol)) return current.slice();
  const step = [Math.sign(dRow), Math.sign(dCol)];
  return Array.from({ length: length + 1 }, (_, i) => ({ row: anchor.row + step[0] * i, col: anchor.col + step[1] * i }));
}

/** The first word not yet found that the selection spells, either way round. */
export function wordSpelled(grid: readonly string[][], selection: readonly Cell[], words: readonly SearchWord[], found: ReadonlySet<string>): SearchWord | null {
  const letters = selection.map((c) => grid[c.row]?.[c.col] ?? '');
  const spelled = letters.join('');
  const reversed = letters.slice().reverse().join('');
  return words.find((w) => !found.has(w.word) && (w.word.toLowerCase() === spelled || w.word.toLowerCase() === reversed)) ?? null;
}
