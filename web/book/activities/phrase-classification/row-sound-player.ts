// The sentence player of the phrase and ending activities: one element per
// component at full volume, silent about failures (a row without a clip, or a
// refused start, simply stays quiet).
import { useCallback, useEffect, useRef } from 'react';

export interface RowSoundPlayer {
  play(url: string | undefined | null): void;
}

export function useRowSoundPlayer(): RowSoundPlayer {
  const element = useRef<HTMLAudioElement | null>(null);

  useEffect(
    () => () => {
      element.current?.pause();
    },
    [],
  );

  const play = useCallback((url: string | undefined | null) => {
    if (!url) return;
    try {
      element.current ??= new Audio();
      const audio = element.current;
      audio.pause();
      audio.currentTime = 0;
      audio.src = url;
      void audio.play()?.catch(() => undefined);
    } catch {
      // A start that throws at once is ignored like a refused one.
    }
  }, []);

  return { play };
}
