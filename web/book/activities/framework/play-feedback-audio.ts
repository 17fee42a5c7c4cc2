// The verdict sound of an answer. It plays whatever the narration setting says.
import { BOOK_ACTIVITY_VOLUME, BOOK_FEEDBACK_CLIPS } from '../../text/constants';
import type { FeedbackAudios } from './types';

/** The clip of a verdict: the activity's own, or the built-in one when it has none. */
export function feedbackClipUrl(isCorrect: boolean, feedbackAudios?: FeedbackAudios | null): string {
  const own = isCorrect ? feedbackAudios?.correct : feedbackAudios?.incorrect;
  // An empty text counts as present.
  if (own !== undefined && own !== null) return own;
  return isCorrect ? BOOK_FEEDBACK_CLIPS.feedbackCorrect : BOOK_FEEDBACK_CLIPS.feedbackIncorrect;
}

/** Plays the verdict sound on an element of its own; never fails. */
export function playFeedbackAudio(isCorrect: boolean, feedbackAudios?: FeedbackAudios | null): void {
  const warn = (error: unknown) => console.warn('Feedback audio failed:', error);
  let started: Promise<void> | undefined;
  try {
    const audio = new Audio(feedbackClipUrl(isCorrect, feedbackAudios));
    audio.volume = BOOK_ACTIVITY_VOLUME;
    try {
      started = audio.play() as Promise<void> | undefined;
    } catch (error) {
      warn(error);
      return;
    }
  } catch {
    // Making the element failed: nothing the user could do about it.
    return;
  }
  if (started && typeof started.catch === 'function') started.catch(warn);
}
