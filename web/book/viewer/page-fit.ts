// Geometry of a picture-book page: pages are drawn at a 1400 × 700 design
// size and scaled as one piece (picture and text layer together).
import type { BookPage } from '../../data/document-types';

export const PAGE_WIDTH = 1400;
export const PAGE_HEIGHT = 700;
/** Reader zoom at which the page exactly fits its area. */
export const BASE_READER_SCALE = 0.8;
/** Room kept free around the page on each axis (half on each side). */
export const VIEWER_PADDING = 32;
/** Strip under the picture holding the page's own buttons. */
export const CONTROL_STRIP_HEIGHT = 56;
const MIN_SCALE = 0.1;

/** Unscaled page layer at a given image scale. */
export function pageLayerSize(imageScale: number): { width: number; height: number } {
  return {
    width: PAGE_WIDTH * BASE_READER_SCALE * imageScale,
    height: PAGE_HEIGHT * BASE_READER_SCALE * imageScale,
  };
}

/** A page needs the button strip when it has a sign-language clip or a description to play. */
export function controlStripHeight(page: Pick<BookPage, 'videoSegments' | 'descriptiveAudioUrl'>): number {
  return (page.videoSegments?.length ?? 0) > 0 || !!page.descriptiveAudioUrl ? CONTROL_STRIP_HEIGHT : 0;
}

export interface PageFit {
  /** Transform scale of the page layer. */
  scale: number;
  /** Outer box, strip included. */
  boxWidth: number;
  boxHeight: number;
}

/**
 * Fits the page into an area (the scroll area between the arrows). Without a
 * measured area the page is drawn at fit 1. Zoom is relative to the fitted
 * size: each 0.1 above or below 0.8 adds or removes an eighth of it.
 */
export function fitPage(
  area: { width: number; height: number } | null,
  strip: number,
  readerScale: number,
  imageScale: number,
): PageFit {
  const base = pageLayerSize(1);
  const fit = area
    ? Math.min((area.width - VIEWER_PADDING) / base.width, (area.height - VIEWER_PADDING - strip) / base.height)
    : 1;
  const scale = Math.max(MIN_SCALE, fit * (readerScale / BASE_READER_SCALE));
  return {
    scale,
    boxWidth: base.width * imageScale * scale,
    boxHeight: base.height * imageScale * scale + strip,
  };
}

/** Whether the fitted page (with its free room) is larger than its area, which then scrolls. */
export function pageOverflows(area: { width: number; height: number } | null, fit: PageFit): boolean {
  if (!area) return false;
  // A pixel of slack: at the fitting zoom the page fills one axis exactly.
  return fit.boxWidth + VIEWER_PADDING > area.width + 1 || fit.boxHeight + VIEWER_PADDING > area.height + 1;
}

/** Room kept between a revealed text and the edge of the area's view, in pixels. */
export const REVEAL_MARGIN = 16;

/**
 * Where a scrolling area should stand on one axis so that the span from
 * `start` to `end` (in the area's content coordinates) is in its view of
 * `size` from `scroll`: unmoved when it already is, moved the least way
 * otherwise, and at the span's start when the span is longer than the view.
 */
export function revealScroll(start: number, end: number, scroll: number, size: number, margin = REVEAL_MARGIN): number {
  const from = Math.max(0, start - margin);
  const to = end + margin;
  if (to - from > size) return from;
  if (from < scroll) return from;
  if (to > scroll + size) return to - size;
  return scroll;
}

/** Minutes and two-digit seconds, no hours: 65.9 -> "1:05", 4500 -> "75:00". */
export function formatPlaybackTime(seconds: number): string {
  if (typeof seconds !== 'number' || !Number.isFinite(seconds) || seconds < 0) return '0:00';
  const minutes = Math.floor(seconds / 60);
  const rest = Math.floor(seconds % 60);
  return `${minutes}:${String(rest).padStart(2, '0')}`;
}
