// The rectangle of unit squares and its area question.
import type { ContentBlock } from '../../data/document-types';
import { optionalText, readFrameFields } from '../shared/math-frame/logic';
import { boundedInt } from '../shared/fields';

/** Rows or columns past this are not a rectangle to count: the record draws none. */
const MAX_SIDE = 20;

export const DEFAULT_FILL_COLOR = 'var(--color-blk-sky-300)';

export const defaultRectangleSuccess = (area: number): string => `¡Exacto! El área es ${area} cuadraditos.`;

export interface RectangleRecord {
  caption?: string;
  /** Null when the record lacks whole numbers of rows and columns. */
  size: { rows: number; cols: number } | null;
  fillColor: string;
  askArea: boolean;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readRectangle(block: ContentBlock): RectangleRecord {
  const frame = readFrameFields(block);
  const rows = boundedInt(block.rows, { min: 0, max: MAX_SIDE });
  const cols = boundedInt(block.cols, { min: 0, max: MAX_SIDE });
  const size = rows !== undefined && cols !== undefined ? { rows, cols } : null;
  return {
    caption: optionalText(block.caption),
    size,
    fillColor: optionalText(block.fillColor) ?? DEFAULT_FILL_COLOR,
    askArea: block.askArea === true && size !== null,
    successMessage: frame.successMessage ?? defaultRectangleSuccess(size === null ? 0 : size.rows * size.cols),
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}
