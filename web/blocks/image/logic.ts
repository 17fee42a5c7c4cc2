import type { CSSProperties } from 'react';
import type { ContentBlock } from '../../data/document-types';

/** Lens diameter in px. */
export const MAGNIFIER_SIZE = 340;
/** The lens image is this many times the block's width. */
export const MAGNIFIER_ZOOM = 2.8;

export interface ImageRecord {
  src: string;
  alt: string;
  /** "contain": the whole picture at its own height; else a cropped 16:9 box. */
  fit: 'contain' | 'cover';
  caption?: string;
}

export function readImageBlock(block: ContentBlock): ImageRecord {
  return {
    src: typeof block.src === 'string' ? block.src : '',
    alt: typeof block.alt === 'string' ? block.alt : '',
    fit: block.fit === 'contain' ? 'contain' : 'cover',
    caption: typeof block.caption === 'string' && block.caption !== '' ? block.caption : undefined,
  };
}

export interface LensState {
  on: boolean;
  /** Pointer position in px from the top-left corner of the picture area. */
  x: number;
  y: number;
  /** Width of the picture area when the pointer last moved. */
  width: number;
  inside: boolean;
}

export const LENS_AT_MOUNT: LensState = { on: false, x: 0, y: 0, width: 0, inside: false };

export type LensEvent =
  | { kind: 'toggle' }
  | { kind: 'move'; clientX: number; clientY: number; area: { left: number; top: number; width: number } }
  | { kind: 'leave' };

/**
 * Toggling hides the lens until the pointer next moves over the picture;
 * moves are ignored while the lens is off. Positions are not clamped: near
 * an edge the lens reaches past the picture.
 */
export function lensStep(state: LensState, event: LensEvent): LensState {
  switch (event.kind) {
    case 'toggle':
      return { ...state, on: !state.on, inside: false };
    case 'leave':
      return state.inside ? { ...state, inside: false } : state;
    case 'move':
      if (!state.on) return state;
      return {
        ...state,
        x: event.clientX - event.area.left,
        y: event.clientY - event.area.top,
        width: event.area.width,
        inside: true,
      };
  }
}

export function lensVisible(state: LensState): boolean {
  return state.on && state.inside;
}

/** CSS url() of a picture address, quoted so that any character stays inside it. */
export function cssUrl(src: string): string {
  return `url(${JSON.stringify(src)})`;
}

/**
 * Where the lens sits and what it shows: centred on the pointer, its image
 * the whole picture at `MAGNIFIER_ZOOM` times the area's width, shifted so
 * that the point under the pointer lies at the lens centre.
 */
export function lensStyle(state: Pick<LensState, 'x' | 'y' | 'width'>, src: string): CSSProperties {
  const half = MAGNIFIER_SIZE / 2;
  return {
    left: state.x - half,
    top: state.y - half,
    width: MAGNIFIER_SIZE,
    height: MAGNIFIER_SIZE,
    backgroundImage: cssUrl(src),
    backgroundRepeat: 'no-repeat',
    backgroundSize: `${state.width * MAGNIFIER_ZOOM}px auto`,
    backgroundPosition: `${half - MAGNIFIER_ZOOM * state.x}px ${half - MAGNIFIER_ZOOM * state.y}px`,
  };
}
