import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent, type SyntheticEvent } from 'react';
import type { VideoSegment } from '../../data/document-types';
import { startMedia } from '../../shared/audio/start-media';
import { useStallRecovery } from '../../shared/audio/stall-watch';
import { ExpandIcon, SignLanguageIcon } from '../../shared/icons/reader-icons';
import { BOOK_STRINGS } from '../strings';
import { TRANSPARENT_GIF } from '../text/constants';
import { PlayCircleIcon } from './play-circle-icon';
import {
  dragSignVideo,
  getSignVideoPosition,
  setSignVideoPosition,
  signVideoPlacement,
  signVideoSources,
  type SignVideoHome,
  type SignVideoDrag,
  type SignVideoPosition,
} from './video-logic';

export interface PageSignLanguageVideoProps {
  videoSegments: readonly VideoSegment[];
  /** Zero-based index of the page shown. */
  currentPage: number;
  pageId: number;
  videoLSEOn?: boolean;
  /** Called after the overlay's own switch opened or closed it. */
  onToggleVideoLSE?: () => void;
  /** Where the video stands before a drag moves it: away from the page's text. */
  home?: SignVideoHome;
}

const ROUND_BUTTON =
  'book-lse-button flex h-10 w-10 items-center justify-center rounded-full shadow-md lg:h-12 lg:w-12 ' +
  'focus-visible:ring-2 focus-visible:ring-(--focus-ring) focus-visible:ring-offset-2';

function startVideo(video: HTMLVideoElement | null): Promise<void> {
  return video ? startMedia(video) : Promise.resolve();
}

