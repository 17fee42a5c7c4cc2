// Colours a booklet's record chooses (a group's colour, a painted cell) are
// data and stay as they are under every theme. The text on them takes black
// or white by the colour's own luminance, through --on-record, which the
// themes apply (the normal theme keeps the design's white).
import type { CSSProperties } from 'react';

const channel = (v: number) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);

/** Red, green and blue (0-1) of a "#rgb" or "#rrggbb" colour, or null for anything else. */
export function recordChannels(colour: string): number[] | null {
  const m = /^#([0-9a-f]{3}|[0-9a-f]{6})$/i.exec(colour.trim());
  if (!m) return null;
  const hex = m[1].length === 3 ? [...m[1]].map((c) => c + c).join('') : m[1];
  return [0, 2, 4].map((i) => parseInt(hex.slice(i, i + 2), 16) / 255);
}

const luminance = ([r, g, b]: number[]) => 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);

/** Relative luminance of a "#rgb" or "#rrggbb" colour, or null for anything else. */
export function recordLuminance(colour: string): number | null {
  const rgb = recordChannels(colour);
  return rgb === null ? null : luminance(rgb);
}

// White reads at 4.5:1 on a fill no more luminant than this (with a margin
// for the rounding of the mixed colour).
const WHITE_TEXT_UP_TO = 1.05 / 4.6 - 0.05;

// The dark ink (--color-blk-on-record-dark, the same in every theme) has this
// luminance; it reads at 4.5:1 on a fill at least as luminant as the bound.
export const DARK_INK_LUMINANCE = 0.0092;
const DARK_TEXT_FROM_Y = 4.6 * (DARK_INK_LUMINANCE + 0.05) - 0.05;

// The least percentage of `towards` (black 0 or white 1) that, mixed into the
// colour in sRGB, gives a luminance `ok` accepts.
function leastMix(rgb: number[], towards: 0 | 1, ok: (y: number) => boolean): number {
  return Array.from({ length: 101 }, (_, p) => p).find((p) => ok(luminance(rgb.map((c) => c + (towards - c) * (p / 100)))))!;
}

/**
 * A fill of the colour's own hue that white text reads on: the colour itself
 * when it is dark enough, else the colour mixed with the least black that
 * makes it so. A colour it cannot judge stays as it is.
 */
export function whiteTextFill(colour: string): string {
  const rgb = recordChannels(colour);
  if (rgb === null) return colour;
  const black = leastMix(rgb, 0, (y) => y <= WHITE_TEXT_UP_TO);
  return black === 0 ? colour : `color-mix(in srgb, ${colour}, black ${black}%)`;
}

/** The same for the dark ink: the colour mixed with the least white that it reads on. */
export function darkTextFill(colour: string): string {
  const rgb = recordChannels(colour);
  if (rgb === null) return colour;
  const white = leastMix(rgb, 1, (y) => y >= DARK_TEXT_FROM_Y);
  return white === 0 ? colour : `color-mix(in srgb, ${colour}, white ${white}%)`;
}

// Above this luminance the dark text reads better than white.
const DARK_TEXT_FROM = 0.2;

export const LIGHT_INK = 'var(--color-blk-on-record-light)';
export const DARK_INK = 'var(--color-blk-on-record-dark)';

/** The theme's text colour that reads on a record's colour, or null for a colour it cannot judge. */
export function recordInk(colour: string): string | null {
  const y = recordLuminance(colour);
  if (y === null) return null;
  return y > DARK_TEXT_FROM ? DARK_INK : LIGHT_INK;
}

/**
 * The colour as a ground for the ink `recordInk` picks on it: a mid-tone that
 * neither ink quite reads on is moved just far enough towards that ink's
 * opposite. Any other colour, and one it cannot judge, stays as it is.
 */
export function inkGround(colour: string): string {
  return recordInk(colour) === DARK_INK ? darkTextFill(colour) : whiteTextFill(colour);
}

/** Style that names the readable text colour for a record's colour (with class `on-record-colour`). */
export function onRecordColour(colour: string): CSSProperties {
  const ink = recordInk(colour);
  return ink === null ? {} : ({ '--on-record': ink } as CSSProperties);
}
