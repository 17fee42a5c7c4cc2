import { useEffect, useState } from 'react';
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
    // The setter skips re-rendering when the sample equals the stored value.
    const poll = () => {
      setIndex(sampleWordIndex(audio, timestamps));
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
