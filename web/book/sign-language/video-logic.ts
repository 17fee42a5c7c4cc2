// Pure rules of a book page's sign-language video: its sources, where it is
// drawn inside the page box, and how a drag moves it.
import type { CSSProperties } from 'react';
import type { VideoSegment } from '../../data/document-types';

/**
 * Where the video sits, as fractions of the page box: x is the offset of its
 * centre from the box centre (of the box width), y how far it is raised above
 * its lowest place (negative, of the box height).
 */
export interface SignVideoPosition {
  x: number;
  y: number;
}

export const SIGN_VIDEO_X_LIMIT = 0.45;
export const SIGN_VIDEO_Y_TOP = -0.4;

/** Share of the box height (less the control strip) that the video takes. */
export const SIGN_VIDEO_HEIGHT = 0.57;
export const SIGN_VIDEO_EXPANDED_HEIGHT = 0.71;

const clamp = (value: number, min: number, max: number) => Math.min(max, Math.max(min, value));

export function clampSignVideoPosition(position: SignVideoPosition): SignVideoPosition {
  // `+ 0` turns -0 into 0, so the lowest place always reads as 0.
  return {
    x: clamp(position.x, -SIGN_VIDEO_X_LIMIT, SIGN_VIDEO_X_LIMIT) + 0,
    y: clamp(position.y, SIGN_VIDEO_Y_TOP, 0) + 0,
  };
}

/** A drag under way: where the pointer and the video were, and the box size in pixels. */
export interface SignVideoDrag {
  startX: number;
  startY: number;
  from: SignVideoPosition;
  width: number;
  height: number;
}

/** The position for the pointer at (clientX, clientY) during a drag. */
export function dragSignVideo(drag: SignVideoDrag, clientX: number, clientY: number): SignVideoPosition {
  return clampSignVideoPosition({
    x: drag.from.x + (clientX - drag.startX) / drag.width,
    y: drag.from.y + (clientY - drag.startY) / drag.height,
  });
}

// One place for every overlay while the program runs: where the child left
// the video on one page is where the next page's video appears. Not stored.
let signVideoPosition: SignVideoPosition = { x: 0, y: 0 };

export function getSignVideoPosition(): SignVideoPosition {
  return signVideoPosition;
}

export function setSignVideoPosition(position: SignVideoPosition): void {
  signVideoPosition = position;
}

/** Back to the bottom centre, as at a new start of the program. */
export function resetSignVideoPosition(): void {
  signVideoPosition = { x: 0, y: 0 };
}

export interface VideoSource {
  src: string;
  type: 'video/webm' | 'video/mp4';
}

/**
 * Every segment's files, WebM before MP4, into one list: the webview plays the
 * first it can load and the rest are fallbacks (segments do not play in turn).
 */
export function signVideoSources(segments: readonly VideoSegment[]): VideoSource[] {
  const sources: VideoSource[] = [];
  for (const segment of segments) {
    if (segment.webmUrl) sources.push({ src: segment.webmUrl, type: 'video/webm' });
    if (segment.mp4Url) sources.push({ src: segment.mp4Url, type: 'video/mp4' });
  }
  return sources;
}

// Percentages rounded so that 100 × 0.45 reads 45, not 45.00000000000001.
const percent = (value: number) => `${Math.round(value * 1e4) / 1e4}%`;

/** Where the video stands before any drag: the page's bottom centre, or a bottom corner. */
export type SignVideoHome = 'centre' | 'left' | 'right';

const HOME_ANCHORS: Record<SignVideoHome, [left: string, shift: string]> = {
  centre: ['50%', '-50%'],
  left: ['2%', '0%'],
  right: ['98%', '-100%'],
};

/**
 * The bottom corner away from the page's text: the book places all its text
 * at one side, and the interpreter, enlarged above all, would be drawn over
 * it from the middle. Centred when the text stands at both sides or nowhere.
 */
export function signVideoHome(blocks: readonly { position?: { left?: string; right?: string } }[] | undefined): SignVideoHome {
  const sides = new Set((blocks ?? []).map((b) => (b.position?.left ? 'left' : b.position?.right ? 'right' : 'centre')));
  if (sides.size !== 1 || sides.has('centre')) return 'centre';
  return sides.has('left') ? 'right' : 'left';
}

/**
 * Placement of the video container in the page box, above the control strip
 * that the box publishes as --ctl-strip.
 */
export function signVideoPlacement(position: SignVideoPosition, expanded: boolean, home: SignVideoHome = 'centre'): CSSProperties {
  const share = expanded ? SIGN_VIDEO_EXPANDED_HEIGHT : SIGN_VIDEO_HEIGHT;
  const [left, shift] = HOME_ANCHORS[home];
  return {
    left,
    transform: `translateX(${shift})`,
    marginLeft: percent(100 * position.x),
    bottom: `calc(var(--ctl-strip, 0px) + ${percent(2 - 100 * position.y)})`,
    height: `calc((100% - var(--ctl-strip, 0px)) * ${share})`,
  };
}
