// Pure pieces of the page article and the narration footer.
import type { ActivityPage } from '../../data/document-types';
import { AUDIO_SPEED_STEPS } from '../../data/reading-presets';

export const RAINBOW_COLORS: readonly string[] = [
  'var(--color-blk-wrong)',
  'var(--color-blk-orange-500)',
  'var(--color-blk-yellow-500)',
  'var(--color-blk-right)',
  'var(--color-blk-cyan-500)',
  'var(--color-blk-info)',
  'var(--color-blk-violet-500)',
  'var(--color-blk-pink-500)',
];

/** A 24-point star for the sub-activity badge. */
export const STAR_CLIP_PATH =
  'polygon(50% 0%, 61% 11%, 75% 5%, 73% 21%, 89% 25%, 80% 38%, 95% 50%, 80% 62%, 89% 75%, 73% 79%, ' +
  '75% 95%, 61% 89%, 50% 100%, 39% 89%, 25% 95%, 27% 79%, 11% 75%, 20% 62%, 5% 50%, 20% 38%, 11% 25%, ' +
  '27% 21%, 25% 5%, 39% 11%)';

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
