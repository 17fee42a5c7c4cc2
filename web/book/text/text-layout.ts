// Where and how a page's text block is drawn, and which of its words the
// narration is speaking. Pure: the components only turn these into elements.
import type { CSSProperties } from 'react';
import type { BookTextBlock, WordTimestamp } from '../../data/document-types';
import { bookFontVariable } from './constants';

// The box and halo colours a book's own text asks for: record colours, the same in every palette.
const DEFAULT_BACKGROUND = 'var(--color-book-record-box)';
const HALO_DARK = 'var(--color-book-on-record-dark)';
const HALO_LIGHT = 'var(--color-book-on-record-light)';
const DEFAULT_TEXT_COLOR = 'white';
const DEFAULT_MAX_WIDTH = '45%';
/** The reader's default text size, in pixels: the smallest it offers, and the size at which a block keeps its own. */
const MIN_TEXT_SIZE = 18;

/**
 * The first word whose span holds t; in a pause between two words the one
 * just spoken, so the light does not blink off between words; none before the
 * first word or after the last.
 */
export function findWordAt(words: readonly WordTimestamp[], t: number): number | null {
  if (t <= 0) return null;
  const index = words.findIndex((word) => word.start <= t && t <= word.end);
  if (index >= 0) return index;
  const before = words.findIndex((word, i) => i + 1 < words.length && word.end < t && t < words[i + 1].start);
  return before < 0 ? null : before;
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

/**
 * "#rrggbb" (or the default box) at the given opacity; any other colour as it is. Under a reader
 * contrast level the style sheet's --color-book-page-backing takes the place of the
 * book's colour.
 */
export function blockBackground(color: string, opacityPercent: number): string {
  const backing = `var(--color-book-page-backing, ${color})`;
  if (!color.startsWith('#') && color !== DEFAULT_BACKGROUND) return backing;
  return `color-mix(in srgb, ${backing} ${opacityPercent}%, transparent)`;
}

/** The page text's colour: the book's own, or the contrast level's (--color-book-page-text). */
export function pageTextColor(block: BookTextBlock): string {
  return `var(--color-book-page-text, ${block.textColor || DEFAULT_TEXT_COLOR})`;
}

/** sRGB channels of a hex colour (3 or 6 digits), the rgb function, "white" or "black"; null for anything else. */
function channelsOf(color: string): [number, number, number] | null {
  const c = color.trim().toLowerCase();
  if (c === 'white') return [255, 255, 255];
  if (c === 'black') return [0, 0, 0];
  const short = /^#([0-9a-f])([0-9a-f])([0-9a-f])$/.exec(c);
  if (short) return [1, 2, 3].map((i) => parseInt(short[i] + short[i], 16)) as [number, number, number];
  const long = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})/.exec(c);
  if (long) return [1, 2, 3].map((i) => parseInt(long[i], 16)) as [number, number, number];
  const rgb = /^rgba?\(\s*(\d+)[\s,]+(\d+)[\s,]+(\d+)/.exec(c);
  if (rgb) return [1, 2, 3].map((i) => Number(rgb[i])) as [number, number, number];
  return null;
}

