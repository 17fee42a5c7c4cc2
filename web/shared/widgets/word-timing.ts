import type { WordTimestamp } from '../../data/document-types';

/**
 * Index of the word spoken at `t` seconds, or null. Before the first word and
 * after the last word's end nothing is spoken; in a pause between two words
 * the earlier one stays current.
 */
export function wordIndexAt(timestamps: readonly WordTimestamp[], t: number): number | null {
  if (timestamps.length === 0 || t < timestamps[0].start) return null;
  const last = timestamps.length - 1;
  for (let i = last; i >= 0; i--) {
    if (timestamps[i].start <= t) return i === last && t > timestamps[i].end ? null : i;
  }
  return null;
}

/** One sample of a clip: nothing is spoken while it is paused or has ended. */
export function sampleWordIndex(
  audio: Pick<HTMLMediaElement, 'paused' | 'ended' | 'currentTime'>,
  timestamps: readonly WordTimestamp[],
): number | null {
  if (audio.paused || audio.ended) return null;
  return wordIndexAt(timestamps, audio.currentTime);
}
