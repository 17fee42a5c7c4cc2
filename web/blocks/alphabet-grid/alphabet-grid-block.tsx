import { useCallback, useEffect, useRef, useState } from 'react';
import { Pause, Play } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import { isNarrationPlaying, playAudioSequence, stopAudio } from '../../shared/audio/audio-manager';
import { AudioSectionLabel } from '../../shared/widgets/audio-section-label';
import { AlphabetCard } from './alphabet-card';
import { DIGRAPHS_LABEL, splitLetters, type AlphabetLetter, type PlacedLetter } from './alphabet-letter';
import { letterClips, readAlphabetGrid, runPlayAll, scheduleAutoPlayAll } from './logic';

// Up to nine cards a row, as many as still hold a word of nine letters at
// the chosen size and spacing (at the default size, nine on a wide page).
const GRID =
  'grid gap-3 grid-cols-[repeat(auto-fill,minmax(max(calc(4.5em_+_9_*_var(--reading-letter-spacing,0em)),calc((100%_-_6rem)/9)),1fr))]';

const audioSpeed = () => fasciculosAccessibilityStore.getState().audioSpeed;

/** "alphabet-grid": picture cards that speak their letter and word, and a play-all run. */
export function AlphabetGridBlock({ block }: { block: ContentBlock }) {
  const record = readAlphabetGrid(block);
  const [highlightedIndex, setHighlightedIndex] = useState<number | null>(null);
  const [playingAll, setPlayingAll] = useState(false);
  // The one playback the block owns: a card's clips or play-all.
  const playback = useRef<AbortController | null>(null);
  const letters = useRef(record.letters);
  letters.current = record.letters;

  const stop = useCallback(() => {
    playback.current?.abort();
    playback.current = null;
    stopAudio();
    setHighlightedIndex(null);
    setPlayingAll(false);
  }, []);

  const playAll = useCallback(() => {
    stop();
    setPlayingAll(true);
    const handle = new AbortController();
    playback.current = handle;
    void runPlayAll(letters.current, audioSpeed(), handle.signal, setHighlightedIndex).then((finished) => {
      if (!finished || playback.current !== handle) return;
      playback.current = null;
      setHighlightedIndex(null);
      setPlayingAll(false);
    });
  }, [stop]);

  const interact = (entry: AlphabetLetter) => {
    if (isNarrationPlaying()) return;
    stop();
    const clips = letterClips(entry);
    if (clips.length > 0) playback.current = playAudioSequence(clips, audioSpeed());
  };

  useEffect(() => {
    // The setting counts as it stands when the block appears.
    const cancel = fasciculosAccessibilityStore.getState().autoAudio ? scheduleAutoPlayAll(isNarrationPlaying, playAll) : undefined;
    return () => {
      cancel?.();
      playback.current?.abort();
    };
  }, [playAll]);

  const { letters: main, digraphs } = splitLetters(record.letters);
  const cards = (placed: PlacedLetter[]) => (
    <div className={GRID}>
      {placed.map(({ entry, index }) => (
        <AlphabetCard key={index} entry={entry} isHighlighted={highlightedIndex === index} onInteract={interact} />
      ))}
    </div>
  );

  return (
    <div className="flex flex-col gap-4">
      <div className="flex justify-end">
        <button
          type="button"
          onClick={playingAll ? stop : playAll}
          aria-label={playingAll ? 'Detener reproducción automática' : 'Reproducir todo el abecedario'}
          // No wider than the block: a word wider than a narrow, zoomed page breaks inside the button.
          className="inline-flex min-w-0 max-w-full items-center gap-2 rounded-full bg-primary px-4 py-2 text-sm font-semibold text-white shadow-sm transition-colors hover:bg-primary-dark"
        >
          {playingAll ? <Pause size={16} aria-hidden="true" className="shrink-0" /> : <Play size={16} aria-hidden="true" className="shrink-0" />}
          <span className="min-w-0">{playingAll ? 'Detener' : 'Reproducir todo'}</span>
        </button>
      </div>
      {cards(main)}
      {digraphs.length > 0 && (
        <>
          <AudioSectionLabel label={DIGRAPHS_LABEL} audioSrc={record.digraphsAudioSrc} audioTimestamps={record.digraphsAudioTimestamps} />
          {cards(digraphs)}
        </>
      )}
    </div>
  );
}
