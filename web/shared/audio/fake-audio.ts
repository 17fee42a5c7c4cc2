// A stand-in for the webview's audio element, for tests: play() answers as
// the test decides, pause() fires "pause", and the test ends clips itself.
import { vi } from 'vitest';

/** 'refuse': refused as with audio switched off; 'fail': the clip cannot play; 'throw': play() throws at once. */
export type PlayAnswer = 'play' | 'refuse' | 'fail' | 'throw';

export class FakeAudio extends EventTarget {
  static created: FakeAudio[] = [];
  /** How the next play() calls answer, in order; then 'play'. */
  static answers: PlayAnswer[] = [];

  src = '';
  playbackRate = 1;
  currentTime = 0;
  paused = true;
  ended = false;
  playCalls = 0;

  constructor(src?: string) {
    super();
    if (src !== undefined) this.src = src;
    FakeAudio.created.push(this);
  }

  play(): Promise<void> {
    this.playCalls++;
    const answer = FakeAudio.answers.shift() ?? 'play';
    if (answer === 'refuse') return Promise.reject(new DOMException('Audio desactivado', 'NotAllowedError'));
    if (answer === 'fail') return Promise.reject(new DOMException('The operation is not supported.', 'NotSupportedError'));
    if (answer === 'throw') throw new DOMException('The object is in an invalid state.', 'InvalidStateError');
    this.paused = false;
    this.ended = false;
    this.dispatchEvent(new Event('play'));
    return Promise.resolve();
  }

  pause(): void {
    if (this.paused) return;
    this.paused = true;
    this.dispatchEvent(new Event('pause'));
  }

  /** Plays to the end the way the webview does: "pause", then "ended". */
  finish(): void {
    this.ended = true;
    this.paused = true;
    this.dispatchEvent(new Event('pause'));
    this.dispatchEvent(new Event('ended'));
  }

  /** Events seen, for assertions. */
  events: string[] = [];
  override dispatchEvent(event: Event): boolean {
    this.events.push(event.type);
    return super.dispatchEvent(event);
  }
}

export function installFakeAudio(): void {
  FakeAudio.created = [];
  FakeAudio.answers = [];
  vi.stubGlobal('Audio', FakeAudio);
}

/** Lets pending promise callbacks run. */
export async function flush(): Promise<void> {
  for (let i = 0; i < 10; i++) await Promise.resolve();
}

export function asAudio(fake: FakeAudio): HTMLAudioElement {
  return fake as unknown as HTMLAudioElement;
}
