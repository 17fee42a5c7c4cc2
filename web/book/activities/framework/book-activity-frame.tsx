// The frame every book activity type renders its exercise in: coloured title,
// instructions with the verdict, end buttons, arrows and the sign-language video.
import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { announce } from '../../../shared/announce/announce';
import { ActivityEndButtons } from './activity-end-buttons';
import { ActivityPageArrows } from './activity-page-arrows';
import { StatusRegion } from '../../../shared/widgets/status-region';
import { ActivityResultHeader } from './activity-result-header';
import { ActivitySignVideoButtons, ActivitySignVideoOverlay } from './activity-sign-video';
import { activityTypeChipColor } from './activity-type-colors';
import { HighlightedWords } from './highlighted-words';
import { TITLE_SOUND_DELAY_MS } from './timing';
import type { BookActivityFrameProps } from './types';
import { useInstructionHighlight } from './use-instruction-highlight';
import { useInteractiveAudio } from './use-interactive-audio';

/** Said on "Reintentar". */
export const STARTS_AGAIN = 'La actividad empieza de nuevo.';
const FIRST_CHOICE = 'button:not(:disabled), input:not(:disabled), select:not(:disabled), [tabindex="0"]';

// The instructions are narration segment 1.
const INSTRUCTION_SEGMENTS = [1] as const;

function textOrNull(value: unknown): string | null {
  return typeof value === 'string' ? value : null;
}

// Scrolls the column to show the verdict and, as far as the verdict stays in view, the
// next step under it, above the room the column keeps for the sign-language switch.
function showVerdictAndNext(area: HTMLElement, verdict: HTMLElement, next: HTMLElement | null | undefined): void {
  const box = area.getBoundingClientRect();
  const top = box.top;
  const bottom = box.bottom - (parseFloat(getComputedStyle(area).scrollPaddingBottom) || 0);
  const shown = verdict.getBoundingClientRect();
  let by = shown.top < top || shown.bottom > bottom ? shown.top - top : 0;
  const after = next?.getBoundingClientRect();
  if (after && after.bottom - by > bottom) by += Math.max(0, Math.min(after.bottom - by - bottom, shown.top - by - top));
  if (by !== 0) area.scrollBy({ top: by });
}

