import { Volume2 } from 'lucide-react';
import { playAudio } from '../../shared/audio/audio-manager';

/** Listen button over a card's top-right corner; it plays at once and never reaches the card. */
export function CornerAudioButton({ audioSrc, label }: { audioSrc: string; label: string }) {
  return (
    <button
      type="button"
      aria-label={`Escuchar ${label}`}
      title={`Escuchar ${label}`}
      onClick={(e) => {
        e.stopPropagation();
        e.preventDefault();
        playAudio(audioSrc);
      }}
      onKeyDown={(e) => e.stopPropagation()}
      className="absolute -right-2 -top-2 z-10 inline-flex h-7 w-7 items-center justify-center rounded-full bg-primary/10 text-primary shadow-sm sm:h-8 sm:w-8"
    >
      <Volume2 size={14} aria-hidden="true" />
    </button>
  );
}
