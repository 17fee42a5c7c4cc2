// "fraction-visual": a whole cut into equal parts, some shaded, with an
// optional typed question about it.
import type { ContentBlock } from '../../data/document-types';
import { boundedInt } from '../shared/fields';
import { optionalText } from '../shared/number-answers/logic';

/** Parts past this cannot be told apart in the drawing: the record draws nothing. */
const MAX_PARTS = 24;

export const DEFAULT_FRACTION_SUCCESS = '¡Excelente!';
export const SHADED_FILL = 'var(--color-blk-right)';
export const EMPTY_FILL = 'var(--color-blk-surface)';
export const OUTLINE = 'var(--color-blk-text-body)';

export type Representation = 'rect' | 'circle' | 'bottle';
export type FractionVerdict = 'idle' | 'correct' | 'incorrect';

export interface FractionVisual {
  parts: number;
  shaded: number;
  /** Null draws nothing. */
  representation: Representation | null;
  caption?: string;
  question?: string;
  expectedAnswer?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readRepresentation(value: unknown): Representation | null {
  if (value === 'rect' || value === 'bottle') return value;
  if (value === 'circle' || value === 'pie') return 'circle';
  return null;
}

/** The record with its defaults, or null when its parts and shading cannot be drawn. */
export function readFractionVisual(block: ContentBlock): FractionVisual | null {
  const parts = boundedInt(block.parts, { min: 1, max: MAX_PARTS });
  const shaded = parts === undefined ? undefined : boundedInt(block.shaded, { min: 0, max: parts });
  if (parts === undefined || shaded === undefined) return null;
  return {
    parts,
    shaded,
    representation: readRepresentation(block.representation),
    caption: optionalText(block.caption),
    question: optionalText(block.question),
    expectedAnswer: optionalText(block.expectedAnswer),
    successMessage: optionalText(block.successMessage) ?? DEFAULT_FRACTION_SUCCESS,
    successMessageAudioSrc: optionalText(block.successMessageAudioSrc),
  };
}

/** Whether "Verificar" can be pressed. */
export const canCheck = (answer: string, verdict: FractionVerdict): boolean =>
  verdict !== 'correct' && answer.trim() !== '';

/**
 * The verdict of a check and its clip. Only surrounding spaces and letter
 * case are forgiven: accents and inner spaces count. Without an expected
 * answer any answer is right, with no clip.
 */
export function checkAnswer(
  answer: string,
  expected: string | undefined,
): { verdict: 'correct' | 'incorrect'; clip: 'right' | 'wrong' | null } {
  if (expected === undefined || expected === '') return { verdict: 'correct', clip: null };
  return answer.trim().toLowerCase() === expected.trim().toLowerCase()
    ? { verdict: 'correct', clip: 'right' }
    : { verdict: 'incorrect', clip: 'wrong' };
}

/** Coordinates rounded, so a path holds no binary noise such as 4.000000000000001. */
const at = (n: number): number => Number(n.toFixed(4));

/** Part k of the bar: x and width in a 240 px wide drawing. */
export function barPart(k: number, parts: number): { x: number; width: number } {
  return { x: at((k * 240) / parts), width: at(240 / parts) };
}

const PIE_CENTRE = 80;
const PIE_RADIUS = 76;

function piePoint(degrees: number): string {
  const radians = (degrees * Math.PI) / 180;
  return `${at(PIE_CENTRE + PIE_RADIUS * Math.cos(radians))} ${at(PIE_CENTRE + PIE_RADIUS * Math.sin(radians))}`;
}

/**
 * Outline of sector k, clockwise from twelve o'clock (y grows downwards).
 * A whole disc (one part) is not a sector; callers draw a circle.
 */
export function sectorPath(k: number, parts: number): string {
  const a0 = (k / parts) * 360 - 90;
  const a1 = ((k + 1) / parts) * 360 - 90;
  const large = a1 - a0 > 180 ? 1 : 0;
  return `M${PIE_CENTRE} ${PIE_CENTRE} L${piePoint(a0)} A${PIE_RADIUS} ${PIE_RADIUS} 0 ${large} 1 ${piePoint(a1)} Z`;
}

/** The bottle's outline: cap 20 wide, shoulder 40 wide, body 60 wide from y = 40 to 200. */
export const BOTTLE_OUTLINE = '30,0 50,0 50,20 60,20 60,40 70,40 70,200 10,200 10,40 20,40 20,20 30,20';

/** Height of the liquid, filling the 160 px body from the bottom. */
export const liquidHeight = (shaded: number, parts: number): number => at((shaded / parts) * 160);

/** y of the dashed lines between the body's parts, top to bottom. */
export function divisionLines(parts: number): number[] {
  return Array.from({ length: parts - 1 }, (_, i) => at(40 + ((i + 1) / parts) * 160));
}
