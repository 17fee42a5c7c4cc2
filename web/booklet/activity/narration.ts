// The page narration: one chain of clips over the audio manager at a time,
// publishing which clip plays so the title and read-along texts follow it.
import { playAudioSequence, stopAudio } from '../../shared/audio/audio-manager';
import { NO_PAGE_AUDIO, type PageAudioValue } from '../../shared/audio/page-audio';

export interface NarrationState {
  playing: boolean;
  audio: PageAudioValue;
}

export const STOPPED: NarrationState = Object.freeze({ playing: false, audio: NO_PAGE_AUDIO });

export interface Narration {
  /** Starts the list from its first clip; nothing while a chain runs or when the list is empty. */
  play(sources: string[], rate: number): void;
  /** Stops the chain; the published clips stay, paused, until the next play or reset. */
  pause(): void;
  /** For a page or activity change: silence, forget everything. */
  reset(): void;
  /** For leaving the page: silence and cancel, without publishing. */
  dispose(): void;
  /** The title clip, while one is held, takes a new speed at once. */
  setRate(rate: number): void;
  readonly state: NarrationState;
}

export function createNarration(onChange: (state: NarrationState) => void): Narration {
  let state: NarrationState = STOPPED;
  let chain: AbortController | null = null;
  // Callbacks of a chain act only while their token is the current one, so a
  // cancelled chain can never overwrite what a newer one published.
  let token: object | null = null;
  let titleClip: HTMLAudioElement | null = null;

  const publish = (next: NarrationState) => {
    state = next;
    onChange(next);
  };

  const cancel = () => {
    token = null;
    chain?.abort();
    chain = null;
  };

  const end = (mine: object) => {
    if (token !== mine) return;
    token = null;
    chain = null;
    titleClip = null;
    publish(STOPPED);
  };

  return {
    get state() {
      return state;
    },

    play(sources, rate) {
      if (token || sources.length === 0) return;
      const mine = {};
      token = mine;
      publish({ playing: true, audio: state.audio });
      const handle = playAudioSequence(
        sources,
        rate,
        () => end(mine),
        (element, index) => {
          if (token !== mine) return;
          // A clip that something else pauses (a block starting its own clip)
          // never ends, and the chain would wait for good: count it as the end.
          element.addEventListener('pause', () => {
            if (!element.ended) end(mine);
          });
          let audio = state.audio;
          if (index === 0) {
            titleClip = element;
            audio = { ...audio, titleAudio: element, instructionAudio: null };
          } else if (index === 1) {
            audio = { ...audio, titleAudio: null, instructionAudio: element };
          }
          publish({ playing: true, audio: { ...audio, currentSource: sources[index], currentSourceAudio: element } });
        },
      );
      if (token === mine) chain = handle;
      else handle.abort();
    },

    pause() {
      if (!token) return;
      cancel();
      titleClip?.pause();
      stopAudio();
      publish({ playing: false, audio: state.audio });
    },

    reset() {
      cancel();
      stopAudio();
      titleClip?.pause();
      titleClip = null;
      if (state !== STOPPED) publish(STOPPED);
    },

    dispose() {
      cancel();
      stopAudio();
      titleClip = null;
    },

    setRate(rate) {
      if (titleClip) titleClip.playbackRate = rate;
    },
  };
}
