// Sound of the alphabet grid: a card's clips, the play-all run on the
// block's own audio elements, and the automatic start after the narration.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { startMedia } from '../../shared/audio/start-media';
import { readAlphabetLetters, type AlphabetLetter } from './alphabet-letter';
import { wordTimings } from '../shared/fields';

export interface AlphabetGrid {
  letters: AlphabetLetter[];
  digraphsAudioSrc?: string;
  digraphsAudioTimestamps?: WordTimestamp[];
}

export function readAlphabetGrid(block: ContentBlock): AlphabetGrid {
  return {
    letters: readAlphabetLetters(block.letters),
    digraphsAudioSrc: typeof block.digraphsAudioSrc === 'string' && block.digraphsAudioSrc !== '' ? block.digraphsAudioSrc : undefined,
    digraphsAudioTimestamps: Array.isArray(block.digraphsAudioTimestamps) ? wordTimings(block.digraphsAudioTimestamps) : undefined,
  };
}

const present = (src: unknown): src is string => typeof src === 'string' && src !== '';

/** The letter, then its word; each only when present. */
export function letterClips(entry: AlphabetLetter): string[] {
  return [entry.audioSrc, entry.wordSrc].filter(present);
}

/** "A – abeja", or "Letra A" without a word. */
export function cardLabel(entry: AlphabetLetter): string {
  return present(entry.word) ? `${entry.display} – ${entry.word}` : `Letra ${entry.display}`;
}

/** Pause after each letter of play-all. */
export const PLAY_ALL_GAP_MS = 300;

/**
 * Plays one clip on an element of its own and settles when it ends. A start
 * that is refused or fails counts as ended; an abort pauses and rewinds it.
 */
export function playOwnClip(src: string, rate: number, signal: AbortSignal): Promise<void> {
  return new Promise((resolve) => {
    if (signal.aborted) return resolve();
    const element = new Audio(src);
    element.playbackRate = rate;
    const settle = () => {
      element.removeEventListener('ended', settle);
      element.removeEventListener('error', settle);
      signal.removeEventListener('abort', abort);
      resolve();
    };
    const abort = () => {
      element.pause();
      element.currentTime = 0;
      settle();
    };
    element.addEventListener('ended', settle);
    element.addEventListener('error', settle);
    signal.addEventListener('abort', abort);
    startMedia(element).catch(settle);
  });
}

/** Waits `ms`, or less when aborted meanwhile. */
export function abortableWait(ms: number, signal: AbortSignal): Promise<void> {
  return new Promise((resolve) => {
    if (signal.aborted) return resolve();
    const done = () => {
      clearTimeout(timer);
      signal.removeEventListener('abort', done);
      resolve();
    };
    const timer = setTimeout(done, ms);
    signal.addEventListener('abort', done);
  });
}

/**
 * Walks the whole list: highlights each entry, plays its clips, pauses 300 ms.
 * Resolves true when it got through without an abort.
 */
export async function runPlayAll(
  letters: readonly AlphabetLetter[],
  rate: number,
  signal: AbortSignal,
  highlight: (index: number) => void,
): Promise<boolean> {
  for (let i = 0; i < letters.length; i++) {
    if (signal.aborted) return false;
    highlight(i);
    for (const clip of letterClips(letters[i])) {
      if (signal.aborted) return false;
      await playOwnClip(clip, rate, signal);
    }
    if (signal.aborted) return false;
    await abortableWait(PLAY_ALL_GAP_MS, signal);
  }
  return !signal.aborted;
}

export const AUTO_PLAY_DEADLINE_MS = 6000;
export const AUTO_PLAY_FIRST_POLL_MS = 400;
export const AUTO_PLAY_POLL_MS = 200;
export const AUTO_PLAY_AFTER_NARRATION_MS = 500;

/**
 * Starts play-all by itself: 500 ms after the page narration, once seen, has
 * ended; or at the first poll past 6 s when no narration was seen. Returns
 * the cancel.
 */
export function scheduleAutoPlayAll(isNarrating: () => boolean, start: () => void): () => void {
  const deadline = Date.now() + AUTO_PLAY_DEADLINE_MS;
  let seen = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  const poll = () => {
    const narrating = isNarrating();
    if (narrating) seen = true;
    if (seen && !narrating) {
      timer = setTimeout(start, AUTO_PLAY_AFTER_NARRATION_MS);
    } else if (!seen && Date.now() >= deadline) {
      timer = undefined;
      start();
    } else {
      timer = setTimeout(poll, AUTO_PLAY_POLL_MS);
    }
  };
  timer = setTimeout(poll, AUTO_PLAY_FIRST_POLL_MS);
  return () => clearTimeout(timer);
}
