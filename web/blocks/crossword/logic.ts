// Rules of the "crossword" block: one row per clue, shifted so that every
// fixed letter stands in the key column; letters are judged as typed.
import type { ContentBlock } from '../../data/document-types';
import { foldAccents } from '../shared/feedback';
import { boundedInt, letterWord, nonEmptyText } from '../shared/fields';

export interface Clue {
  /** The answer's characters, in capitals. */
  letters: string[];
  intersectIndex: number;
  imageSrc?: string;
  imageAlt: string;
  audioSrc?: string;
  clueText?: string;
}

export type CellStatus = 'idle' | 'correct' | 'incorrect';

export interface CellState {
  value: string;
  status: CellStatus;
}

export type Cells = readonly (readonly CellState[])[];

export interface CellAt {
  row: number;
  pos: number;
}

export interface Crossword {
  clues: Clue[];
  successMessage: string;
}

export const DEFAULT_SUCCESS_MESSAGE = '¡Resolviste el crucigrama!';
export const WRONG_LETTER_MS = 500;
/** How far a row may be shifted to put its fixed letter in the key column. */
export const MAX_INTERSECT_INDEX = 30;
/** Rows of one crossword: each gives a letter of the key word, which a child reads in one look. */
export const MAX_CLUES = 30;

function readClue(entry: unknown): Clue[] {
  if (entry === null || typeof entry !== 'object') return [];
  const clue = entry as Record<string, unknown>;
  // Each letter is a cell of its own: a word past a child's word is broken content.
  const word = letterWord(clue.word);
  if (word === undefined) return [];
  // The index sizes the row's spacers: one out of bounds is broken content.
  const intersectIndex = boundedInt(clue.intersectIndex, { min: -MAX_INTERSECT_INDEX, max: MAX_INTERSECT_INDEX });
  if (intersectIndex === undefined) return [];
  return [
    {
      letters: Array.from(word.toUpperCase()),
      intersectIndex,
      imageSrc: nonEmptyText(clue.imageSrc),
      imageAlt: nonEmptyText(clue.imageAlt) ?? word,
      audioSrc: nonEmptyText(clue.audioSrc),
      clueText: nonEmptyText(clue.clueText),
    },
  ];
}

/**
 * Clues without a word of at most MAX_WORD_LETTERS letters or a whole intersect
 * index within the bounds are left out, and so is every clue past MAX_CLUES.
 */
export function readCrossword(block: ContentBlock): Crossword {
  return {
    clues: Array.isArray(block.clues) ? block.clues.slice(0, MAX_CLUES).flatMap(readClue) : [],
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
  };
}

export function keyColumn(clues: readonly Clue[]): number {
  return clues.reduce((most, clue) => Math.max(most, clue.intersectIndex), 0);
}

export const isInputCell = (clue: Clue, pos: number): boolean =>
  clue.letters.length > 1 && pos >= 0 && pos < clue.letters.length && pos !== clue.intersectIndex;

export const isCountable = (clue: Clue): boolean => clue.letters.length > 1;

export function freshCells(clues: readonly Clue[]): CellState[][] {
  return clues.map((clue) => clue.letters.map(() => ({ value: '', status: 'idle' as const })));
}

export function rowFinished(clue: Clue, row: readonly CellState[]): boolean {
  return clue.letters.every((_, pos) => !isInputCell(clue, pos) || row[pos]?.status === 'correct');
}

export function solvedCount(clues: readonly Clue[], cells: Cells): number {
  return clues.filter((clue, row) => isCountable(clue) && rowFinished(clue, cells[row])).length;
}

export const countableCount = (clues: readonly Clue[]): number => clues.filter(isCountable).length;

export const crosswordFinished = (clues: readonly Clue[], cells: Cells): boolean =>
  solvedCount(clues, cells) === countableCount(clues);

export type Judgement = 'right' | 'wrong' | 'cleared' | 'ignored';

function withCell(cells: Cells, at: CellAt, cell: CellState): CellState[][] {
  return cells.map((row, r) => (r === at.row ? row.map((c, p) => (p === at.pos ? cell : c)) : [...row]));
}

/** A cell's input now holds `text`: only its last character counts, judged with case and accents folded. */
export function typeCell(clues: readonly Clue[], cells: Cells, at: CellAt, text: string): { cells: CellState[][]; judgement: Judgement } {
  const clue = clues[at.row];
  const cell = cells[at.row]?.[at.pos];
  if (!clue || !cell || !isInputCell(clue, at.pos) || cell.status === 'correct') {
    return { cells: cells.map((row) => [...row]), judgement: 'ignored' };
  }
  const chars = Array.from(text);
  const typed = (chars[chars.length - 1] ?? '').toUpperCase();
  if (typed === '') return { cells: withCell(cells, at, { value: '', status: cell.status }), judgement: 'cleared' };
  const expected = clue.letters[at.pos];
  const folded = foldAccents(typed);
  if (folded !== '' && folded === foldAccents(expected)) {
    return { cells: withCell(cells, at, { value: expected, status: 'correct' }), judgement: 'right' };
  }
  return { cells: withCell(cells, at, { value: typed, status: 'incorrect' }), judgement: 'wrong' };
}

/** When the wrong-letter delay ends: idle again if still wrong, emptied unless it holds the right letter. */
export function settleWrong(clues: readonly Clue[], cells: Cells, at: CellAt): Cells {
  const cell = cells[at.row]?.[at.pos];
  if (!cell || cell.status !== 'incorrect') return cells;
  const keep = cell.value === clues[at.row]?.letters[at.pos];
  return withCell(cells, at, { value: keep ? cell.value : '', status: 'idle' });
}

/** Backspace empties a cell that is not correct, at once. */
export function eraseCell(clues: readonly Clue[], cells: Cells, at: CellAt): Cells {
  const clue = clues[at.row];
  const cell = cells[at.row]?.[at.pos];
  if (!clue || !cell || !isInputCell(clue, at.pos) || cell.status === 'correct') return cells;
  return withCell(cells, at, { value: '', status: 'idle' });
}

const openCell = (clue: Clue, row: readonly CellState[], pos: number) => isInputCell(clue, pos) && row[pos]?.status !== 'correct';

/** Where the focus goes after a right letter: onwards in the word, else the next unfinished row; never back. */
export function nextFocus(clues: readonly Clue[], cells: Cells, at: CellAt): CellAt | null {
  const clue = clues[at.row];
  if (!clue) return null;
  for (let pos = at.pos + 1; pos < clue.letters.length; pos++) {
    if (openCell(clue, cells[at.row], pos)) return { row: at.row, pos };
  }
  for (let row = at.row + 1; row < clues.length; row++) {
    const below = clues[row];
    if (rowFinished(below, cells[row])) continue;
    const pos = below.letters.findIndex((_, p) => openCell(below, cells[row], p));
    if (pos >= 0) return { row, pos };
  }
  return null;
}

/** The first input cell of the first clue, if it has one. */
export function firstInputCell(clues: readonly Clue[]): CellAt | null {
  const clue = clues[0];
  if (!clue) return null;
  const pos = clue.letters.findIndex((_, p) => isInputCell(clue, p));
  return pos >= 0 ? { row: 0, pos } : null;
}
