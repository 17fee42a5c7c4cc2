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

// The idle disc is the primary tint mixed with the theme's white, opaque: a
// see-through tint over a coloured card (a green one once answered) left the
// speaker too faint to make out.
const IDLE_LOOK =
  'text-primary bg-[color-mix(in_srgb,var(--color-primary)_10%,var(--color-white))] ' +
  'hover:bg-[color-mix(in_srgb,var(--color-primary)_20%,var(--color-white))] ' +
  'active:bg-[color-mix(in_srgb,var(--color-primary)_30%,var(--color-white))]';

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
        (playing ? 'bg-primary text-white' : IDLE_LOOK)
      }
    >
      <Glyph size={small ? 14 : 18} aria-hidden="true" fill={playing ? 'currentColor' : 'none'} />
    </button>
  );
}
