import type { ContentBlock } from '../../data/document-types';
import { boundedInt } from '../shared/fields';
import { numberOr, optionalText, readFrameFields } from '../shared/math-frame/logic';
import { recordChannels } from '../shared/record-colour';

export const DEFAULT_GRID_SUCCESS = '¡Excelente!';
export const DEFAULT_PALETTE = [
  'var(--color-blk-paint-yellow)',
  'var(--color-blk-paint-blue)',
  'var(--color-blk-paint-red)',
  'var(--color-blk-paint-green)',
];

// The default colours follow the theme, each as its name reads, so they are named by their token.
const DEFAULT_NAMES: Record<string, string> = {
  'var(--color-blk-paint-yellow)': 'amarillo',
  'var(--color-blk-paint-blue)': 'azul',
  'var(--color-blk-paint-red)': 'rojo',
  'var(--color-blk-paint-green)': 'verde',
};

/** A child's word for a colour, from its hue and lightness; null when it cannot be read. */
export function colourName(color: string): string | null {
  if (DEFAULT_NAMES[color]) return DEFAULT_NAMES[color];
  const rgb = recordChannels(color);
  if (!rgb) return null;
  const [r, g, b] = rgb;
  const max = Math.max(r, g, b);
  const min = Math.min(r, g, b);
  const light = (max + min) / 2;
  const chroma = max - min;
  if (light < 0.12) return 'negro';
  if (chroma < 0.12) return light > 0.9 ? 'blanco' : 'gris';
  let hue = max === r ? ((g - b) / chroma) % 6 : max === g ? (b - r) / chroma + 2 : (r - g) / chroma + 4;
  hue = (hue * 60 + 360) % 360;
  // A pale red is the pink a child sees.
  if (hue < 15 || hue >= 345) return light > 0.75 ? 'rosa' : 'rojo';
  if (hue < 40) return light < 0.35 ? 'marrón' : 'naranja';
  if (hue < 70) return 'amarillo';
  if (hue < 165) return 'verde';
  if (hue < 200) return 'celeste';
  if (hue < 255) return 'azul';
  if (hue < 290) return 'morado';
  return 'rosa';
}

/**
 * The words that name the palette's colours, "rojo": a screen reader reads a
 * word, not a code or a style variable. A word two colours share is numbered;
 * a colour that cannot be read keeps its text.
 */
export function colourWords(palette: readonly string[]): string[] {
  const words = palette.map((color, i) => colourName(color) ?? (color.startsWith('var(') ? String(i + 1) : color));
  return words.map((word, i) => {
    const same = words.filter((w) => w === word).length;
    const nth = words.slice(0, i + 1).filter((w) => w === word).length;
    return `${word}${same > 1 ? ` ${nth}` : ''}`;
  });
}

/** The swatches' names, "Color rojo". */
export const swatchNames = (palette: readonly string[]): string[] => colourWords(palette).map((word) => `Color ${word}`);

/**
 * A cell's name, row and column counted from 1: "Celda 1,2". A painted cell
 * also says its colour, in the word of its swatch ("Celda 1,2, azul"), so
 * the grid can be read without seeing it.
 */
export const cellName = (row: number, col: number, colourWord?: string): string =>
  `Celda ${row + 1},${col + 1}${colourWord === undefined ? '' : `, ${colourWord}`}`;

/** The grid's name: its caption, else what it is. */
export const gridCaption = (record: GridColoringRecord): string => record.caption ?? 'Cuadrícula para pintar';

/**
 * Where a key moves the grid's focus from the cell `key`: the arrows one cell,
 * Home and End to the row's ends (with Ctrl, the grid's); undefined for any
 * other key. The focus stops at the edges.
 */
export function moveInGrid(key: string, pressed: string, rows: number, cols: number, ctrl = false): string | undefined {
  const [row, col] = key.split('-').map(Number);
  const at = (r: number, c: number) => cellKey(Math.min(Math.max(r, 0), rows - 1), Math.min(Math.max(c, 0), cols - 1));
  switch (pressed) {
    case 'ArrowUp': return at(row - 1, col);
    case 'ArrowDown': return at(row + 1, col);
    case 'ArrowLeft': return at(row, col - 1);
    case 'ArrowRight': return at(row, col + 1);
    case 'Home': return ctrl ? at(0, 0) : at(row, 0);
    case 'End': return ctrl ? at(rows - 1, cols - 1) : at(row, cols - 1);
    default: return undefined;
  }
}

export type GridStatus = 'idle' | 'correct' | 'incorrect';

export interface GridColoringRecord {
  caption?: string;
  rows: number;
  cols: number;
  /** Keys "row-col" of the cells that must be painted, or none. */
  targetCells?: string[];
  expectedCount?: number;
  palette: string[];
  successMessage: string;
  successMessageAudioSrc?: string;
}

export const cellKey = (row: number, col: number): string => `${row}-${col}`;

/**
 * A light paint is hardly apart from a blank cell: a painted cell is also
 * edged in ink, inside a frame of the surface that parts it from the grid's lines.
 */
export const PAINTED_EDGE = 'inset-shadow-[0_0_0_2px_var(--color-blk-surface)] inset-ring-4 inset-ring-blk-paint-edge';

/** Rows or columns past this are not a grid to colour by hand: the record draws none. */
const MAX_SIDE = 20;

const wholeCount = (value: unknown): number => boundedInt(value, { min: 0, max: MAX_SIDE }) ?? 0;

/** An empty list is a target too: the grid is right only while nothing is painted. */
function readTargetCells(value: unknown): string[] | undefined {
  if (!Array.isArray(value)) return undefined;
  const keys = value
    .filter((p): p is [number, number] => Array.isArray(p) && typeof p[0] === 'number' && typeof p[1] === 'number')
    .map(([r, c]) => cellKey(r, c));
  // A cell listed twice is still one cell to paint.
  return [...new Set(keys)];
}

export function readGridColoring(block: ContentBlock): GridColoringRecord {
  const frame = readFrameFields(block);
  const palette = Array.isArray(block.palette)
    ? block.palette.filter((c): c is string => typeof c === 'string' && c !== '')
    : DEFAULT_PALETTE;
  return {
    caption: optionalText(block.caption),
    rows: wholeCount(block.rows),
    cols: wholeCount(block.cols),
    targetCells: readTargetCells(block.targetCells),
    expectedCount: numberOr(block.expectedCount, undefined),
    palette,
    successMessage: frame.successMessage ?? DEFAULT_GRID_SUCCESS,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

export type PaintedCells = Readonly<Record<string, string>>;

/** A click clears a cell of the selected colour, else paints it with that colour. */
export function paintCell(painted: PaintedCells, key: string, selected: string | undefined): PaintedCells {
  if (selected === undefined) return painted;
  const next = { ...painted };
  if (next[key] === selected) delete next[key];
  else next[key] = selected;
  return next;
}

/**
 * The verdict of "Verificar" and whether it is told with a clip: free
 * colouring (nothing to compare) is right without one. Colours never count.
 */
export function judgeGrid(record: GridColoringRecord, painted: PaintedCells): { correct: boolean; clip: boolean } {
  const count = Object.keys(painted).length;
  if (record.targetCells !== undefined) {
    const correct = count === record.targetCells.length && record.targetCells.every((k) => painted[k] !== undefined);
    return { correct, clip: true };
  }
  if (record.expectedCount !== undefined) return { correct: count === record.expectedCount, clip: true };
  return { correct: true, clip: false };
}
