// Where and how a page's text block is drawn, and which of its words the
// narration is speaking. Pure: the components only turn these into elements.
import type { CSSProperties } from 'react';
import type { BookTextBlock, WordTimestamp } from '../../data/document-types';
import { bookFontVariable } from './constants';

const DEFAULT_BACKGROUND = '#647411';
const DEFAULT_MAX_WIDTH = '45%';
/** Smallest reader text size, in pixels, for blocks without a size of their own. */
const MIN_TEXT_SIZE = 18;

/** The first word whose span holds t; none while nothing is spoken there. */
export function findWordAt(words: readonly WordTimestamp[], t: number): number | null {
  if (t <= 0) return null;
  const index = words.findIndex((word) => word.start <= t && t <= word.end);
  return index < 0 ? null : index;
}

/** The block's spoken word: only while its own audio segment reports the time. */
export function findActiveWordIndex(
  block: BookTextBlock,
  time: number,
  activeSegmentId: string | number | null | undefined,
): number | null {
  const words = block.wordTimestamps;
  if (!words || words.length === 0) return null;
  if (!block.audioSegmentId || block.audioSegmentId !== activeSegmentId) return null;
  return findWordAt(words, time);
}

function hasOwnLineHeight(block: BookTextBlock): boolean {
  return block.lineHeight != null && block.lineHeight !== '';
}

/** "#rrggbb" at the given opacity; any other colour as it is. */
export function blockBackground(color: string, opacityPercent: number): string {
  if (!color.startsWith('#')) return color;
  const channel = (from: number) => parseInt(color.slice(from, from + 2), 16);
  return `rgba(${channel(1)}, ${channel(3)}, ${channel(5)}, ${opacityPercent / 100})`;
}

export function textBlockStyle(
  block: BookTextBlock,
  textSize: number,
  fontFamily: string,
  textBackgroundOpacity: number,
): CSSProperties {
  const withBackground = textBackgroundOpacity > 0;
  const fontSizePx = block.fontSize ? block.fontSize : Math.max(textSize, MIN_TEXT_SIZE);
  return {
    background: withBackground
      ? blockBackground(block.backgroundColor || DEFAULT_BACKGROUND, textBackgroundOpacity)
      : 'transparent',
    fontSize: `${fontSizePx / 16}rem`,
    lineHeight: hasOwnLineHeight(block)
      ? block.lineHeight
      : withBackground
        ? 'var(--book-text-line-height-with-bg, 1.5)'
        : 'var(--book-text-line-height-no-bg, 1.5)',
    color: block.textColor || 'white',
    padding: withBackground ? '8px 12px' : 0,
    borderRadius: withBackground ? 6 : 0,
    fontFamily: bookFontVariable(fontFamily),
    fontWeight: block.fontWeight || 'var(--book-text-weight, 400)',
    textShadow: 'none',
    display: 'inline',
    width: 'auto',
    whiteSpace: 'pre-line',
    overflowWrap: 'break-word',
    wordBreak: 'break-word',
    // Each line of a wrapped block keeps its own rounded background.
    boxDecorationBreak: 'clone',
    WebkitBoxDecorationBreak: 'clone',
    boxSizing: 'border-box',
    transition: 'all 0.2s ease',
  };
}

/** The positioned box around a block, in the page layer's own coordinates. */
export function blockBoxStyle(block: BookTextBlock, textStyle: CSSProperties): CSSProperties {
  const place = (value: string | undefined) => value || 'auto';
  const { top, left, right, bottom } = block.position ?? {};
  return {
    position: 'absolute',
    top: place(top),
    left: place(left),
    right: place(right),
    bottom: place(bottom),
    maxWidth: block.maxWidth || DEFAULT_MAX_WIDTH,
    ...(hasOwnLineHeight(block)
      ? { fontSize: textStyle.fontSize, lineHeight: textStyle.lineHeight }
      : {}),
  };
}

/**
 * Indices of the timed words after which a text line ends. The text only
 * places the line ends; the words shown are those of the timestamps.
 */
export function lineEndIndices(text: string): Set<number> {
  const ends = new Set<number>();
  const lines = text.split('\n');
  let count = 0;
  for (const line of lines.slice(0, -1)) {
    count += line.trim().split(/\s+/).filter(Boolean).length;
    // A line with no words adds no break of its own.
    if (count > 0) ends.add(count - 1);
  }
  return ends;
}
