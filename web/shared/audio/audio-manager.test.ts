// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from './fake-audio';

const lookups: Array<{ address: string; answer(url: string): void; fail(e: unknown): void }> = [];
vi.mock('../../data/media-lookup', () => ({
  resolveAssetUrl: (address: string) =>
    new Promise<string>((resolve, reject) => lookups.push({ address, answer: resolve, fail: reject })),
}));

import {
  isNarrationPlaying,
  isRelativeSrc,
  playAudio,
  playAudioSequence,
  resetAudioManagerForTests,
  setGlobalAudioRate,
  setNarrationPlaying,
  stopAudio,
} from './audio-manager';

const REMOTE = 'https://media.example/aulavera/f/a.mp3';
const LOCAL = 'asset://localhost/%2Fdata%2Fa.mp3';

let warn: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  installFakeAudio();
  lookups.length = 0;
  resetAudioManagerForTests();
  warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  vi.unstubAllGlobals();
  warn.mockRestore();
});

const fake = (i: number) => FakeAudio.created[i];

describe('source rule', () => {
  it.each([
    ['/audio/actividades/shared/feedback/muy-bien.mp3', true],
    ['asset://localhost/x.mp3', true],
    ['http://a/b.mp3', false],
    ['https://a/b.mp3', false],
    ['HTTPS://a/b.mp3', true],
  ])('%s relative: %s', (src, relative) => {
    expect(isRelativeSrc(src)).toBe(relative);
  });
});

describe('playAudio', () => {
  it('keeps one clip at a time: the first is paused, rewound, and never reports its end', () => {
    setGlobalAudioRate(1.5);
    const first = playAudio('/a.mp3') as unknown as FakeAudio;
    first.currentTime = 3;
    const second = playAudio('/b.mp3') as unknown as FakeAudio;
    expect(first.paused).toBe(true);
    expect(first.currentTime).toBe(0);
    expect(first.events).toContain('pause');
    expect(first.events).not.toContain('ended');
    expect(second.paused).toBe(false);
    expect(second.playbackRate).toBe(1.5);
    expect(lookups).toHaveLength(0);
  });

  it('a stopped clip is rewound and never reports its end; stop with nothing current does nothing', () => {
    stopAudio();
    const clip = playAudio('/a.mp3') as unknown as FakeAudio;
    stopAudio();
    expect(clip.paused).toBe(true);
    expect(clip.events).not.toContain('ended');
    stopAudio();
    expect(clip.events.filter((e) => e === 'pause')).toHaveLength(1);
  });

  it('looks a remote address up and plays the downloaded file', async () => {
    const clip = playAudio(REMOTE) as unknown as FakeAudio;
    expect(clip.src).toBe('');
    expect(lookups[0].address).toBe(REMOTE);
    lookups[0].answer(LOCAL);
    await flush();
    expect(clip.src).toBe(LOCAL);
    expect(clip.paused).toBe(false);
  });

  it('a stop during a pending lookup keeps that clip silent and tells its listeners', async () => {
    const clip = playAudio(REMOTE) as unknown as FakeAudio;
    stopAudio();
    lookups[0].answer(LOCAL);
    await flush();
    expect(clip.playCalls).toBe(0);
    expect(clip.events).toContain('pause');
  });

  it('a refused start is logged and counts as a clip that ended at once', async () => {
    FakeAudio.answers = ['refuse'];
    const clip = playAudio('/a.mp3') as unknown as FakeAudio;
    await flush();
    expect(warn).toHaveBeenCalledWith('[fasciculo-audio] play() rejected:', expect.any(DOMException));
    expect(clip.events).toContain('ended');
    // Nothing is current any more: a stop touches nothing.
    stopAudio();
    expect(clip.events).not.toContain('pause');
  });

  it('applies a rate change to the clip that plays', () => {
    const clip = playAudio('/a.mp3') as unknown as FakeAudio;
    setGlobalAudioRate(0.75);
    expect(clip.playbackRate).toBe(0.75);
  });
});

