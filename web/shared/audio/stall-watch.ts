// A clip the webview says is playing can stop for good. On a busy machine
// WebKit's player was seen taking a late burst of download-buffering reports
// after the clip had started: at the first, under 100 %, it paused for
// buffering; the 100 % one came while that pause was still under way and was
// lost, so the clip stayed "waiting" with all of it buffered, its time frozen
// and no event after (a seek on the spot did not wake it; a new load did). A
// look every second finds such a clip and loads it afresh, played on from
// where it stood. A clip whose bytes are still arriving is only slow, and one
// with none yet is on its way (its panel says so): both are left alone.
import { useEffect, type RefObject } from 'react';
import { startMedia } from './start-media';

export const STALL_LOOK_MS = 1000;
/** Looks in a row without a move before the clip is loaded again. */
export const STALL_LOOKS = 3;

export interface MediaLook {
  /** The position, in seconds. */
  time: number;
  /** Meant to be moving: started, neither paused nor ended, and with its first bytes in. */
  running: boolean;
  /** The bytes at the position are at hand (buffered past it, or to the end). */
  buffered: boolean;
  /** Bytes arrived since the look before. */
  arriving: boolean;
}

/**
 * The next count of stuck looks, and whether to load the clip again now. A
 * look is stuck when the clip was and is running, its position has not moved,
 * and no bytes it lacks are on their way.
 */
export function stallStep(still: number, before: MediaLook | null, now: MediaLook): { still: number; reload: boolean } {
  const stuck =
    before !== null && before.running && now.running && now.time === before.time && (now.buffered || !now.arriving);
  if (!stuck) return { still: 0, reload: false };
  return still + 1 >= STALL_LOOKS ? { still: 0, reload: true } : { still: still + 1, reload: false };
}

/** Within this of the end a clip counts as buffered to the end. */
const END_SLACK_S = 0.1;

export function lookAt(media: HTMLMediaElement, arriving: boolean): MediaLook {
  const time = media.currentTime;
  const ranges = media.buffered;
  let buffered = false;
  for (let i = 0; i < ranges.length; i++) {
    const end = ranges.end(i);
    if (ranges.start(i) <= time && (end > time + END_SLACK_S || end >= media.duration - END_SLACK_S)) buffered = true;
  }
  const started = media.readyState >= HTMLMediaElement.HAVE_METADATA;
  return { time, running: started && !media.paused && !media.ended, buffered, arriving };
}

/** Loads the clip afresh and plays it on from `at`. */
export function reloadFrom(media: HTMLMediaElement, at: number): void {
  media.addEventListener(
    'loadedmetadata',
    () => {
      if (at > 0) media.currentTime = at;
      startMedia(media).catch(() => {});
    },
    { once: true },
  );
  media.load();
}

/**
 * While `watching` (the clip was started and has not ended or been paused),
 * loads the element in `ref` again when it stops moving for good. `key` names the
 * element on show: a new one is watched from scratch.
 */
export function useStallRecovery(ref: RefObject<HTMLMediaElement | null>, watching: boolean, key: string): void {
  useEffect(() => {
    const media = ref.current;
    if (!watching || !media) return;
    let before: MediaLook | null = null;
    let still = 0;
    let arriving = false;
    const arrived = () => {
      arriving = true;
    };
    media.addEventListener('progress', arrived);
    const timer = setInterval(() => {
      const now = lookAt(media, arriving);
      arriving = false;
      const step = stallStep(still, before, now);
      still = step.still;
      before = now;
      if (step.reload) {
        // Paused while it loads: the looks start again once it plays.
        before = null;
        reloadFrom(media, now.time);
      }
    }, STALL_LOOK_MS);
    return () => {
      clearInterval(timer);
      media.removeEventListener('progress', arrived);
    };
  }, [ref, watching, key]);
}
