import { Volume2 } from 'lucide-react';
import { playAudio } from '../../shared/audio/audio-manager';

/** 28 px listen button over a card's top-right corner; it never selects the card. */
export function ListenCornerButton({ label, audioSrc }: { label: string; audioSrc: string }) {
  return (
    <button
      type="button"
      aria-label={label}
      title={label}
      onClick={(e) => {
        e.stopPropagation();
        playAudio(audioSrc);
      }}
      className="absolute -right-2 -top-2 z-10 inline-flex h-7 w-7 items-center justify-center rounded-full bg-primary text-white shadow hover:opacity-90"
    >
      <Volume2 size={14} aria-hidden="true" />
    </button>
  );
}
