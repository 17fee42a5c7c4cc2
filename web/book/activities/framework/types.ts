// What every book activity type shares: the inputs the activity renderer gives
// a type component, the frame's inputs and the sign-language state they share.
import type { ReactNode, RefObject } from 'react';
import type { BookActivity } from '../../../data/document-types';

export type { BookActivity, BookActivityType, FeedbackClips, WordTimestamp } from '../../../data/document-types';

/** The verdict sounds of an activity, as its record holds them. */
export interface FeedbackAudios {
  correct?: string | null;
  incorrect?: string | null;
}

/** Inputs of every type component, given by the activity renderer. */
export interface BookActivityComponentProps {
  activity: BookActivity;
  /** Base size in px from which every font size is derived (default 20). */
  textSize?: number;
  /** Scale of pictures about their centre (default 1). */
  imageScale?: number;
  /** Narration time in seconds, handed to the frame (default 0). */
  currentAudioTime?: number;
  /** Narration segment playing, handed to the frame. */
  activeSegmentId?: number | null;
  /** The reading setting that enables pointer clips (default false). */
  activityNarrationOn?: boolean;
  /** Position of this activity in the book's list, from 0. */
  currentPage: number;
  totalPages: number;
  /** The position that stands for the activities index (the screen gives -1). */
  activitiesIndexPage: number;
  onChangePage: (position: number) => void;
  /** Each answer: the verdict (true when right) and the type's detail. */
  onComplete?: (isCorrect: boolean, detail: unknown) => void;
}

/** The one sign-language video state of the activity shown. */
export interface ActivitySignVideo {
  isActive: boolean;
  currentSrc: string | null;
  isExpanded: boolean;
  videoRef: RefObject<HTMLVideoElement | null>;
  /** Plays a clip from its start while the switch is on; does nothing otherwise. */
  playVideo: (src: string | null | undefined) => void;
  toggle: () => void;
  toggleExpanded: () => void;
}

export interface BookActivityFrameProps {
  activity: BookActivity;
  textSize: number;
  currentAudioTime?: number;
  activeSegmentId?: number | null;
  /** Enables the title sound. */
  activityNarrationOn: boolean;
  currentPage: number;
  totalPages: number;
  onChangePage: (position: number) => void;
  showResult: boolean;
  isCorrect: boolean;
  onRetry: () => void;
  onExit: () => void;
  /** The type component's `useActivitySignVideo` state, shown by the frame. */
  signVideo: ActivitySignVideo;
  children?: ReactNode;
}
