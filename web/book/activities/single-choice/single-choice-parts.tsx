// Pieces the three single-choice activities share: the big word card, the
// clips that play when the pointer enters an element, the frame around the
// exercise and the report of a record without its options.
import { useCallback, useEffect, type ReactNode } from 'react';
import type { BookActivity } from '../../../data/document-types';
import { activityClip } from '../framework/activity-clips';
import { BookActivityFrame } from '../framework/book-activity-frame';
import type { ActivitySignVideo, BookActivityComponentProps } from '../framework/types';
import { useInteractiveAudio } from '../framework/use-interactive-audio';
import type { OptionId } from './single-choice-logic';

type ClipRecord = Record<string, unknown> | undefined;

function records(activity: BookActivity): { audios: ClipRecord; videos: ClipRecord } {
  return {
    audios: activity.interactiveAudios ?? undefined,
    videos: (activity.interactiveVideos as ClipRecord) ?? undefined,
  };
}

export interface PointerClips {
  /** Plays the named clip of the two clip records: sound, then sign. */
  named: (field: string) => void;
  /** Plays an item's entries of the two `map` clip maps. */
  item: (map: string, key: OptionId | null) => void;
}

/** The type component's own clip player, switched on by the narration setting. */
export function usePointerClips(
  activity: BookActivity,
  activityNarrationOn: boolean,
  signVideo: ActivitySignVideo,
): PointerClips {
  const { play } = useInteractiveAudio(activityNarrationOn);
  const { playVideo } = signVideo;
  const { audios, videos } = records(activity);
  const named = useCallback(
    (field: string) => {
      play(activityClip(audios, field));
      playVideo(activityClip(videos, field));
    },
    [audios, videos, play, playVideo],
  );
  const item = useCallback(
    (map: string, key: OptionId | null) => {
      // An item without an id has no clip.
      if (key === null) return;
      play(activityClip(audios, map, key));
      playVideo(activityClip(videos, map, key));
    },
    [audios, videos, play, playVideo],
  );
  return { named, item };
}

/** A record without its option list still shows, with no options; the console says why. */
export function useMissingOptionsWarning(activityId: number, missing: string | undefined): void {
  useEffect(() => {
    if (missing) console.warn(`[activities] activity ${activityId} has no "${missing}" list`);
  }, [activityId, missing]);
}

export function WordCard({
  word,
  fontSize,
  onPointerEnter,
}: {
  word: string;
  fontSize: number;
  onPointerEnter: () => void;
}) {
  return (
    <div
      data-testid="word-card"
      className="max-w-full rounded-2xl border-4 border-book-blue-line bg-book-surface px-4 py-6 text-center text-book-ink sm:px-10"
      onMouseEnter={onPointerEnter}
    >
      {/* A word wider than the card breaks rather than reaching past the edge. */}
      <span className="font-bold [overflow-wrap:anywhere]" style={{ fontSize: `${fontSize}px` }}>
        {word}
      </span>
    </div>
  );
}

/** A scale transform about the picture's centre. */
export function scaleStyle(imageScale: number) {
  return { transform: `scale(${imageScale})`, transformOrigin: 'center' };
}

export interface ChoiceFrameProps {
  props: BookActivityComponentProps;
  signVideo: ActivitySignVideo;
  showResult: boolean;
  isCorrect: boolean;
  onRetry: () => void;
  children: ReactNode;
}

/** The frame with the inputs that every type passes on unchanged. */
export function ChoiceFrame({ props, signVideo, showResult, isCorrect, onRetry, children }: ChoiceFrameProps) {
  const { onChangePage, activitiesIndexPage } = props;
  return (
    <BookActivityFrame
      activity={props.activity}
      textSize={props.textSize ?? 20}
      currentAudioTime={props.currentAudioTime ?? 0}
      activeSegmentId={props.activeSegmentId ?? null}
      activityNarrationOn={props.activityNarrationOn ?? false}
      currentPage={props.currentPage}
      totalPages={props.totalPages}
      onChangePage={onChangePage}
      showResult={showResult}
      isCorrect={isCorrect}
      onRetry={onRetry}
      onExit={() => onChangePage(activitiesIndexPage)}
      signVideo={signVideo}
    >
      {children}
    </BookActivityFrame>
  );
}
