import type { RefObject, SyntheticEvent } from 'react';
import { SignLanguageIcon } from '../../../shared/icons/reader-icons';
import { BOOK_STRINGS } from '../../strings';
import { TRANSPARENT_GIF } from '../../text/constants';

export interface ActivitySignVideoOverlayProps {
  isActive: boolean;
  currentSrc: string | null;
  isExpanded: boolean;
  videoRef: RefObject<HTMLVideoElement | null>;
}

// An ended clip keeps its last picture instead of going blank.
function holdLastFrame(event: SyntheticEvent<HTMLVideoElement>): void {
  const video = event.currentTarget;
  if (Number.isFinite(video.duration)) video.currentTime = video.duration;
}

/** The activity's sign-language clip in a column beside the content. */
export function ActivitySignVideoOverlay({ isActive, currentSrc, isExpanded, videoRef }: ActivitySignVideoOverlayProps) {
  if (!isActive || !currentSrc) return null;
  return (
    <div
      data-testid="activity-sign-video"
      className={`shrink-0 ${isExpanded ? 'w-[320px] lg:w-[420px]' : 'w-[280px] lg:w-[360px]'}`}
    >
      <video
        ref={videoRef}
        src={currentSrc}
        poster={TRANSPARENT_GIF}
        playsInline
        className="block h-auto w-full rounded-xl bg-transparent mix-blend-normal"
        onEnded={holdLastFrame}
      >
        {BOOK_STRINGS.lse.videoNotSupported}
      </video>
    </div>
  );
}

export interface ActivitySignVideoButtonsProps {
  hasVideos: boolean;
  isActive: boolean;
  hasCurrentVideo: boolean;
  isExpanded: boolean;
  onToggle: () => void;
  onToggleExpanded: () => void;
}

const ROUND =
  'flex items-center justify-center rounded-full shadow-lg transition-colors duration-200 ' +
  'focus-visible:ring-2 focus-visible:ring-(--focus-ring) focus-visible:ring-offset-2';

// Two arrows pointing outwards (grow) or inwards (shrink), on a 24 grid.
function GrowShrinkIcon({ shrink }: { shrink: boolean }) {
  return (
    <svg viewBox="0 0 24 24" width={24} height={24} fill="none" stroke="currentColor" strokeWidth={2.2}
      strokeLinecap="round" strokeLinejoin="round" aria-hidden="true" focusable="false">
      {shrink ? (
        <path d="M4 14h6v6M20 10h-6V4M10 14l-6 6M14 10l6-6" />
      ) : (
        <path d="M14 4h6v6M10 20H4v-6M20 4l-6 6M4 20l6-6" />
      )}
    </svg>
  );
}

/** The sign-language switch and, while a clip shows, its expand button. */
export function ActivitySignVideoButtons({
  hasVideos,
  isActive,
  hasCurrentVideo,
  isExpanded,
  onToggle,
  onToggleExpanded,
}: ActivitySignVideoButtonsProps) {
  if (!hasVideos) return null;
  const expandLabel = isExpanded ? BOOK_STRINGS.lse.collapseVideo : BOOK_STRINGS.lse.expandVideo;
  const switchLabel = isActive ? BOOK_STRINGS.lse.disableLSE : BOOK_STRINGS.lse.enableLSE;
  return (
    <div className="fixed right-4 bottom-4 z-50 flex items-center gap-2">
      {isActive && hasCurrentVideo && (
        <button
          type="button"
          aria-label={expandLabel}
          title={expandLabel}
          className={`${ROUND} h-12 w-12 bg-book-purple-100 text-book-purple-600 hover:bg-book-purple-200 lg:h-14 lg:w-14`}
          onClick={onToggleExpanded}
        >
          <GrowShrinkIcon shrink={isExpanded} />
        </button>
      )}
      <button
        type="button"
        aria-label={switchLabel}
        title={switchLabel}
        aria-pressed={isActive}
        className={
          isActive
            ? `${ROUND} h-14 w-14 bg-book-purple-500 text-book-on-deep outline-4 outline-book-purple-300 hover:bg-book-purple-600 lg:h-16 lg:w-16`
            : `${ROUND} h-14 w-14 bg-book-purple-100 text-book-purple-600 hover:bg-book-purple-200 lg:h-16 lg:w-16`
        }
        onClick={onToggle}
      >
        <SignLanguageIcon size={32} />
      </button>
    </div>
  );
}
