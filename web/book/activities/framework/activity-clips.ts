// The answer cycle's shared steps: the verdict feedback after an answer and
// the lookup of an item's clip in the activity's clip maps.
import type { BookActivity } from '../../../data/document-types';
import { playFeedbackAudio } from './play-feedback-audio';
import { FEEDBACK_DELAY_MS } from './timing';
import type { ActivitySignVideo } from './types';

/**
 * 300 ms after an answer: the verdict sound and, while sign language is on
 * and the activity has verdict clips, the matching clip. Never cancelled.
 */
export function scheduleVerdictFeedback(
  isCorrect: boolean,
  activity: Pick<BookActivity, 'feedbackAudios' | 'interactiveVideos'>,
  signVideo: Pick<ActivitySignVideo, 'playVideo'>,
): void {
  const feedbackAudios = activity.feedbackAudios;
  const clips = activity.interactiveVideos?.feedback;
  window.setTimeout(() => {
    playFeedbackAudio(isCorrect, feedbackAudios);
    // playVideo itself does nothing while the switch is off.
    if (clips) signVideo.playVideo(isCorrect ? clips.correct : clips.incorrect);
  }, FEEDBACK_DELAY_MS);
}

/**
 * The clip URL that a clip record (`interactiveAudios` or `interactiveVideos`)
 * holds under `name`, or under `name` → `key` for a per-item map (the key as
 * text: a letter, a syllable, or an id in decimal). Null when there is none.
 */
export function activityClip(
  clips: Record<string, unknown> | null | undefined,
  name: string,
  key?: string | number,
): string | null {
  if (!clips || !Object.hasOwn(clips, name)) return null;
  let value = clips[name];
  if (key !== undefined) {
    const map = value;
    const itemKey = String(key);
    if (!map || typeof map !== 'object' || !Object.hasOwn(map, itemKey)) return null;
    value = (map as Record<string, unknown>)[itemKey];
  }
  return typeof value === 'string' && value !== '' ? value : null;
}
