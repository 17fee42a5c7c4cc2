// One audio element per user (the frame, each type component) for the clips
// that pointer moves and the title start. A play stops only this element.
import { useCallback, useEffect, useRef } from 'react';
import { BOOK_ACTIVITY_VOLUME } from '../../text/constants';

export interface InteractiveAudio {
  play: (url: string | null | undefined) => void;
}

export function useInteractiveAudio(enabled: boolean): InteractiveAudio {
  const audioRef = useRef<HTMLAudioElement | null>(null);
  const enabledRef = useRef(enabled);
  enabledRef.current = enabled;

  const play = useCallback((url: string | null | undefined) => {
    if (!enabledRef.current || !url) return;
    const warn = (error: unknown) => console.warn('Interactive audio play failed:', error);
    try {
      if (!audioRef.current) {
        audioRef.current = new Audio();
        audioRef.current.volume = BOOK_ACTIVITY_VOLUME;
      }
      const audio = audioRef.current;
      audio.pause();
      audio.currentTime = 0;
      audio.src = url;
      const started = audio.play() as Promise<void> | undefined;
      if (started && typeof started.catch === 'function') started.catch(warn);
    } catch (error) {
      warn(error);
    }
  }, []);

  useEffect(
    () => () => {
      const audio = audioRef.current;
      audioRef.current = null;
      if (!audio) return;
      audio.pause();
      audio.src = '';
    },
    [],
  );

  return { play };
}
