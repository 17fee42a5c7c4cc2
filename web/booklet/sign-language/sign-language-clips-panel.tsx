import { BOOKLET_DISABLED } from '../../shared/disabled-look';
import { lockedButton } from '../../shared/focus/locked';
import {
  useEffect,
  useRef,
  useState,
  type CSSProperties,
  type KeyboardEvent as ReactKeyboardEvent,
  type PointerEvent as ReactPointerEvent,
  type SyntheticEvent,
} from 'react';
import { Icon } from '../../assets/icons/icon';
import { startMedia } from '../../shared/audio/start-media';
import { useStallRecovery } from '../../shared/audio/stall-watch';
import { ExpandIcon, SignLanguageIcon } from '../../shared/icons/reader-icons';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import type { LseClip } from '../../data/document-types';
import { usePageLook } from '../../shared/page-look';
import { clearClipTags, clipIndexAt, markActiveClip, tagClipElements } from './clip-tagging';
import {
  NO_OFFSET,
  PLAY_BUTTON_LABELS,
  SNAP_POSITIONS,
  dragOffset,
  panelLayout,
  playButtonState,
  snapOffset,
  stepClip,
  videoHeight,
  videoMaxWidth,
  type Offset,
  type PanelLayout,
  type SnapPosition,
} from './panel-logic';
import { useIsDesktop } from './use-is-desktop';

export interface SignLanguageClipsPanelProps {
  clips: LseClip[];
  /** Changes whenever the page changes. */
  pageKey: string;
}

const ROUND_BUTTON =
  'flex h-11 w-11 items-center justify-center rounded-full border-2 border-primary shadow-md transition-transform ' +
  'active:scale-95 focus-visible:ring-2 focus-visible:ring-primary focus-visible:ring-offset-2';
const ROUND_BUTTON_IDLE = 'bg-surface text-primary hover:bg-primary hover:text-white';
const ROUND_BUTTON_ON = 'bg-primary text-white';
/** Arrow keys on the drag handle move the floating clip by this much. */
const KEY_STEP_PX = 24;
const KEY_STEPS: Readonly<Record<string, Offset>> = {
  ArrowLeft: { x: -1, y: 0 },
  ArrowRight: { x: 1, y: 0 },
  ArrowUp: { x: 0, y: -1 },
  ArrowDown: { x: 0, y: 1 },
};
const COUNTER_BUTTON =
  `flex h-8 w-8 shrink-0 items-center justify-center rounded-full bg-primary text-white ${BOOKLET_DISABLED}`;

function columnPlacement(layout: PanelLayout, offset: Offset): { className: string; style?: CSSProperties } {
  switch (layout) {
    case 'side':
      return { className: 'top-24 bottom-24 right-20 flex flex-col items-center justify-center' };
    case 'dock':
      return { className: 'bottom-20 left-16 sm:left-20 flex max-w-[min(80vw,30rem)] flex-col items-center' };
    case 'float':
      return {
        className: 'bottom-20 left-1/2 flex flex-col items-center',
        style: { transform: `translate(calc(-50% + ${offset.x}px), ${offset.y}px)` },
      };
  }
}

