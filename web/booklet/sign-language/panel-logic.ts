// Pure rules of the sign-language clips panel: layout, sizes, stepping, snapping.
import type { SignLanguageMode } from '../../data/accessibility-store';

export type PanelLayout = 'float' | 'side' | 'dock';

export function panelLayout(mode: SignLanguageMode, isDesktop: boolean): PanelLayout {
  if (mode === 'free') return 'float';
  return isDesktop ? 'side' : 'dock';
}

const VIDEO_HEIGHTS: Record<PanelLayout, [normal: number, expanded: number]> = {
  float: [300, 420],
  side: [280, 420],
  dock: [220, 340],
};

/** Height of the video in pixels; its width follows. */
export function videoHeight(layout: PanelLayout, expanded: boolean): number {
  return VIDEO_HEIGHTS[layout][expanded ? 1 : 0];
}

/**
 * The widest the clip may be drawn; its picture is contained in that. Beside
 * the page, the room the activity page leaves at its right (26rem, 34rem
 * expanded) less the 5rem to the window's edge: a clip wider than an upright
 * interpreter would otherwise cover the page. Docked, its column's width.
 */
export function videoMaxWidth(layout: PanelLayout, expanded: boolean): string | undefined {
  if (layout === 'side') return expanded ? '29rem' : '21rem';
  if (layout === 'dock') return 'min(80vw, 30rem)';
  return undefined;
}

/** The index moved by a step, kept within the list. */
export function stepClip(index: number, step: number, count: number): number {
  return Math.max(0, Math.min(count - 1, index + step));
}

export type PlayButtonState = 'next' | 'pause' | 'play';

export function playButtonState(ended: boolean, playing: boolean, index: number, count: number): PlayButtonState {
  if (ended && index < count - 1) return 'next';
  return playing ? 'pause' : 'play';
}

export const PLAY_BUTTON_LABELS: Record<PlayButtonState, string> = {
  next: 'Siguiente video de lengua de señas',
  pause: 'Pausar video de lengua de señas',
  play: 'Reproducir video de lengua de señas',
};

export interface Offset {
  x: number;
  y: number;
}

export const NO_OFFSET: Offset = Object.freeze({ x: 0, y: 0 });

export type SnapX = 'left' | 'center' | 'right';
export type SnapY = 'top' | 'bottom';

export interface SnapPosition {
  x: SnapX;
  y: SnapY;
  label: string;
}

/** The position buttons, in grid order (three columns). */
export const SNAP_POSITIONS: readonly SnapPosition[] = [
  { x: 'left', y: 'top', label: 'Arriba a la izquierda' },
  { x: 'center', y: 'top', label: 'Arriba al centro' },
  { x: 'right', y: 'top', label: 'Arriba a la derecha' },
  { x: 'left', y: 'bottom', label: 'Abajo a la izquierda' },
  { x: 'center', y: 'bottom', label: 'Abajo al centro (posición original)' },
  { x: 'right', y: 'bottom', label: 'Abajo a la derecha' },
];

export interface Box {
  left: number;
  top: number;
  width: number;
}

/**
 * The offset that puts the floating box at a snap position. The box is read
 * with the current offset applied, so its anchor is the box minus the offset.
 */
export function snapOffset(box: Box, offset: Offset, x: SnapX, y: SnapY, windowWidth: number): Offset {
  const anchorX = box.left - offset.x;
  const anchorY = box.top - offset.y;
  const targetX = x === 'left' ? 16 : x === 'right' ? windowWidth - box.width - 80 : anchorX;
  const targetY = y === 'top' ? 96 : anchorY;
  // `+ 0` turns a rounded -0 into 0.
  return { x: Math.round(targetX - anchorX) + 0, y: Math.round(targetY - anchorY) + 0 };
}

/** The offset while dragging: where the drag began plus the pointer's travel. */
export function dragOffset(start: Offset, from: { x: number; y: number }, to: { x: number; y: number }): Offset {
  return { x: start.x + to.x - from.x, y: start.y + to.y - from.y };
}
