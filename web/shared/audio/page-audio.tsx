// What the activity page tells the blocks of its page about the narration
// clip that plays, so read-along texts can follow it.
import { createContext, useContext } from 'react';

export interface PageAudioValue {
  /** The first narration clip (the page title), until the second starts. */
  titleAudio: HTMLAudioElement | null;
  /** The second narration clip (the instruction), from its start on. */
  instructionAudio: HTMLAudioElement | null;
  /** The page's `audioSrc` entry playing now, as resolved. */
  currentSource: string | null;
  currentSourceAudio: HTMLAudioElement | null;
}

export const NO_PAGE_AUDIO: PageAudioValue = Object.freeze({
  titleAudio: null,
  instructionAudio: null,
  currentSource: null,
  currentSourceAudio: null,
});

export const PageAudioContext = createContext<PageAudioValue>(NO_PAGE_AUDIO);

export function usePageAudio(): PageAudioValue {
  return useContext(PageAudioContext);
}
