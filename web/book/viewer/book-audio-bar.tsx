import { BOOK_DISABLED, BOOK_DISABLED_FILLED } from '../../shared/disabled-look';
import { lockedButton } from '../../shared/focus/locked';
import type { CSSProperties } from 'react';
import { Icon } from '../../assets/icons/icon';
import { BOOK_STRINGS } from '../strings';
import { formatPlaybackTime } from './page-fit';

const NARRATION_BLUE = 'var(--color-book-primary-600)';
const TRACK_REST = 'var(--color-book-gray-200)';

export interface BookAudioBarProps {
  currentPage: number;
  totalPages: number;
  hasAudio: boolean;
  narrationOn: boolean;
  paused: boolean;
  currentTime: number;
  duration: number;
  audioSpeed: number;
  offline: boolean;
  onPrevPage: () => void;
  onNextPage: () => void;
  onToggleNarration: () => void;
  onPauseResume: () => void;
  onSeek: (seconds: number) => void;
  onCycleSpeed: () => void;
}

// The track is the element's own background; only the thumb needs drawing.
const THUMB =
  '[&::-webkit-slider-thumb]:h-4 [&::-webkit-slider-thumb]:w-4 [&::-webkit-slider-thumb]:appearance-none ' +
  '[&::-webkit-slider-thumb]:rounded-full [&::-webkit-slider-thumb]:border-2 [&::-webkit-slider-thumb]:border-book-on-deep ' +
  '[&::-webkit-slider-thumb]:bg-book-primary-600 [&::-webkit-slider-thumb]:shadow disabled:[&::-webkit-slider-thumb]:bg-book-gray-400';

const roundButton = 'flex shrink-0 items-center justify-center rounded-full disabled:cursor-not-allowed';
const pageButton = `${roundButton} h-10 w-10 contrast-hover ${BOOK_DISABLED}`;

/** Page and narration controls under the page. It never leaves the book nor switches the narration off. */
export function BookAudioBar(props: BookAudioBarProps) {
  const { currentPage, totalPages, hasAudio, narrationOn, paused, currentTime, duration, audioSpeed, offline } = props;
  const playing = narrationOn && !paused;
  const filled = duration > 0 ? (currentTime / duration) * 100 : 0;
  const track: CSSProperties = {
    background: `linear-gradient(to right, ${NARRATION_BLUE} 0%, ${NARRATION_BLUE} ${filled}%, ${TRACK_REST} ${filled}%, ${TRACK_REST} 100%)`,
  };
  return (
    <footer
      aria-label={BOOK_STRINGS.bookReader.barLabel}
      className="book-audio-bar contrast-bg contrast-text contrast-border flex w-full flex-wrap items-center gap-3 border-t px-4 py-2"
    >
      <button
        type="button"
        className={pageButton}
        aria-label={BOOK_STRINGS.bookReader.prevPage}
        {...lockedButton(currentPage <= 0, props.onPrevPage)}
      >
        <Icon name="skip_back" size={20} />
      </button>
      <button
        type="button"
        className={`${roundButton} h-12 w-12 bg-book-primary-600 text-book-on-deep ${BOOK_DISABLED_FILLED}`}
        aria-label={playing ? 'Pausar narración' : 'Reproducir narración'}
        disabled={!hasAudio}
        onClick={narrationOn ? props.onPauseResume : props.onToggleNarration}
      >
        <Icon name={playing ? 'pause' : 'play'} size={24} />
      </button>
      <button
        type="button"
        className={pageButton}
        aria-label={BOOK_STRINGS.bookReader.nextPage}
        {...lockedButton(currentPage >= totalPages - 1, props.onNextPage)}
      >
        <Icon name="skip_forward" size={20} />
      </button>
      <span className="text-sm tabular-nums">{formatPlaybackTime(currentTime)}</span>
      <input
        type="range"
        className={`${THUMB} book-audio-position h-1.5 min-w-24 flex-1 cursor-pointer appearance-none rounded-full disabled:cursor-default`}
        style={track}
        min={0}
        max={duration > 0 ? duration : 100}
        step={0.1}
        value={Math.min(currentTime, duration)}
        aria-label="Posición de audio"
        disabled={!(narrationOn && duration > 0)}
        onChange={(e) => props.onSeek(Number(e.target.value))}
      />
      <span className="text-sm tabular-nums">{formatPlaybackTime(duration)}</span>
      <button
        type="button"
        className="min-h-11 min-w-11 rounded-full px-2 text-sm font-bold contrast-hover"
        title="Velocidad de audio"
        aria-label={`Velocidad ${audioSpeed}x`}
        onClick={props.onCycleSpeed}
      >
        {audioSpeed}x
      </button>
      <p className="text-sm whitespace-nowrap">
        Página {currentPage + 1} de {totalPages}
      </p>
      {offline && (
        <span className="inline-flex items-center gap-1 rounded-full border border-book-violet-200 bg-book-violet-50 px-2 py-0.5 text-[11px] font-semibold text-book-violet-700">
          <Icon name="wifi_off" size={12} />
          {BOOK_STRINGS.bookReader.offline}
        </span>
      )}
    </footer>
  );
}
