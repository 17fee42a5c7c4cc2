export { BookActivityFrame } from './book-activity-frame';
export { ActivityEndButtons, type ActivityEndButtonsProps } from './activity-end-buttons';
export { ActivityPageArrows, activityArrowTargets, type ActivityPageArrowsProps } from './activity-page-arrows';
export { ActivityResultHeader, type ActivityResultHeaderProps } from './activity-result-header';
export {
  ActivitySignVideoButtons,
  ActivitySignVideoOverlay,
  type ActivitySignVideoButtonsProps,
  type ActivitySignVideoOverlayProps,
} from './activity-sign-video';
export {
  ACTIVITY_TYPE_COLORS,
  DEFAULT_ACTIVITY_TYPE_COLOR,
  activityTypeChipColor,
  type ActivityTypeColor,
} from './activity-type-colors';
export { activityClip, scheduleVerdictFeedback } from './activity-clips';
export { HighlightedWords, type HighlightedWordsProps } from './highlighted-words';
export { feedbackClipUrl, playFeedbackAudio } from './play-feedback-audio';
export { FEEDBACK_DELAY_MS, TITLE_SOUND_DELAY_MS } from './timing';
export type {
  ActivitySignVideo,
  BookActivity,
  BookActivityComponentProps,
  BookActivityFrameProps,
  BookActivityType,
  FeedbackAudios,
  FeedbackClips,
  WordTimestamp,
} from './types';
export { useActivitySignVideo } from './use-activity-sign-video';
export { instructionHighlightIndex, useInstructionHighlight, type InstructionHighlightInput } from './use-instruction-highlight';
export { useInteractiveAudio, type InteractiveAudio } from './use-interactive-audio';
