import { BOOKLET_DISABLED } from '../../shared/disabled-look';
import { Icon } from '../../assets/icons/icon';
import { activityPercent, nextAudioSpeed, speedText } from './logic';

export { nextAudioSpeed } from './logic';

export interface ActivityAudioFooterProps {
  activityNumber: number;
  totalActivities: number;
  isPlaying: boolean;
  audioSpeed: number;
  hasAudio: boolean;
  onPlayPause: () => void;
  onSeekBack: () => void;
  onSeekForward: () => void;
  onSpeedChange: (speed: number) => void;
}

const SIDE_BUTTON =
  `flex shrink-0 items-center justify-center rounded-full p-2 text-gray-700 enabled:hover:bg-gray-100 ${BOOKLET_DISABLED}`;

/** The narration bar at the bottom of an activity page; the page owns every value. */
export function ActivityAudioFooter({
  activityNumber,
  totalActivities,
  isPlaying,
  audioSpeed,
  hasAudio,
  onPlayPause,
  onSeekBack,
  onSeekForward,
  onSpeedChange,
}: ActivityAudioFooterProps) {
  const speed = speedText(audioSpeed);
  return (
    <footer className="fixed inset-x-0 bottom-0 z-40 border-t border-border bg-surface">
      <div className="mx-auto flex h-16 max-w-[56rem] items-center gap-6 px-4">
        <button type="button" aria-label="Retroceder audio" disabled={!hasAudio} onClick={onSeekBack} className={SIDE_BUTTON}>
          <Icon name="skip_back" size={22} />
        </button>
        <button
          type="button"
          aria-label={isPlaying ? 'Pausar audio' : 'Reproducir audio'}
          disabled={!hasAudio}
          onClick={onPlayPause}
          className={`flex h-11 w-11 shrink-0 items-center justify-center rounded-full bg-primary text-white shadow-sm ${BOOKLET_DISABLED}`}
        >
          <Icon name={isPlaying ? 'pause' : 'play'} size={20} />
        </button>
        <button type="button" aria-label="Avanzar audio" disabled={!hasAudio} onClick={onSeekForward} className={SIDE_BUTTON}>
          <Icon name="skip_forward" size={22} />
        </button>
        <button
          type="button"
          aria-label={`Velocidad ${speed}x, pulsa para cambiar`}
          disabled={!hasAudio}
          onClick={() => onSpeedChange(nextAudioSpeed(audioSpeed))}
          className={`shrink-0 rounded-lg border-2 border-transparent px-2 py-1 text-sm font-bold text-gray-700 tabular-nums enabled:hover:bg-gray-100 ${BOOKLET_DISABLED}`}
        >
          {speed}x
        </button>
        <input
          type="range"
          min={0}
          max={100}
          value={activityPercent(activityNumber, totalActivities)}
          // Shows the position only; a drag snaps back to it.
          onChange={() => {}}
          aria-label={`Progreso: actividad ${activityNumber} de ${totalActivities}`}
          className="h-1 min-w-0 flex-1 accent-primary"
        />
        <span className="shrink-0 text-sm font-bold text-primary tabular-nums">
          {activityNumber}/{totalActivities}
        </span>
      </div>
    </footer>
  );
}
