// The one place every sound goes through: the media elements' play
// operation. While audio is off, audio elements are refused (videos, sign
// language included, always play).

export const AUDIO_BLOCKED_EVENT = 'aulav:audio-blocked';

// How long after a trusted pointer or key event the page counts as being in a
// user gesture, where the webview has no user-activation state of its own.
const GESTURE_WINDOW_MS = 5000;

let blocked = false;
let installed = false;
let lastGestureAt = Number.NEGATIVE_INFINITY;
const playingAudios = new Set<HTMLAudioElement>();

function noteGesture(event: Event): void {
  if (event.isTrusted) lastGestureAt = performance.now();
}

function hasTransientActivation(): boolean {
  const activation = (navigator as Navigator & { userActivation?: { isActive: boolean } }).userActivation;
  if (activation) return activation.isActive;
  return performance.now() - lastGestureAt <= GESTURE_WINDOW_MS;
}

function track(audio: HTMLAudioElement): void {
  playingAudios.add(audio);
  const forget = () => {
    playingAudios.delete(audio);
    audio.removeEventListener('pause', forget);
    audio.removeEventListener('ended', forget);
  };
  audio.addEventListener('pause', forget);
  audio.addEventListener('ended', forget);
}

/** Replaces the media elements' play operation, once per page. */
export function installAudioGuard(): void {
  if (typeof window === 'undefined' || installed) return;
  installed = true;
  if (!('userActivation' in navigator)) {
    for (const type of ['pointerdown', 'mousedown', 'touchend', 'keydown']) {
      window.addEventListener(type, noteGesture, { capture: true, passive: true });
    }
  }
  const builtInPlay = HTMLMediaElement.prototype.play;
  HTMLMediaElement.prototype.play = function guardedPlay(this: HTMLMediaElement): Promise<void> {
    if (this instanceof HTMLAudioElement) {
      if (blocked) {
        if (hasTransientActivation()) window.dispatchEvent(new Event(AUDIO_BLOCKED_EVENT));
        // The same shape as a refused autoplay, so players need no special case.
        return Promise.reject(new DOMException('Audio desactivado', 'NotAllowedError'));
      }
      track(this);
    }
    return builtInPlay.call(this);
  };
}

/** Follows the audio-off setting; switching on pauses what is playing. */
export function setAudioBlocked(flag: boolean): void {
  blocked = flag;
  if (!flag) return;
  for (const audio of [...playingAudios]) audio.pause();
}
