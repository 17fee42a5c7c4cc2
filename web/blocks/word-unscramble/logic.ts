import type { ContentBlock } from '../../data/document-types';
import { letterWord, nonEmptyText } from '../shared/fields';

export const DEFAULT_UNSCRAMBLE_SUCCESS = 'Ordenaste todas las letras correctamente. ¡Excelente trabajo!';
/** A wrong letter stays red this long before it is removed. */
export const WRONG_LETTER_MS = 500;

export interface UnscrambleItem {
  scrambled: string;
  answer: string;
  audioSrc?: string;
}

export interface WordUnscramble {
  items: UnscrambleItem[];
  successMessage: string;
}

export type CellStatus = 'idle' | 'correct' | 'incorrect';

export interface LetterCell {
  value: string;
  status: CellStatus;
}

/** One list of cells per item, one cell per character of its answer. */
export type Cells = LetterCell[][];

/** Characters as the reader sees them (code points, so no broken surrogate pairs). */
export const characters = (text: string): string[] => Array.from(text);

/**
 * The record with its defaults. An item without an answer has nothing to
 * type, so it is left out rather than counted as solved.
 */
export function readWordUnscramble(block: ContentBlock): WordUnscramble {
  const items = Array.isArray(block.items) ? block.items : [];
  return {
    items: items
      .filter((item): item is Record<string, unknown> => typeof item === 'object' && item !== null)
      .filter((item) => letterWord(item.answer) !== undefined)
      .map((item) => ({
        scrambled: letterWord(item.scrambled) ?? '',
        answer: item.answer as string,
        audioSrc: nonEmptyText(item.audioSrc),
      })),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_UNSCRAMBLE_SUCCESS,
  };
}

export function emptyCells(items: readonly UnscrambleItem[]): Cells {
  return items.map((item) => characters(item.answer).map(() => ({ value: '', status: 'idle' as const })));
}

export const itemSolved = (cells: readonly LetterCell[]): boolean => cells.every((c) => c.status === 'correct');
export const solvedCount = (cells: Cells): number => cells.filter(itemSolved).length;
export const allCorrect = (cells: Cells): boolean => cells.every(itemSolved);

export type LetterOutcome = 'correct' | 'incorrect' | 'cleared';

/**
 * Judges one change of the field at (item, position): only its last
 * character counts, compared case-blind with the answer's character; accents
 * matter. A right letter is kept in lower case.
 */
export function judgeLetter(
  cells: Cells,
  answer: string,
  item: number,
  position: number,
  fieldValue: string,
): { cells: Cells; outcome: LetterOutcome } {
  const typed = characters(fieldValue);
  const c = typed.length > 0 ? typed[typed.length - 1] : '';
  const target = characters(answer)[position] ?? '';
  let cell: LetterCell;
  let outcome: LetterOutcome;
  if (c !== '' && c.toLowerCase() === target.toLowerCase()) {
    cell = { value: target.toLowerCase(), status: 'correct' };
    outcome = 'correct';
  } else if (c !== '') {
    cell = { value: c, status: 'incorrect' };
    outcome = 'incorrect';
  } else {
    cell = { value: '', status: 'idle' };
    outcome = 'cleared';
  }
  return { cells: replaceCell(cells, item, position, cell), outcome };
}

/** A wrong letter is removed once its time is up, unless it was changed meanwhile. */
export function clearIfWrong(cells: Cells, item: number, position: number): Cells {
  if (cells[item]?.[position]?.status !== 'incorrect') return cells;
  return replaceCell(cells, item, position, { value: '', status: 'idle' });
}

function replaceCell(cells: Cells, item: number, position: number, cell: LetterCell): Cells {
  return cells.map((row, i) => (i === item ? row.map((old, p) => (p === position ? cell : old)) : row));
}

/**
 * Where the focus goes after a right letter: the next open cell of the same
 * word, else the first open cell of a later word. Earlier words are never
 * revisited; null leaves the focus where it is.
 */
export function nextOpenCell(cells: Cells, item: number, position: number): [number, number] | null {
  for (let i = item; i < cells.length; i++) {
    const from = i === item ? position + 1 : 0;
    for (let p = from; p < cells[i].length; p++) {
      if (cells[i][p].status !== 'correct') return [i, p];
    }
  }
  return null;
}
