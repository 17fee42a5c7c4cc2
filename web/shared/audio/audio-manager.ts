// The one road for every clip of a booklet activity: one current clip, one
// playback rate, and the flag that tells blocks the page narration runs.
import { resolveAssetUrl } from '../../data/media-lookup';
import { startMedia } from './start-media';

const TAG = '[fasciculo-audio]';

let currentAudio: HTMLAudioElement | null = null;
let globalAudioRate = 1;
let narrationPlaying = false;
// Raised by every stop, so a start still waiting for its lookup knows that
// its caller gave up meanwhile.
let stopEpoch = 0;
// The sequence started last: only its end may clear the narration flag, so
// an older sequence that finishes late cannot silence a newer narration.
let latestSequence: AbortController | null = null;

/** Root-relative paths (the interface's own files) skip the lookup. */
export function isRelativeSrc(src: string): boolean {
  return !(src.startsWith('http://') || src.startsWith('https://'));
}

function rewind(element: HTMLAudioElement): void {
  element.pause();
  element.currentTime = 0;
}

function startAudioElement(element: HTMLAudioElement): void {
  if (currentAudio && currentAudio !== element) rewind(currentAudio);
  element.playbackRate = globalAudioRate;
  element.addEventListener('ended', () => {
    if (currentAudio === element) currentAudio = null;
  });
  currentAudio = element;
  startMedia(element).catch((error: unknown) => {
    console.warn(`${TAG} play() rejected:`, error);
    // A start cut short by a later clip stays a stopped clip: no end for it.
    if (currentAudio !== element) return;
    currentAudio = null;
    // A refused clip counts as one that ended at once, so whoever follows
    // it (a listen button, a block waiting for the end) does not wait for good.
    element.dispatchEvent(new Event('ended'));
  });
}

/** Plays one clip; the element is returned at once, before a lookup answers. */
export function playAudio(src: string): HTMLAudioElement {
  const element = new Audio();
  if (isRelativeSrc(src)) {
    element.src = src;
    startAudioElement(element);
    return element;
  }
  const epoch = stopEpoch;
  resolveAssetUrl(src).then(
    (resolved) => {
      if (epoch !== stopEpoch) {
        // Stopped while looking up: the clip must not sound after all.
        element.dispatchEvent(new Event('pause'));
        return;
      }
      element.src = resolved;
      startAudioElement(element);
    },
    (error: unknown) => {
      console.warn(`${TAG} lookup failed:`, error);
      element.dispatchEvent(new Event('error'));
    },
  );
  return element;
}

export function stopAudio(): void {
  stopEpoch++;
  if (!currentAudio) return;
  rewind(currentAudio);
  currentAudio = null;
}

type ClipOutcome = 'ended' | 'aborted' | 'interrupted';

function waitForClip(element: HTMLAudioElement, signal: AbortSignal): Promise<ClipOutcome> {
  return new Promise((resolve) => {
    const finish = (outcome: ClipOutcome) => {
      element.removeEventListener('ended', onEnded);
      element.removeEventListener('pause', onPause);
      signal.removeEventListener('abort', onAbort);
      resolve(outcome);
    };
    const onEnded = () => finish('ended');
    // The webview pauses a clip that reaches its end before "ended"; any
    // other pause came from outside the sequence.
    const onPause = () => {
      if (!element.ended) finish('interrupted');
    };
    const onAbort = () => {
      finish('aborted');
      rewind(element);
    };
    element.addEventListener('ended', onEnded);
    element.addEventListener('pause', onPause);
    signal.addEventListener('abort', onAbort);
    // A refused start counts as a clip that ended at once; a start that a
    // later clip or a stop cut short does not.
    startMedia(element).catch(() =>
      finish(currentAudio === element && !signal.aborted ? 'ended' : 'interrupted'),
    );
  });
}

/**
 * Plays the sources one after the other. Returns at the first wait; `onDone`
 * only when every clip had its turn. Whatever way the sequence ends — done,
 * aborted, interrupted by another clip or a stop, or a failed lookup — the
 * narration flag is cleared unless a newer sequence has started since.
 */
export function playAudioSequence(
  sources: string[],
  rate: number = globalAudioRate,
  onDone?: () => void,
  onEach?: (element: HTMLAudioElement, index: number) => void,
): AbortController {
  const controller = new AbortController();
  latestSequence = controller;
  const { signal } = controller;

  const finish = (done: boolean) => {
    if (latestSequence === controller) {
      latestSequence = null;
      narrationPlaying = false;
    }
    if (done) onDone?.();
  };
  if (sources.length === 0) {
    finish(true);
    return controller;
  }

  const run = async (): Promise<boolean> => {
    for (let i = 0; i < sources.length && !signal.aborted; i++) {
      if (currentAudio) rewind(currentAudio);
      let src = sources[i];
      if (!isRelativeSrc(src)) {
        const epoch = stopEpoch;
        src = await resolveAssetUrl(src);
        if (signal.aborted || epoch !== stopEpoch) return false;
      }
      if (signal.aborted) return false;
      const element = new Audio(src);
      element.playbackRate = rate;
      currentAudio = element;
      onEach?.(element, i);
      const outcome = await waitForClip(element, signal);
      if (outcome !== 'ended') return false;
    }
    return !signal.aborted;
  };

  run().then(finish, (error: unknown) => {
    console.warn(`${TAG} sequence ended:`, error);
    finish(false);
  });
  return controller;
}

export function setGlobalAudioRate(rate: number): void {
  globalAudioRate = rate;
  if (currentAudio) currentAudio.playbackRate = rate;
}

export function setNarrationPlaying(flag: boolean): void {
  narrationPlaying = flag;
}

export function isNarrationPlaying(): boolean {
  return narrationPlaying;
}

/** Test hook: back to the state at start-up. */
export function resetAudioManagerForTests(): void {
  currentAudio = null;
  globalAudioRate = 1;
  narrationPlaying = false;
  stopEpoch = 0;
  latestSequence = null;
}