/** A page's sign-language clips, one at a time, with the on/off switch of sign language. */
export function SignLanguageClipsPanel({ clips, pageKey }: SignLanguageClipsPanelProps) {
  const signLanguage = fasciculosAccessibilityStore((s) => s.signLanguage);
  const expanded = fasciculosAccessibilityStore((s) => s.signLanguageExpanded);
  const mode = fasciculosAccessibilityStore((s) => s.signLanguageMode);
  const toggleSignLanguage = fasciculosAccessibilityStore((s) => s.toggleSignLanguage);
  const toggleExpanded = fasciculosAccessibilityStore((s) => s.toggleSignLanguageExpanded);
  const layout = panelLayout(mode, useIsDesktop());
  const look = usePageLook();

  const [index, setIndex] = useState(0);
  const [playing, setPlaying] = useState(false);
  const [ended, setEnded] = useState(false);
  const [failed, setFailed] = useState(false);
  // Whether the clip on show has a frame to draw; until then the panel says it is on its way.
  const [loaded, setLoaded] = useState(false);
  const [offset, setOffset] = useState<Offset>(NO_OFFSET);
  const [floatingButton, setFloatingButton] = useState(false);
  const indexRef = useRef(0);
  const videoRef = useRef<HTMLVideoElement | null>(null);
  const dragRef = useRef<{ pointer: Offset; offset: Offset } | null>(null);
  const floatRef = useRef<HTMLDivElement | null>(null);

  // A new page starts at its first clip with the panel at its anchor. Done
  // while rendering so the old index never starts a clip of the new page.
  const [shownPageKey, setShownPageKey] = useState(pageKey);
  if (shownPageKey !== pageKey) {
    setShownPageKey(pageKey);
    setIndex(0);
    setOffset(NO_OFFSET);
  }

  const count = clips.length;
  const shownIndex = Math.max(0, Math.min(index, count - 1));
  const clip = count > 0 ? clips[shownIndex] : null;

  const startPending = useRef(false);
  useEffect(() => {
    setFailed(false);
    setEnded(false);
    // A clip at hand (a cached one) may have its frame before this runs.
    setLoaded((videoRef.current?.readyState ?? 0) >= 2);
    // The element is a new one (or gone): it plays once it says so.
    setPlaying(false);
    // After a failure the element only comes back with the next render.
    startPending.current = signLanguage && clip !== null;
  }, [pageKey, shownIndex, signLanguage, clip]);

  useEffect(() => {
    const video = videoRef.current;
    if (!startPending.current || !video) return;
    startPending.current = false;
    startMedia(video).catch(() => {});
  });

  // A clip that stops moving while it should play is brought back.
  useStallRecovery(videoRef, signLanguage && playing && !ended && !failed, `${pageKey}-${shownIndex}`);

  useEffect(() => {
    // The pink round buttons of the alphabet, a referenced activity or a book sit where the stack would.
    // Not one of a page drawn ahead of a turn, hidden by an inline display: none.
    setFloatingButton(document.querySelector('[data-floating-button]:not([style*="display: none"])') !== null);
  }, [pageKey]);

  useEffect(() => {
    if (!signLanguage || !clips.some((c) => c.match)) return;
    const main = document.querySelector('main');
    if (!main) return;
    let frame: number | null = null;
    const refresh = () => {
      frame = null;
      tagClipElements(main, clips);
      markActiveClip(main, indexRef.current);
    };
    const schedule = () => {
      if (frame !== null) cancelAnimationFrame(frame);
      frame = requestAnimationFrame(refresh);
    };
    schedule();
    // Attributes are not observed, so tagging does not wake itself.
    const observer = new MutationObserver(schedule);
    observer.observe(main, { childList: true, characterData: true, subtree: true });
    const select = (event: Event) => {
      const selected = clipIndexAt(main, event.target);
      if (selected !== null) setIndex(selected);
    };
    main.addEventListener('mouseover', select);
    main.addEventListener('focusin', select);
    return () => {
      observer.disconnect();
      if (frame !== null) cancelAnimationFrame(frame);
      main.removeEventListener('mouseover', select);
      main.removeEventListener('focusin', select);
      clearClipTags(main);
    };
  }, [signLanguage, clips, pageKey]);

  useEffect(() => {
    indexRef.current = shownIndex;
    const main = document.querySelector('main');
    if (main) markActiveClip(main, signLanguage ? shownIndex : -1);
  }, [signLanguage, shownIndex, pageKey]);

  if (!clip) return null;

  const buttonState = playButtonState(ended, playing, shownIndex, count);
  const pressPlay = () => {
    if (buttonState === 'next') {
      setIndex(shownIndex + 1);
      return;
    }
    const video = videoRef.current;
    if (!video) return;
    if (playing) video.pause();
    else startMedia(video).catch(() => setPlaying(false));
  };

  const onEnded = () => {
    setEnded(true);
    // It stays on its last frame: rewound at its end, WebKitGTK now and then
    // paints nothing until the next play. A play of an ended clip starts it
    // from the beginning anyway.
    const video = videoRef.current;
    // Some players drop the frame at the end; reloading shows the first one again.
    if (video && video.readyState < 2) video.load();
  };

  const startDrag = (event: ReactPointerEvent<HTMLElement>) => {
    dragRef.current = { pointer: { x: event.clientX, y: event.clientY }, offset };
    event.currentTarget.setPointerCapture?.(event.pointerId);
  };
  const moveDrag = (event: ReactPointerEvent<HTMLElement>) => {
    const drag = dragRef.current;
    if (drag) setOffset(dragOffset(drag.offset, drag.pointer, { x: event.clientX, y: event.clientY }));
  };
  const endDrag = () => {
    dragRef.current = null;
  };
  // The keyboard's way to move it: the arrows, a step at a time.
  const moveByKey = (event: ReactKeyboardEvent<HTMLElement>) => {
    const step = KEY_STEPS[event.key];
    if (!step) return;
    event.preventDefault();
    setOffset((now) => ({ x: now.x + step.x * KEY_STEP_PX, y: now.y + step.y * KEY_STEP_PX }));
  };
  const snap = (position: SnapPosition) => {
    const box = floatRef.current?.getBoundingClientRect();
    if (box) setOffset(snapOffset(box, offset, position.x, position.y, window.innerWidth));
  };

  const placement = columnPlacement(layout, offset);
  const height = videoHeight(layout, expanded);
  const lastSource = clip.mp4 ? 'mp4' : 'webm';
  const sourceFailed = () => setFailed(true);
  // React hands the video the errors of its sources too; only the last source's counts.
  const videoFailed = (event: SyntheticEvent<HTMLVideoElement>) => {
    if (event.target === event.currentTarget) setFailed(true);
  };
  const toggleLabel = signLanguage ? 'Desactivar lengua de señas' : 'Activar lengua de señas';

  return (
    <>
      {signLanguage && (
        <div
          ref={layout === 'float' ? floatRef : undefined}
          data-lse-layout={layout}
          {...(layout === 'side' ? { role: 'region', 'aria-label': 'Video de lengua de señas' } : {})}
          // The clip's name and notices are read in the page's reading font, size and spacing.
          {...look.attributes}
          className={`${look.className} pointer-events-none fixed z-20 gap-2 ${placement.className}`}
          style={{ ...look.style, ...placement.style }}
        >
          {layout === 'float' && (
            <div className="pointer-events-auto flex items-center gap-2 rounded-full bg-surface/90 px-2 py-1 shadow-md">
              <div
                role="button"
                tabIndex={0}
                aria-label="Mover el video de lengua de señas (arrastrar)"
                title="Arrastra para mover el video"
                className="flex h-6 w-10 cursor-move touch-none select-none items-center justify-center"
                onPointerDown={startDrag}
                onPointerMove={moveDrag}
                onPointerUp={endDrag}
                onPointerCancel={endDrag}
                onKeyDown={moveByKey}
              >
                <span aria-hidden="true" className="block h-1 w-6 rounded-full bg-primary/60" />
              </div>
              <div role="group" aria-label="Posición del video de lengua de señas" className="grid grid-cols-3 gap-0.5">
                {SNAP_POSITIONS.map((position) => (
                  <button
                    key={position.label}
                    type="button"
                    aria-label={position.label}
                    title={position.label}
                    onClick={() => snap(position)}
                    // A small mark in a target a hand that shakes can still hit.
                    className="group flex h-6 w-6 items-center justify-center rounded-sm"
                  >
                    <span aria-hidden="true" className="h-2.5 w-3 rounded-sm border border-primary bg-primary/20 group-hover:bg-primary" />
                  </button>
                ))}
              </div>
            </div>
          )}
          {failed ? (
            <p
              role="alert"
              className="pointer-events-auto max-w-[20rem] rounded-lg bg-black/80 px-3 py-2 text-sm text-white"
            >
              El video de lengua de señas no está disponible.
            </p>
          ) : (
            <div className="relative flex justify-center">
              <video
                key={`${pageKey}-${shownIndex}`}
                ref={videoRef}
                playsInline
                muted
                preload="auto"
                poster={clip.poster}
                onPlay={() => setPlaying(true)}
                onPause={() => setPlaying(false)}
                onEnded={onEnded}
                onError={videoFailed}
                onLoadedData={() => setLoaded(true)}
                className="pointer-events-none w-auto bg-transparent object-contain"
                style={{ height, maxWidth: videoMaxWidth(layout, expanded) }}
              >
                {clip.webm && (
                  <source src={clip.webm} type="video/webm" onError={lastSource === 'webm' ? sourceFailed : undefined} />
                )}
                {clip.mp4 && <source src={clip.mp4} type="video/mp4" onError={sourceFailed} />}
              </video>
              {!loaded && (
                // On a slow connection the clip takes a while: an empty space would read as no clip at all.
                <p
                  role="status"
                  className="pointer-events-auto absolute top-1/2 left-1/2 max-w-[20rem] -translate-x-1/2 -translate-y-1/2 rounded-lg bg-black/80 px-3 py-2 text-sm text-white"
                >
                  Cargando video de lengua de señas…
                </p>
              )}
            </div>
          )}
          {count > 1 && (
            <div className="pointer-events-auto flex max-w-full items-center gap-2 rounded-full bg-surface/90 px-2 py-1 shadow-md">
              <button
                type="button"
                aria-label="Video anterior de lengua de señas"
                {...lockedButton(shownIndex === 0, () => setIndex(stepClip(shownIndex, -1, count)))}
                className={COUNTER_BUTTON}
              >
                <Icon name="chevron_left" size={18} />
              </button>
              <span aria-live="polite" className="min-w-0 truncate text-sm font-semibold text-text-primary">
                {`${shownIndex + 1}/${count} · ${clip.label}`}
              </span>
              <button
                type="button"
                aria-label="Siguiente video de lengua de señas"
                {...lockedButton(shownIndex === count - 1, () => setIndex(stepClip(shownIndex, 1, count)))}
                className={COUNTER_BUTTON}
              >
                <Icon name="chevron_right" size={18} />
              </button>
            </div>
          )}
        </div>
      )}
      {/* How many round buttons stand here: the page ends with room for them (activity-page.css). In a
          wider window the page arrows stand at mid-height on the sides: above a floating button the
          stack would reach over "Siguiente", so there it stands at the top, under the header. */}
      <div
        className={
          'fixed right-4 z-20 flex flex-col items-center gap-3 ' +
          (floatingButton ? 'bottom-60 sm:top-20 sm:bottom-auto' : 'bottom-32 sm:bottom-20')
        }
        data-sign-switches={signLanguage && !failed ? 3 : 1}
      >
        {signLanguage && !failed && (
          <>
            <button
              type="button"
              aria-label={PLAY_BUTTON_LABELS[buttonState]}
              onClick={pressPlay}
              className={`${ROUND_BUTTON} ${ROUND_BUTTON_IDLE}`}
            >
              <Icon name={buttonState === 'next' ? 'skip_forward' : buttonState === 'pause' ? 'square' : 'play'} size={20} />
            </button>
            <button
              type="button"
              aria-label={expanded ? 'Reducir video de lengua de señas' : 'Ampliar video de lengua de señas'}
              onClick={toggleExpanded}
              className={`${ROUND_BUTTON} ${ROUND_BUTTON_IDLE}`}
            >
              <ExpandIcon size={20} style={expanded ? { transform: 'rotate(180deg)' } : undefined} />
            </button>
          </>
        )}
        <button
          type="button"
          aria-pressed={signLanguage}
          aria-label={toggleLabel}
          onClick={toggleSignLanguage}
          className={`${ROUND_BUTTON} ${signLanguage ? ROUND_BUTTON_ON : ROUND_BUTTON_IDLE}`}
        >
          <SignLanguageIcon size={22} />
          {/* Text of its own, as the page's turning buttons have. */}
          <span className="sr-only">{toggleLabel}</span>
        </button>
      </div>
    </>
  );
}