function luminance([r, g, b]: [number, number, number]): number {
  const lin = (v: number) => {
    const s = v / 255;
    return s <= 0.03928 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

/**
 * Black or white, whichever stands further from the text colour: one of the
 * two is always at least 4.58:1 from any colour. Unknown colours are taken
 * as light text, the books' default.
 */
export function haloColor(textColor: string): typeof HALO_DARK | typeof HALO_LIGHT {
  const channels = channelsOf(textColor);
  if (!channels) return HALO_DARK;
  const l = luminance(channels);
  return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? HALO_DARK : HALO_LIGHT;
}

/**
 * A solid ring round every glyph in the halo colour, two rings of offsets
 * and a soft edge, so the text reads against whatever picture is under it.
 * In em, so it grows with the text.
 */
export function haloShadow(color: string): string {
  const rings: string[] = [];
  for (const radius of [0.05, 0.1]) {
    for (let step = 0; step < 8; step++) {
      const angle = (step * Math.PI) / 4;
      const x = Math.round(Math.cos(angle) * radius * 1000) / 1000;
      const y = Math.round(Math.sin(angle) * radius * 1000) / 1000;
      rings.push(`${x}em ${y}em 0 ${color}`);
    }
  }
  rings.push(`0 0 0.2em ${color}`);
  return rings.join(', ');
}

export function textBlockStyle(
  block: BookTextBlock,
  textSize: number,
  fontFamily: string,
  textBackgroundOpacity: number,
): CSSProperties {
  const withBackground = textBackgroundOpacity > 0;
  const readerSize = Math.max(textSize, MIN_TEXT_SIZE);
  // A block's own size is its size at the default reader size.
  const fontSizePx = block.fontSize ? block.fontSize * blockTextScale(block, textSize) : readerSize;
  // Where the picture shows through, the text carries its own contrast.
  const halo = textBackgroundOpacity < 100;
  const ownHalo = haloColor(block.textColor || DEFAULT_TEXT_COLOR);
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
    color: pageTextColor(block),
    // Side room only: each line carries its own ground, and ground above or
    // below the letters would be drawn over the descenders of the line before.
    padding: withBackground ? '0 12px' : 0,
    borderRadius: withBackground ? 6 : 0,
    fontFamily: bookFontVariable(fontFamily),
    fontWeight: block.fontWeight || 'var(--book-text-weight, 400)',
    textShadow: halo ? haloShadow(`var(--color-book-page-halo, ${ownHalo})`) : 'none',
    display: 'inline',
    width: 'auto',
    whiteSpace: 'pre-line',
    // Lines break between words; only a word longer than a whole line is broken.
    overflowWrap: 'break-word',
    wordBreak: 'normal',
    // Each line of a wrapped block keeps its own rounded background.
    boxDecorationBreak: 'clone',
    WebkitBoxDecorationBreak: 'clone',
    boxSizing: 'border-box',
    transition: 'all 0.2s ease',
  };
}

/** How much the reader's text size enlarges a block that has a size of its own. */
export function blockTextScale(block: BookTextBlock, textSize: number): number {
  return block.fontSize ? Math.max(textSize, MIN_TEXT_SIZE) / MIN_TEXT_SIZE : 1;
}

/**
 * The positioned box around a block, in the page layer's own coordinates. A
 * block whose text the reader enlarges may widen with it, as far as the
 * page's edge from where it stands, so that it wraps no sooner than the book
 * meant and does not grow down onto the block below.
 */
export function blockBoxStyle(
  block: BookTextBlock,
  textStyle: CSSProperties,
  scale = 1,
  visibleWidth?: number,
): CSSProperties {
  const place = (value: string | undefined) => value || 'auto';
  const { top, left, right, bottom } = block.position ?? {};
  const ownWidth = block.maxWidth || DEFAULT_MAX_WIDTH;
  const edge = left || right || '0px';
  const widths = [scale > 1 ? `calc(${ownWidth} * ${scale})` : ownWidth];
  if (scale > 1) widths.push(`calc(100% - ${edge} - 2%)`);
  // On a page zoomed wider than its area a line is no longer than the area shows, so a
  // child reads it whole without scrolling sideways along it. The area is scrolled to
  // the text when the page opens, so where the block stands takes nothing from it.
  if (visibleWidth !== undefined && Number.isFinite(visibleWidth) && visibleWidth > 0) {
    widths.push(`calc(${Math.floor(visibleWidth)}px - 4%)`);
  }
  return {
    position: 'absolute',
    top: place(top),
    left: place(left),
    right: place(right),
    bottom: place(bottom),
    maxWidth: widths.length > 1 ? `min(${widths.join(', ')})` : widths[0],
    ...(hasOwnLineHeight(block)
      ? { fontSize: textStyle.fontSize, lineHeight: textStyle.lineHeight }
      : {}),
  };
}

export interface PlacedBox {
  top: number;
  height: number;
  left: number;
  width: number;
}

/** Room kept between two text blocks that enlarged letters push together, in page units. */
export const BLOCK_GAP = 8;

/**
 * How far down each block must move so that none is drawn over another: the
 * book places its blocks for its own letter size, and larger letters grow a
 * block down onto the next. Each block keeps its place unless a block above
 * it that shares some of its width reaches into it; it then starts a gap
 * under that block's (moved) bottom. Boxes in reading order; the answer too.
 */
export function stackShifts(boxes: readonly PlacedBox[], gap = BLOCK_GAP): number[] {
  const order = boxes.map((_, i) => i).sort((a, b) => boxes[a].top - boxes[b].top || a - b);
  const shifts = boxes.map(() => 0);
  const placed: { top: number; bottom: number; left: number; right: number }[] = [];
  for (const i of order) {
    const box = boxes[i];
    let top = box.top;
    for (const other of placed) {
      const sideBySide = box.left >= other.right || box.left + box.width <= other.left;
      if (!sideBySide && top < other.bottom + gap && top + box.height > other.top) top = other.bottom + gap;
    }
    shifts[i] = top - box.top;
    placed.push({ top, bottom: top + box.height, left: box.left, right: box.left + box.width });
    placed.sort((a, b) => a.top - b.top);
  }
  return shifts;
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