export function BookActivityFrame({
  activity,
  textSize,
  currentAudioTime = 0,
  activeSegmentId = null,
  activityNarrationOn,
  currentPage,
  totalPages,
  onChangePage,
  showResult,
  isCorrect,
  onRetry,
  onExit,
  signVideo,
  children,
}: BookActivityFrameProps) {
  const audio = useInteractiveAudio(activityNarrationOn);
  const titleUrl = textOrNull(activity.interactiveAudios?.title);
  const instructionsClip = textOrNull(activity.interactiveVideos?.instructions);
  const titleUrlRef = useRef(titleUrl);
  titleUrlRef.current = titleUrl;

  // The spoken title, a moment after each activity is shown.
  const { play } = audio;
  useEffect(() => {
    const timer = window.setTimeout(() => play(titleUrlRef.current), TITLE_SOUND_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [activity.id, play]);

  const instructions = textOrNull(activity.content?.instructions) ?? '';
  const highlighted = useInstructionHighlight({
    timestamps: Array.isArray(activity.content?.instructionsTimestamps) ? activity.content.instructionsTimestamps : null,
    currentAudioTime,
    activeSegmentId,
    validSegmentIds: INSTRUCTION_SEGMENTS,
  });

  // Once the verdict shows, focus goes on to the next step, and the column shows the
  // verdict, with the next step too when both fit.
  const endButtons = useRef<HTMLDivElement>(null);
  const column = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (!showResult) return;
    const row = endButtons.current;
    if (!row) return;
    const next = isCorrect
      ? (row.querySelector<HTMLElement>('[data-end="continue"]:not(:disabled)') ?? row.querySelector<HTMLElement>('[data-end="exit"]'))
      : row.querySelector<HTMLElement>('[data-end="retry"]');
    next?.focus({ preventScroll: true });
    const area = column.current;
    const verdict = area?.querySelector<HTMLElement>('[data-activity-verdict]');
    if (area && verdict) showVerdictAndNext(area, verdict, next);
    else next?.scrollIntoView({ block: 'nearest' });
  }, [showResult, isCorrect]);

  // "Reintentar" says that the activity starts again and hands the keyboard to the first
  // choice, once the fresh exercise is drawn: the choices lie several Tabs back.
  const exercise = useRef<HTMLDivElement>(null);
  const [retries, setRetries] = useState(0);
  useEffect(() => {
    if (retries === 0) return;
    const controls = [...(exercise.current?.querySelectorAll<HTMLElement>(FIRST_CHOICE) ?? [])];
    // A choice's own listen button comes before it; the keyboard goes to the choice.
    controls.find((control) => !control.getAttribute('aria-label')?.startsWith('Escuchar'))?.focus();
  }, [retries]);
  const retry = () => {
    onRetry();
    setRetries((count) => count + 1);
    announce(STARTS_AGAIN);
  };

  const lastPosition = totalPages - 1;
  const canContinue = currentPage < lastPosition;
  const color = activityTypeChipColor(activity.type);
  const withOverlay = signVideo.isActive && signVideo.currentSrc !== null;
  const hasVideos = activity.interactiveVideos !== undefined && activity.interactiveVideos !== null;

  return (
    <div data-focus-scope className="bg-background relative flex h-full w-full overflow-hidden p-2">
      <StatusRegion>
      <div className="mx-12 flex min-h-0 min-w-0 flex-1 justify-center gap-4">
        {/* The scroll bar stays visible: at 1024 × 768 the end buttons may sit below the fold.
            The sign-language switch stands over the lower right corner: the column ends with
            room for it, and a button reached by Tab scrolls above it. Its sides keep room
            for the rings of the controls along them. */}
        <div
          ref={column}
          className={`flex min-h-0 w-full min-w-[min(32rem,100%)] flex-col items-center overflow-y-auto px-[5px] pt-20 ${
            withOverlay ? 'max-w-[56rem]' : 'mx-auto max-w-[72rem]'
          }${hasVideos ? ' pb-24 scroll-pb-24' : ''}`}
        >
          <div
            data-testid="activity-title-chip"
            className="rounded-2xl bg-[var(--chip-bg)] px-3 py-3 shadow-md sm:px-6 transition-colors duration-200 hover:bg-[var(--chip-hover)]"
            style={{ '--chip-bg': color.bg, '--chip-hover': color.hover } as CSSProperties}
            onMouseEnter={() => {
              audio.play(titleUrl);
              signVideo.playVideo(instructionsClip);
            }}
          >
            <h1 className="text-center font-bold text-book-on-deep [overflow-wrap:anywhere]" style={{ fontSize: `${Math.max(textSize + 2, 22)}px` }}>
              {activity.title}
            </h1>
          </div>
          <div className="mt-4 w-full max-w-[48rem]">
            <ActivityResultHeader
              showResult={showResult}
              isCorrect={isCorrect}
              textSize={textSize}
              onHoverInstructions={() => signVideo.playVideo(instructionsClip)}
              renderInstructions={() => (
                <HighlightedWords text={instructions} highlightedIndex={highlighted} fontSize={Math.max(textSize - 2, 16)} />
              )}
            />
          </div>
          <div ref={exercise} className="mt-6 w-full">{children}</div>
          <ActivityEndButtons
            ref={endButtons}
            textSize={textSize}
            onExit={onExit}
            onRetry={retry}
            canContinue={canContinue}
            onContinue={() => {
              if (currentPage < lastPosition) onChangePage(currentPage + 1);
            }}
          />
        </div>
        <ActivitySignVideoOverlay
          isActive={signVideo.isActive}
          currentSrc={signVideo.currentSrc}
          isExpanded={signVideo.isExpanded}
          videoRef={signVideo.videoRef}
        />
      </div>
      <ActivityPageArrows currentPage={currentPage} lastPageIndex={lastPosition} onChangePage={onChangePage} />
      <ActivitySignVideoButtons
        hasVideos={hasVideos}
        isActive={signVideo.isActive}
        hasCurrentVideo={signVideo.currentSrc !== null}
        isExpanded={signVideo.isExpanded}
        onToggle={signVideo.toggle}
        onToggleExpanded={signVideo.toggleExpanded}
      />
      </StatusRegion>
    </div>
  );
}
