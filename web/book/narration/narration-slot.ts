// The one book narration of the whole interface. The slot lives in the
// module, not in a component, so a narration left playing by a closed reader
// is still the one the next start stops: two book narrations never overlap.
// Elements are plain audio elements, so the audio-off guard refuses their
// plays like any other sound.
import { startMedia } from '../../shared/audio/start-media';

const TAG = '[book-audio]';

let slot: HTMLAudioElement | null = null;
// How the element in the slot ends: a refused start or a media error ends it
// too, so the reader's bar never shows a narration that is not sounding.
let finishSlot: (() => void) | null = null;

function startPlayback(element: HTMLAudioElement, what: 'play' | 'resume'): void {
  startMedia(element).catch((error: unknown) => {
    console.warn(`${TAG} ${what}() rejected:`, error);
    if (slot === element) finishSlot?.();
  });
}

export function playNarration(
  url: string,
  rate: number,
  onTime: (seconds: number) => void,
  onEnded: () => void,
): void {
  stopNarration();
  const element = new Audio(url);
  element.playbackRate = rate;
  // A stopped element may still report once (a pause fires "timeupdate");
  // only the element in the slot speaks for the narration.
  element.addEventListener('timeupdate', () => {
    if (slot === element) onTime(element.currentTime);
  });
  const finish = () => {
    if (slot !== element) return;
    slot = null;
    finishSlot = null;
    onEnded();
  };
  element.addEventListener('ended', finish);
  // A clip that cannot load (no network, nothing downloaded) ends at once.
  element.addEventListener('error', finish);
  slot = element;
  finishSlot = finish;
  startPlayback(element, 'play');
}

export function stopNarration(): void {
  if (!slot) return;
  const element = slot;
  slot = null;
  finishSlot = null;
  element.pause();
}

export function setNarrationRate(rate: number): void {
  if (slot) slot.playbackRate = rate;
}

export function seekNarration(seconds: number): void {
  if (!slot) return;
  try {
    const duration = slot.duration;
    const end = typeof duration === 'number' && !Number.isNaN(duration) && duration !== 0 ? duration : seconds;
    slot.currentTime = Math.max(0, Math.min(end, seconds));
  } catch {
    // Seeking before the media is ready may throw; the position just stays.
  }
}

export function pauseNarration(): void {
  slot?.pause();
}

export function resumeNarration(): void {
  if (slot) startPlayback(slot, 'resume');
}

export function getNarrationAudio(): HTMLAudioElement | null {
  return slot;
}
