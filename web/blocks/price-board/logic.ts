import type { ContentBlock } from '../../data/document-types';
import { numberOr, optionalText, readFrameFields } from '../shared/math-frame/logic';
import { recordEntries, textOrNumber } from '../shared/fields';

export const DEFAULT_BOARD_TITLE = 'Librería "La Escuela"';
export const DEFAULT_BOARD_SUCCESS = '¡Excelente! Resolviste todos los problemas.';

export interface PriceItem {
  label: string;
  /** Shown exactly as the record holds it. */
  price: string;
  imageSrc?: string;
  x?: number;
  y?: number;
}

export interface PriceProblem {
  label?: string;
  statement: string;
  /** Without it any answer is right. */
  expectedTotal?: number;
}

export interface PriceBoardRecord {
  boardTitle?: string;
  boardImageSrc?: string;
  items: PriceItem[];
  problems: PriceProblem[];
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readPriceBoard(block: ContentBlock): PriceBoardRecord {
  const frame = readFrameFields(block);
  return {
    boardTitle: optionalText(block.boardTitle),
    boardImageSrc: optionalText(block.boardImageSrc),
    items: recordEntries(block.items).map((item) => ({
      label: textOrNumber(item.label),
      price: textOrNumber(item.price),
      imageSrc: optionalText(item.imageSrc),
      x: numberOr(item.x, undefined),
      y: numberOr(item.y, undefined),
    })),
    problems: recordEntries(block.problems).map((p) => ({
      label: optionalText(p.label),
      statement: textOrNumber(p.statement),
      expectedTotal: numberOr(p.expectedTotal, undefined),
    })),
    successMessage: frame.successMessage ?? DEFAULT_BOARD_SUCCESS,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

/** Items are placed on the picture area once any of them has both coordinates. */
export const placesItems = (items: readonly PriceItem[]): boolean =>
  items.some((i) => i.x !== undefined && i.y !== undefined);

/** Centre of a placed tag, in percent of the picture area; a missing coordinate is the middle. */
export const tagPosition = (item: PriceItem): { left: string; top: string } => ({
  left: `${(item.x ?? 0.5) * 100}%`,
  top: `${(item.y ?? 0.5) * 100}%`,
});

const WELL_FORMED = /^-?(?:\d+\.?\d*|\.\d+)$/;

/** What of an answer is read: digits, "." and "-". */
const readPart = (answer: string): string => answer.replace(/[^0-9.-]/g, '');

/**
 * The number an answer holds once everything but digits, "." and "-" is
 * dropped ("VL$ 150" and "1,500" read as 150 and 1500); an empty rest is 0,
 * a malformed rest is no number.
 */
export function readBoardAnswer(answer: string): number | null {
  const rest = readPart(answer);
  if (rest === '') return 0;
  return WELL_FORMED.test(rest) ? Number(rest) : null;
}

export type BoardVerdict = 'none' | 'right' | 'wrong';

/**
 * The verdict of a problem's answer, whether a clip tells it, and whether
 * the answer is whole: as long as the expected total written out, so "1" on
 * the way to "12" is not yet one to be told wrong in words.
 */
export function judgeBoardAnswer(problem: PriceProblem, answer: string): { verdict: 'right' | 'wrong'; clip: boolean; whole: boolean } {
  if (problem.expectedTotal === undefined) return { verdict: 'right', clip: false, whole: true };
  const value = readBoardAnswer(answer);
  const right = value !== null && Number.isFinite(value) && value === problem.expectedTotal;
  return { verdict: right ? 'right' : 'wrong', clip: true, whole: readPart(answer).length >= String(problem.expectedTotal).length };
}
