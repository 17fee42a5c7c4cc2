// Which word of a text to light on each frame of the narration. A frame
// samples the clock; at 2× speed one frame can pass over a short word
// entirely, so the follower remembers how far it has lit and shows each
// word it passed for one frame (at most one frame late) before catching up.
import type { WordTimestamp } from '../../data/document-types';
import { findWordAt } from '../text/text-layout';

/** How far a text has been followed: the last word lit in order and the last clock reading. */
export interface WordFollow {
  reached: number;
  time: number;
}

export const FOLLOW_START: WordFollow = Object.freeze({ reached: -1, time: 0 });

/** A jump of the clock larger than this (seconds), or backwards, is a seek: no catching up. */
export const SEEK_GAP = 1;

/** Index of the last word that has started by `t`, -1 before the first. */
function lastStarted(words: readonly WordTimestamp[], t: number): number {
  let last = -1;
  for (let i = 0; i < words.length && words[i].start <= t; i++) last = i;
  return last;
}

/**
 * The word to light at clock reading `t` (null: none) and the follow state
 * for the next frame. Words are in spoken order.
 */
export function followWord(
  words: readonly WordTimestamp[],
  follow: WordFollow,
  t: number,
): { lit: number | null; follow: WordFollow } {
  const started = t > 0 ? lastStarted(words, t) : -1;
  const seek = t < follow.time || t - follow.time > SEEK_GAP;
  const reached = seek ? started : follow.reached;
  if (started > reached) {
    // A word has started that was never lit: light the first such one now.
    return { lit: reached + 1, follow: { reached: reached + 1, time: t } };
  }
  return { lit: findWordAt(words, t), follow: { reached, time: t } };
}