/** The page's sign-language interpreter over the page picture, with its switch and controls. */
export function PageSignLanguageVideo({
  videoSegments,
  currentPage,
  pageId,
  videoLSEOn = false,
  onToggleVideoLSE,
  home = 'centre',
}: PageSignLanguageVideoProps) {
  const [open, setOpen] = useState(videoLSEOn);
  const [playing, setPlaying] = useState(false);
  const [expanded, setExpanded] = useState(false);
  const [unavailable, setUnavailable] = useState(false);
  const [position, setPosition] = useState<SignVideoPosition>(getSignVideoPosition);
  const [drag, setDrag] = useState<SignVideoDrag | null>(null);
  const videoRef = useRef<HTMLVideoElement | null>(null);

  // The reading-options panel flips the same setting: follow it at once.
  const [followedSetting, setFollowedSetting] = useState(videoLSEOn);
  if (followedSetting !== videoLSEOn) {
    setFollowedSetting(videoLSEOn);
    setOpen(videoLSEOn);
  }

  const hasSegments = videoSegments.length > 0;
  // Cleared while rendering, so a new page's video is in place when it is started.
  const identity = `${currentPage}|${pageId}|${open}|${hasSegments}`;
  const [shownIdentity, setShownIdentity] = useState(identity);
  if (shownIdentity !== identity) {
    setShownIdentity(identity);
    setUnavailable(false);
    // A new element (or none) is shown: it has not played yet.
    setPlaying(false);
  }

  useEffect(() => {
    if (open && hasSegments) startVideo(videoRef.current).catch(() => {});
  }, [currentPage, pageId, open, hasSegments]);

  // A video that stops moving while it should play is brought back.
  useStallRecovery(videoRef, open && playing && !unavailable, identity);

  const toggle = () => {
    if (open) {
      const video = videoRef.current;
      if (video) {
        video.pause();
        video.currentTime = 0;
      }
      setOpen(false);
    } else {
      setOpen(true);
      setUnavailable(false);
      requestAnimationFrame(() => {
        startVideo(videoRef.current).catch(() => {});
      });
    }
    onToggleVideoLSE?.();
  };

  const playOrPause = () => {
    const video = videoRef.current;
    if (!video) return;
    if (video.paused) startVideo(video).catch(() => setPlaying(false));
    else video.pause();
  };

  const onEnded = () => {
    // No loop: back to the first frame, paused, ready to play again.
    if (videoRef.current) videoRef.current.currentTime = 0;
  };

  const startDrag = (event: ReactPointerEvent<HTMLDivElement>) => {
    const box = event.currentTarget.offsetParent as HTMLElement | null;
    if (!box) return;
    // A drag moves the video only: left alone, the press would start selecting the page's text and
    // picture under the pointer's path, which then shows tinted.
    event.preventDefault();
    window.getSelection()?.removeAllRanges();
    event.currentTarget.setPointerCapture?.(event.pointerId);
    setDrag({
      startX: event.clientX,
      startY: event.clientY,
      from: position,
      width: box.clientWidth,
      height: box.clientHeight,
    });
  };
  const moveDrag = (event: ReactPointerEvent<HTMLDivElement>) => {
    if (!drag) return;
    const next = dragSignVideo(drag, event.clientX, event.clientY);
    setSignVideoPosition(next);
    setPosition(next);
  };
  const endDrag = () => setDrag(null);

  const sources = signVideoSources(videoSegments);
  const fail = () => {
    setUnavailable(true);
    // The notice replaces the element, so nothing is playing any more.
    setPlaying(false);
  };
  // Errors of the sources reach the video's handler too; only its own count here.
  const videoFailed = (event: SyntheticEvent<HTMLVideoElement>) => {
    if (event.target === event.currentTarget) fail();
  };

  const switchLabel = open ? BOOK_STRINGS.lse.disableLSE : BOOK_STRINGS.lse.enableLSE;

  return (
    <>
      <button
        type="button"
        aria-label={switchLabel}
        title={switchLabel}
        onClick={toggle}
        className={`${ROUND_BUTTON} absolute bottom-3 right-3 z-10`}
      >
        <SignLanguageIcon />
      </button>
      {open && (
        <>
          <div className="absolute bottom-3 right-[116px] z-10 flex gap-2 lg:right-[136px]">
            <button
              type="button"
              aria-label={playing ? BOOK_STRINGS.audio.pause : BOOK_STRINGS.audio.play}
              onClick={playOrPause}
              className={ROUND_BUTTON}
            >
              <PlayCircleIcon style={playing ? { transform: 'rotate(90deg)' } : undefined} />
            </button>
            <button
              type="button"
              aria-label={expanded ? BOOK_STRINGS.lse.collapseVideo : BOOK_STRINGS.lse.expandVideo}
              onClick={() => setExpanded((value) => !value)}
              className={ROUND_BUTTON}
            >
              <ExpandIcon style={expanded ? { transform: 'rotate(180deg)' } : undefined} />
            </button>
          </div>
          {/* As wide as its content: placed from the middle, it must not shrink near the right edge. */}
          <div
            aria-label={BOOK_STRINGS.lse.dragHint}
            className={`absolute z-20 flex w-max touch-none select-none items-center justify-center ${
              drag ? 'cursor-grabbing' : 'cursor-grab'
            }`}
            style={signVideoPlacement(position, expanded, home)}
            onPointerDown={startDrag}
            onPointerMove={moveDrag}
            onPointerUp={endDrag}
            onPointerCancel={endDrag}
          >
            {unavailable ? (
              <p
                role="alert"
                className="max-w-[320px] rounded-lg bg-book-gray-900/80 px-4 py-3 text-center text-sm text-book-on-deep"
              >
                {BOOK_STRINGS.lse.videoUnavailable}
              </p>
            ) : (
              <video
                key={`${currentPage}|${pageId}`}
                ref={videoRef}
                muted
                playsInline
                poster={TRANSPARENT_GIF}
                onPlay={() => setPlaying(true)}
                onPause={() => setPlaying(false)}
                onEnded={onEnded}
                onError={videoFailed}
                className="pointer-events-none h-full w-auto bg-transparent object-contain"
              >
                {sources.map((source, index) => (
                  <source
                    key={`${index}|${source.src}`}
                    src={source.src}
                    type={source.type}
                    onError={index === sources.length - 1 ? fail : undefined}
                  />
                ))}
                {BOOK_STRINGS.lse.videoNotSupported}
              </video>
            )}
          </div>
        </>
      )}
    </>
  );
}
