import { useEffect, useRef, useState } from 'react';
import { Square, Volume2 } from 'lucide-react';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import { playAudio } from '../audio/audio-manager';

export interface AudioButtonProps {
  audioSrc: string;
  label?: string;
  autoPlay?: boolean;
  size?: string;
  onAudio?: (element: HTMLAudioElement) => void;
}

/** Circular listen button; its clip goes through the audio manager. */
export function AudioButton({ audioSrc, label = 'Escuchar', autoPlay = false, size = 'sm', onAudio }: AudioButtonProps) {
  const autoAudio = fasciculosAccessibilityStore((s) => s.autoAudio);
  const [playing, setPlaying] = useState(false);
  const tracked = useRef<HTMLAudioElement | null>(null);

  const start = () => {
    const element = playAudio(audioSrc);
    tracked.current = element;
    setPlaying(true);
    // Any other clip of the manager pauses this one: the button follows.
    const settle = () => {
      if (tracked.current !== element) return;
      tracked.current = null;
      setPlaying(false);
    };
    element.addEventListener('ended', settle);
    element.addEventListener('pause', settle);
    element.addEventListener('error', settle);
    onAudio?.(element);
  };

  const press = () => {
    const element = tracked.current;
    if (element) {
      tracked.current = null;
      element.pause();
      element.currentTime = 0;
      setPlaying(false);
      return;
    }
    start();
  };

  // Only the first showing may start by itself; later changes start nothing.
  useEffect(() => {
    if (autoPlay && autoAudio && audioSrc) start();
    return () => tracked.current?.pause();
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const small = size === 'sm';
  const name = playing ? 'Detener audio' : label;
  const Glyph = playing ? Square : Volume2;
  return (
    <button
      type="button"
      aria-label={name}
      title={name}
      aria-pressed={playing}
      onClick={press}
      className={
        'inline-flex shrink-0 items-center justify-center rounded-full align-middle transition-colors ' +
        'focus-visible:outline-2 focus-visible:outline-offset-1 focus-visible:outline-primary ' +
        (small ? 'h-7 w-7 ' : 'h-9 w-9 ') +
        (playing ? 'bg-primary text-white' : 'bg-primary/10 text-primary hover:bg-primary/20 active:bg-primary/30')
      }
    >
      <Glyph size={small ? 14 : 18} aria-hidden="true" fill={playing ? 'currentColor' : 'none'} />
    </button>
  );
}
