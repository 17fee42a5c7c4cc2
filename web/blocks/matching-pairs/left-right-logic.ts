import type { MatchingPair } from './logic';

export const DEFAULT_LEFT_RIGHT_SUCCESS = '¡Uniste correctamente los productos con sus comercios!';

/** Longest wait for a word clip before its feedback is given up. */
export const WORD_CLIP_WAIT_MS = 4500;
/** A wrong attempt without a word clip stays marked this long. */
export const WRONG_NO_CLIP_MS = 1500;
/** A wrong attempt with a word clip stays marked this long after the clip ends. */
export const WRONG_AFTER_CLIP_MS = 1200;

/** The distinct right texts, in order of first occurrence. */
export function leftRightWords(pairs: readonly MatchingPair[]): string[] {
  return [...new Set(pairs.map((p) => p.right))];
}

/** A word's clip: the right clip of the first pair that names it. */
export function wordClip(pairs: readonly MatchingPair[], word: string): string | undefined {
  return pairs.find((p) => p.right === word)?.rightAudioSrc;
}

/** A word is complete when every item that belongs to it is found. */
export function wordComplete(pairs: readonly MatchingPair[], matches: ReadonlyMap<string, string>, word: string): boolean {
  return pairs.every((p) => p.right !== word || matches.has(p.left));
}

export type ItemImageSize = 'md' | 'lg' | 'xl';

export function itemImageSize(largeImages: unknown, hideLeftText: unknown): ItemImageSize {
  if (hideLeftText === true) return 'xl';
  return largeImages === true ? 'lg' : 'md';
}

export interface AttemptSteps {
  /** True while no newer word pick or reset has happened. */
  isCurrent: () => boolean;
  feedback: () => void;
  /** The clear of a wrong attempt; null for a right one. */
  clear: (() => void) | null;
}

/**
 * Plays an attempt's feedback and clears a wrong one, each at most once:
 * without a word clip the feedback is immediate; with one it follows the
 * clip's end, and nothing waits longer than 4.5 s for it.
 */
export function followWordClip(clip: HTMLAudioElement | null, { isCurrent, feedback, clear }: AttemptSteps): void {
  let fed = false;
  let cleared = false;
  const giveFeedback = () => {
    if (fed) return;
    fed = true;
    if (isCurrent()) feedback();
  };
  const clearOnce = () => {
    if (cleared || !clear) return;
    cleared = true;
    if (isCurrent()) clear();
  };
  if (!clip) {
    giveFeedback();
    if (clear) setTimeout(clearOnce, WRONG_NO_CLIP_MS);
    return;
  }
  const onEnded = () => {
    clip.removeEventListener('ended', onEnded);
    giveFeedback();
    if (clear) setTimeout(clearOnce, WRONG_AFTER_CLIP_MS);
  };
  clip.addEventListener('ended', onEnded);
  setTimeout(() => {
    clip.removeEventListener('ended', onEnded);
    // A clip still playing, stopped by another, or never started loses its feedback.
    if (clip.ended) giveFeedback();
    else fed = true;
    clearOnce();
  }, WORD_CLIP_WAIT_MS);
}