describe('playAudioSequence', () => {
  it('plays relative clips in order, starting the first during the call', async () => {
    const onDone = vi.fn();
    const onEach = vi.fn();
    playAudioSequence(['/1.mp3', '/2.mp3'], 1, onDone, onEach);
    expect(onEach).toHaveBeenCalledTimes(1);
    expect(fake(0).paused).toBe(false);
    fake(0).finish();
    await flush();
    expect(onEach).toHaveBeenCalledTimes(2);
    expect(onEach.mock.calls[1][1]).toBe(1);
    fake(1).finish();
    await flush();
    expect(onDone).toHaveBeenCalledTimes(1);
  });

  it('an empty list calls onDone before returning', () => {
    const onDone = vi.fn();
    playAudioSequence([], 1, onDone);
    expect(onDone).toHaveBeenCalledTimes(1);
  });

  it('a refused start moves on at once; when all are refused it still ends with onDone', async () => {
    FakeAudio.answers = ['play', 'refuse', 'play'];
    const onDone = vi.fn();
    const onEach = vi.fn();
    playAudioSequence(['/1.mp3', '/2.mp3', '/3.mp3'], 1, onDone, onEach);
    fake(0).finish();
    await flush();
    expect(onEach).toHaveBeenCalledTimes(3);
    expect(fake(2).paused).toBe(false);
    fake(2).finish();
    await flush();
    expect(onDone).toHaveBeenCalledTimes(1);

    FakeAudio.answers = ['refuse', 'refuse'];
    const silentDone = vi.fn();
    playAudioSequence(['/1.mp3', '/2.mp3'], 1, silentDone);
    await flush();
    expect(silentDone).toHaveBeenCalledTimes(1);
    expect(warn).not.toHaveBeenCalled();
  });

  it('an abort during the second clip rewinds it, never starts the third and never calls onDone', async () => {
    const onDone = vi.fn();
    const controller = playAudioSequence(['/1.mp3', '/2.mp3', '/3.mp3'], 1, onDone);
    fake(0).finish();
    await flush();
    fake(1).currentTime = 2;
    controller.abort();
    await flush();
    expect(fake(1).paused).toBe(true);
    expect(fake(1).currentTime).toBe(0);
    expect(FakeAudio.created).toHaveLength(2);
    expect(onDone).not.toHaveBeenCalled();
  });

  it('an abort during a lookup creates no element for that source', async () => {
    const controller = playAudioSequence([REMOTE], 1, vi.fn());
    controller.abort();
    lookups[0].answer(LOCAL);
    await flush();
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('keeps its own rate for later clips while a rate change reaches the clip that plays', async () => {
    playAudioSequence(['/1.mp3', '/2.mp3'], 0.5);
    setGlobalAudioRate(1.5);
    expect(fake(0).playbackRate).toBe(1.5);
    fake(0).finish();
    await flush();
    expect(fake(1).playbackRate).toBe(0.5);
  });
});

describe('narration flag', () => {
  it.each([
    ['done', (_c: AbortController) => { fake(0).finish(); }],
    ['aborted', (c: AbortController) => c.abort()],
    ['cut off by another clip', () => { playAudio('/other.mp3'); }],
    ['stopped', () => stopAudio()],
  ])('is cleared when the narration ends: %s', async (_name, end) => {
    setNarrationPlaying(true);
    const onDone = vi.fn();
    const controller = playAudioSequence(['/1.mp3', '/2.mp3'].slice(0, 1), 1, onDone);
    expect(isNarrationPlaying()).toBe(true);
    end(controller);
    await flush();
    expect(isNarrationPlaying()).toBe(false);
  });

  it('is cleared when a lookup fails, without onDone', async () => {
    setNarrationPlaying(true);
    const onDone = vi.fn();
    playAudioSequence([REMOTE], 1, onDone);
    lookups[0].fail(new Error('db'));
    await flush();
    expect(isNarrationPlaying()).toBe(false);
    expect(onDone).not.toHaveBeenCalled();
  });

  it('a sequence cut off by another clip ends for good: nothing more plays', async () => {
    const onDone = vi.fn();
    playAudioSequence(['/1.mp3', '/2.mp3'], 1, onDone);
    const other = playAudio('/other.mp3') as unknown as FakeAudio;
    await flush();
    expect(FakeAudio.created).toHaveLength(2);
    expect(other.paused).toBe(false);
    expect(onDone).not.toHaveBeenCalled();
  });

  it('an older sequence ending late leaves the flag of a newer narration alone', async () => {
    const older = playAudioSequence(['/hint.mp3']);
    setNarrationPlaying(true);
    playAudioSequence(['/1.mp3']);
    older.abort();
    await flush();
    expect(isNarrationPlaying()).toBe(true);
  });

  it('a stop during a pending lookup ends the sequence without starting the clip', async () => {
    setNarrationPlaying(true);
    playAudioSequence([REMOTE]);
    stopAudio();
    lookups[0].answer(LOCAL);
    await flush();
    expect(FakeAudio.created).toHaveLength(0);
    expect(isNarrationPlaying()).toBe(false);
  });
});
