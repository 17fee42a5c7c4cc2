import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import type { WordTimestamp } from '../../data/document-types';
import { sampleWordIndex } from './word-timing';

/** The index of the word being spoken in `audio`, followed once per frame. */
export function useWordTiming(
  audio: HTMLAudioElement | null | undefined,
  timestamps: readonly WordTimestamp[] | null | undefined,
): number | null {
  const [index, setIndex] = useState<number | null>(null);
  const active = !!audio && !!timestamps && timestamps.length > 0;

  useEffect(() => {
    if (!audio || !timestamps || timestamps.length === 0) {
      setIndex(null);
      return;
    }
    let frame = 0;
    let last: number | null | undefined;
    // A change is drawn in the frame that samples it, not one frame later.
    const poll = () => {
      const sample = sampleWordIndex(audio, timestamps);
      if (sample !== last) {
        last = sample;
        flushSync(() => setIndex(sample));
      }
      frame = requestAnimationFrame(poll);
    };
    const onEnded = () => setIndex(null);
    audio.addEventListener('ended', onEnded);
    poll();
    return () => {
      cancelAnimationFrame(frame);
      audio.removeEventListener('ended', onEnded);
    };
  }, [audio, timestamps]);

  return active ? index : null;
}
