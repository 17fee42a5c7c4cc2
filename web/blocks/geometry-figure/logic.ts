// "geometry-figure": labels from a bank placed on marked points of a picture.
import type { ContentBlock } from '../../data/document-types';
import { isFiniteNumber, optionalText, readCommonFields } from '../shared/number-answers/logic';
import { printable } from '../shared/fields';

export const DEFAULT_FIGURE_SUCCESS = '¡Excelente! Etiquetaste correctamente la figura.';
/** How long a target stays red after a wrong label. */
export const WRONG_FLASH_MS = 700;

export interface FigureTarget {
  /** Fractions of the picture's width and height. */
  x: number;
  y: number;
  expected: string;
}

export interface GeometryFigure {
  imageSrc: string;
  imageAlt: string;
  labelBank: string[];
  targets: FigureTarget[];
  caption?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

function readTarget(entry: unknown): FigureTarget | null {
  if (entry === null || typeof entry !== 'object') return null;
  const { x, y, expected } = entry as Record<string, unknown>;
  if (!isFiniteNumber(x) || !isFiniteNumber(y) || typeof expected !== 'string') return null;
  return { x, y, expected };
}

/** The record with its defaults, or null when its bank or targets are not lists of the right things. */
export function readGeometryFigure(block: ContentBlock): GeometryFigure | null {
  const { labelBank, targets } = block;
  if (!Array.isArray(labelBank) || !Array.isArray(targets)) return null;
  const read = targets.map(readTarget);
  if (read.some((t) => t === null)) return null;
  return {
    imageSrc: typeof block.imageSrc === 'string' ? block.imageSrc : '',
    imageAlt: typeof block.imageAlt === 'string' ? block.imageAlt : '',
    labelBank: labelBank.map(printable),
    targets: read as FigureTarget[],
    ...readCommonFields(block, DEFAULT_FIGURE_SUCCESS),
    caption: optionalText(block.caption),
  };
}

export interface FigureState {
  /** Per target, the label placed on it. */
  placed: readonly (string | undefined)[];
  selected: string | null;
}

export const START: FigureState = { placed: [], selected: null };

/** A bank label is used up once placed, unless the bank offers it more than once. */
export function isUsedUp(label: string, bank: readonly string[], placed: readonly (string | undefined)[]): boolean {
  return placed.includes(label) && bank.filter((l) => l === label).length === 1;
}

export type PressOutcome = 'ignored' | 'placed' | 'wrong';

/** A press on target `index`: the selected label sticks only where it is expected, letter case included. */
export function pressTarget(
  figure: GeometryFigure,
  state: FigureState,
  index: number,
): { outcome: PressOutcome; state: FigureState } {
  const target = figure.targets[index];
  if (!target || state.selected === null || state.placed[index] !== undefined) return { outcome: 'ignored', state };
  if (state.selected !== target.expected) return { outcome: 'wrong', state };
  const placed = [...state.placed];
  placed[index] = state.selected;
  return { outcome: 'placed', state: { placed, selected: null } };
}

/** Complete when every target holds a label; a figure without targets at once. */
export const figureComplete = (figure: GeometryFigure, state: FigureState): boolean =>
  figure.targets.every((_, i) => state.placed[i] !== undefined);
