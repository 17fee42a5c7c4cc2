import { useEffect, useRef, useState } from 'react';
import clsx from 'clsx';
import { startMedia } from '../../shared/audio/start-media';
import { BOOK_BUSY_FILLED } from '../../shared/disabled-look';
import { lockedButton } from '../../shared/focus/locked';
import { InfoIcon } from '../info-icon';
import { BOOK_STRINGS } from '../strings';

export interface DescriptiveAudioButtonProps {
  audioUrl?: string | null;
  /** Placement, given by the page viewer. */
  className?: string;
  /** Index of the page on show; a change stops the description. */
  currentPage: number;
}

// Lets the element settle after a rewind before it is asked to play.
const START_DELAY_MS = 10;

/** Plays the spoken description of the page picture with an audio element of its own. */
export function DescriptiveAudioButton({ audioUrl, className, currentPage }: DescriptiveAudioButtonProps) {
  const [playing, setPlaying] = useState(false);
  const [starting, setStarting] = useState(false);
  const audioRef = useRef<HTMLAudioElement | null>(null);
  const startTimer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const lastPage = useRef(currentPage);
  const lastUrl = useRef(audioUrl);

  const stop = () => {
    const audio = audioRef.current;
    if (!audio) return;
    audio.pause();
    audio.currentTime = 0;
  };

  useEffect(() => {
    if (lastPage.current === currentPage) return;
    lastPage.current = currentPage;
    if (playing) {
      stop();
      setPlaying(false);
      setStarting(false);
    }
    // Only a page change stops it, not a change of whether it plays.
  }, [currentPage]);

  useEffect(() => {
    if (lastUrl.current === audioUrl) return;
    lastUrl.current = audioUrl;
    if (playing) {
      stop();
      setPlaying(false);
    }
    setStarting(false);
  }, [audioUrl]);

  // A start still waiting must not sound after the button has gone.
  useEffect(
    () => () => {
      if (startTimer.current !== null) clearTimeout(startTimer.current);
    },
    [],
  );

  if (!audioUrl) return null;

  const press = () => {
    const audio = audioRef.current;
    if (!audio || !audioUrl) return;
    if (playing) {
      audio.pause();
      setPlaying(false);
      return;
    }
    setStarting(true);
    startTimer.current = setTimeout(() => {
      startTimer.current = null;
      audio.currentTime = 0;
      startMedia(audio).then(
        () => {
          setPlaying(true);
          setStarting(false);
        },
        () => {
          // Refused (audio switched off, autoplay rules): the button stays idle.
          setPlaying(false);
          setStarting(false);
        },
      );
    }, START_DELAY_MS);
  };

  const onEnded = () => {
    setPlaying(false);
    if (audioRef.current) audioRef.current.currentTime = 0;
  };
  const onError = () => {
    console.error(BOOK_STRINGS.descriptiveAudio.loadError, audioUrl);
    setPlaying(false);
    setStarting(false);
  };

  const label = playing ? BOOK_STRINGS.audio.pauseDescription : BOOK_STRINGS.audio.playDescription;
  return (
    <>
      <audio ref={audioRef} src={audioUrl} preload="metadata" onEnded={onEnded} onError={onError} />
      <button
        type="button"
        title={label}
        aria-label={label}
        {...lockedButton(starting, press)}
        className={clsx(
          'flex h-10 w-10 items-center justify-center rounded-full shadow-md transition-all duration-200 lg:h-12 lg:w-12',
          playing ? 'bg-book-blue-600 text-book-on-deep' : 'bg-primary-50 text-primary-600',
          BOOK_BUSY_FILLED,
          className,
        )}
      >
        {starting ? (
          <span
            data-testid="description-starting"
            aria-hidden="true"
            className="h-5 w-5 animate-spin rounded-full border-2 border-current border-t-transparent"
          />
        ) : (
          <InfoIcon className="h-6 w-6 lg:h-7 lg:w-7" size={24} />
        )}
      </button>
    </>
  );
}
