// Pure pieces of the page article and the narration footer.
import type { ActivityPage } from '../../data/document-types';
import { AUDIO_SPEED_STEPS } from '../../data/reading-presets';
import { readSequenceCover } from '../../blocks/sequence-cover/logic';
import { plainText } from '../../shared/widgets/inline-marks';

// Each letter reads at 4.5:1 on the page's white: the lighter steps of yellow, cyan and orange did not.
export const RAINBOW_COLORS: readonly string[] = [
  'var(--color-blk-red-600)',
  'var(--color-blk-orange-700)',
  'var(--color-blk-amber-700)',
  'var(--color-blk-emerald-700)',
  'var(--color-blk-cyan-700)',
  'var(--color-blk-blue-700)',
  'var(--color-blk-violet-600)',
  'var(--color-blk-pink-700)',
];

/** The corners of the sub-activity badge's 12-pointed star, in per cent of its box: tips and inner points in turn. */
export const STAR_POINTS: readonly (readonly [number, number])[] = [
  [50, 0], [61, 11], [75, 5], [73, 21], [89, 25], [80, 38], [95, 50], [80, 62], [89, 75], [73, 79],
  [75, 95], [61, 89], [50, 100], [39, 89], [25, 95], [27, 79], [11, 75], [20, 62], [5, 50], [20, 38], [11, 25],
  [27, 21], [25, 5], [39, 11],
];

export const STAR_CLIP_PATH = `polygon(${STAR_POINTS.map(([x, y]) => `${x}% ${y}%`).join(', ')})`;

// The text keeps to the polygon of the star's inner points, drawn a little
// in towards the centre so that no glyph touches an edge once rounded.
const STAR_INNER = STAR_POINTS.filter((_, i) => i % 2 === 1).map(([x, y]) => [50 + (x - 50) * 0.92, 50 + (y - 50) * 0.92] as const);
// A star wider than twice its height, or taller than twice its width, no longer looks like one.
const STAR_MAX_ASPECT = 2;

/** How far up and down from the centre (in per cent) the inner polygon reaches at `dx` per cent right and left of it. */
function innerReach(dx: number): number {
  let reach = Infinity;
  for (const x of [50 + dx, 50 - dx]) {
    const ys: number[] = [];
    STAR_INNER.forEach(([x1, y1], i) => {
      const [x2, y2] = STAR_INNER[(i + 1) % STAR_INNER.length];
      if (x < Math.min(x1, x2) || x > Math.max(x1, x2)) return;
      if (x1 === x2) ys.push(y1, y2);
      else ys.push(y1 + ((y2 - y1) * (x - x1)) / (x2 - x1));
    });
    if (ys.length === 0) return 0;
    reach = Math.min(reach, 50 - Math.min(...ys), Math.max(...ys) - 50);
  }
  return Math.max(0, reach);
}

/**
 * The smallest star box (by area, in the units given) whose inner points
 * leave a centred text of these half extents inside the star, no more than
 * twice as wide as tall or as tall as wide.
 */
export function starBoxFor(halfWidth: number, halfHeight: number): { width: number; height: number } {
  let best = { width: Infinity, height: Infinity };
  for (let dx = 0.5; dx < 50; dx += 0.25) {
    const dy = innerReach(dx);
    if (dy <= 0) break;
    let width = (halfWidth * 100) / dx;
    let height = (halfHeight * 100) / dy;
    // A box grown either way keeps the text inside: the polygon holds its centre.
    width = Math.max(width, height / STAR_MAX_ASPECT);
    height = Math.max(height, width / STAR_MAX_ASPECT);
    if (width * height < best.width * best.height) best = { width, height };
  }
  return best;
}

/**
 * The width to hold a label of words to so that its star fits `room` (all in
 * layout pixels), from the label's width as it is and the star drawn round
 * it; null when that star already fits. The star grows about as its text
 * widens, so the text narrows by the share the star is too wide.
 */
export function labelWidthFor(textWidth: number, starWidth: number, room: number): number | null {
  if (!(room > 0) || starWidth <= room) return null;
  return Math.max(1, Math.floor((textWidth * room) / starWidth));
}

/**
 * The speed after `speed` in the cycle of steps. A speed set elsewhere (the
 * settings slider) that is not a step counts as its nearest step, the slower
 * one on a tie.
 */
export function nextAudioSpeed(speed: number, steps: readonly number[] = AUDIO_SPEED_STEPS): number {
  let best = 0;
  for (let i = 1; i < steps.length; i++) {
    const d = Math.abs(steps[i] - speed);
    const bestD = Math.abs(steps[best] - speed);
    if (d < bestD || (d === bestD && steps[i] < steps[best])) best = i;
  }
  return steps[(best + 1) % steps.length];
}

/** The speed as the footer shows it: "0.75", "1", "1.5". */
export function speedText(speed: number): string {
  // Slider steps of 0.1 can leave float noise such as 1.2000000000000002.
  return String(Math.round(speed * 100) / 100);
}

/** Where the activity sits in the booklet, 0 to 100. */
export function activityPercent(activityNumber: number, totalActivities: number): number {
  if (!(totalActivities > 0)) return 0;
  return (activityNumber / totalActivities) * 100;
}

export function isCoverPage(page: ActivityPage): boolean {
  return Array.isArray(page.content) && page.content[0]?.type === 'sequence-cover';
}

/** A cover page's name: its cover's title words, as a screen reader should say them. */
export function coverTitle(page: ActivityPage): string | undefined {
  const heading = isCoverPage(page) ? readSequenceCover(page.content[0]).heading : undefined;
  return (heading && plainText(heading.text)) || undefined;
}

/**
 * The badge text: the activity's own label when it has one (an empty label
 * means no badge), else the first named "sub-activity" block of the page.
 */
export function badgeText(page: ActivityPage, activityLabel: string | null | undefined): string | null {
  if (activityLabel !== undefined && activityLabel !== null) return activityLabel === '' ? null : activityLabel;
  const blocks = Array.isArray(page.content) ? page.content : [];
  for (const block of blocks) {
    if (block?.type === 'sub-activity' && typeof block.label === 'string' && block.label !== '') return block.label;
  }
  return null;
}

/** One character of a rainbow title and its colour (none for spaces). */
export interface ColoredChar {
  char: string;
  color: string | null;
}

/** Rainbow letters of a title without timings: spaces take no colour step. */
export function rainbowChars(text: string): ColoredChar[] {
  let step = 0;
  return Array.from(text, (char) =>
    /\s/.test(char) ? { char, color: null } : { char, color: RAINBOW_COLORS[step++ % RAINBOW_COLORS.length] },
  );
}

/** A title as it comes, cut into its words and the whitespace between them. */
export function titlePieces(text: string): { text: string; word: boolean }[] {
  return text
    .split(/(\s+)/)
    .filter((piece) => piece !== '')
    .map((piece) => ({ text: piece, word: !/\s/.test(piece) }));
}

/** A title cut at runs of whitespace, for word-by-word highlighting. */
export function titleWords(text: string): string[] {
  return text.split(/\s+/).filter((w) => w !== '');
}

/**
 * Rainbow letters of timed words: a letter's colour follows its place in the
 * words joined by single spaces, so each space advances the colour too.
 */
export function rainbowWords(words: readonly string[]): ColoredChar[][] {
  let position = 0;
  return words.map((word, i) => {
    if (i > 0) position++;
    return Array.from(word, (char) => ({ char, color: RAINBOW_COLORS[position++ % RAINBOW_COLORS.length] }));
  });
}
