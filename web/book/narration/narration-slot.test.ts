import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from '../../shared/audio/fake-audio';
import { installAudioGuard, setAudioBlocked } from '../../shell/audio-guard/audio-guard';
import {
  getNarrationAudio,
  pauseNarration,
  playNarration,
  resumeNarration,
  seekNarration,
  setNarrationRate,
  stopNarration,
} from './narration-slot';
import { slotAudio, TimedAudio } from './timed-audio';


beforeEach(() => {
  installFakeAudio();
  vi.stubGlobal('Audio', TimedAudio);
  stopNarration();
});
afterEach(() => {
  stopNarration();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('narration slot', () => {
  it('holds one narration: a new start stops the one before, whose end then means nothing', () => {
    const firstEnded = vi.fn();
    playNarration('/uno.mp3', 1, () => {}, firstEnded);
    const first = slotAudio();
    playNarration('/dos.mp3', 1.25, () => {}, () => {});
    const second = slotAudio();
    expect(first.paused).toBe(true);
    expect(second).not.toBe(first);
    expect(second.src).toBe('/dos.mp3');
    expect(second.playbackRate).toBe(1.25);
    expect(second.paused).toBe(false);
    first.finish();
    expect(firstEnded).not.toHaveBeenCalled();
    expect(getNarrationAudio()).toBe(second as unknown as HTMLAudioElement);
  });

  it('reports the time of its element and empties the slot at the end', () => {
    const onTime = vi.fn();
    const onEnded = vi.fn();
    playNarration('/uno.mp3', 1, onTime, onEnded);
    const audio = slotAudio();
    audio.currentTime = 2.5;
    audio.dispatchEvent(new Event('timeupdate'));
    expect(onTime).toHaveBeenLastCalledWith(2.5);
    audio.finish();
    expect(onEnded).toHaveBeenCalledTimes(1);
    expect(getNarrationAudio()).toBeNull();
  });

  it('ignores the time of a stopped element', () => {
    const onTime = vi.fn();
    playNarration('/uno.mp3', 1, onTime, () => {});
    const audio = slotAudio();
    stopNarration();
    expect(audio.paused).toBe(true);
    expect(getNarrationAudio()).toBeNull();
    audio.dispatchEvent(new Event('timeupdate'));
    expect(onTime).not.toHaveBeenCalled();
  });

  it('pauses keeping the element, resumes it and changes its rate without restarting', () => {
    playNarration('/uno.mp3', 1, () => {}, () => {});
    const audio = slotAudio();
    pauseNarration();
    expect(audio.paused).toBe(true);
    expect(getNarrationAudio()).toBe(audio as unknown as HTMLAudioElement);
    resumeNarration();
    expect(audio.paused).toBe(false);
    setNarrationRate(1.5);
    expect(audio.playbackRate).toBe(1.5);
    expect(audio.playCalls).toBe(2);
    expect(FakeAudio.created).toHaveLength(1);
  });

  it.each([
    { duration: 42, to: 500, at: 42 },
    { duration: 42, to: -3, at: 0 },
    { duration: 42, to: 10.5, at: 10.5 },
    { duration: Number.NaN, to: 500, at: 500 },
    { duration: Number.NaN, to: -3, at: 0 },
    { duration: 0, to: 7, at: 7 },
  ])('seeks to $to in a segment of $duration s: lands at $at', ({ duration, to, at }) => {
    playNarration('/uno.mp3', 1, () => {}, () => {});
    const audio = slotAudio();
    audio.duration = duration;
    seekNarration(to);
    expect(audio.currentTime).toBe(at);
  });

  it('ignores a seek that the element refuses', () => {
    playNarration('/uno.mp3', 1, () => {}, () => {});
    Object.defineProperty(slotAudio(), 'currentTime', {
      set() {
        throw new DOMException('not ready', 'InvalidStateError');
      },
    });
    expect(() => seekNarration(3)).not.toThrow();
  });

  it('does nothing with an empty slot', () => {
    expect(() => {
      stopNarration();
      pauseNarration();
      resumeNarration();
      setNarrationRate(2);
      seekNarration(4);
    }).not.toThrow();
    expect(getNarrationAudio()).toBeNull();
    expect(FakeAudio.created).toHaveLength(0);
  });

  // The reader's bar follows the slot: a narration that cannot sound must end, not look as if playing.
  it.each([
    { what: 'a refused start', warning: '[book-audio] play() rejected:', act: () => (FakeAudio.answers = ['refuse']) },
    {
      what: 'a refused resume',
      warning: '[book-audio] resume() rejected:',
      act: () => {},
      then: () => {
        pauseNarration();
        FakeAudio.answers = ['refuse'];
        resumeNarration();
      },
    },
    { what: 'a media error', warning: null, act: () => {}, then: () => slotAudio().dispatchEvent(new Event('error')) },
  ])('logs $what, empties the slot and reports the end once', async ({ warning, act, then }) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const onEnded = vi.fn();
    act();
    playNarration('/uno.mp3', 1, () => {}, onEnded);
    await flush();
    then?.();
    await flush();
    if (warning) expect(warn).toHaveBeenLastCalledWith(warning, expect.any(DOMException));
    expect(getNarrationAudio()).toBeNull();
    expect(onEnded).toHaveBeenCalledTimes(1);
  });

  it('ignores a refusal or error of an element it no longer holds', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const firstEnded = vi.fn();
    FakeAudio.answers = ['refuse'];
    playNarration('/uno.mp3', 1, () => {}, firstEnded);
    const first = FakeAudio.created[0];
    playNarration('/dos.mp3', 1, () => {}, () => {});
    await flush();
    first.dispatchEvent(new Event('error'));
    expect(firstEnded).not.toHaveBeenCalled();
    expect(slotAudio().src).toBe('/dos.mp3');
  });
});

describe('narration slot under the audio-off guard', () => {
  afterEach(() => setAudioBlocked(false));

  it('has its start refused while audio is off', async () => {
    vi.unstubAllGlobals();
    installAudioGuard();
    setAudioBlocked(true);
    // The test document has no media playback of its own.
    vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => {});
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const onEnded = vi.fn();
    playNarration('/uno.mp3', 1, () => {}, onEnded);
    await flush();
    expect(getNarrationAudio()).toBeNull();
    expect(onEnded).toHaveBeenCalledTimes(1);
    const [tag, error] = warn.mock.calls[0];
    expect(tag).toBe('[book-audio] play() rejected:');
    expect(error).toMatchObject({ name: 'NotAllowedError', message: 'Audio desactivado' });
  });
});
