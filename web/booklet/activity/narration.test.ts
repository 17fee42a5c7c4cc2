// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, asAudio, flush, installFakeAudio } from '../../shared/audio/fake-audio';

const lookups: Array<{ answer(url: string): void }> = [];
vi.mock('../../data/media-lookup', () => ({
  resolveAssetUrl: () => new Promise<string>((resolve) => lookups.push({ answer: resolve })),
}));

import { playAudio, resetAudioManagerForTests } from '../../shared/audio/audio-manager';
import { createNarration, STOPPED, type NarrationState } from './narration';

const LIST = ['/title.mp3', '/instruction.mp3', '/third.mp3'];
const clip = (i: number) => FakeAudio.created[i];

let seen: NarrationState[];
const narration = () => createNarration((state) => seen.push(state));
const last = () => seen[seen.length - 1];

beforeEach(() => {
  installFakeAudio();
  resetAudioManagerForTests();
  lookups.length = 0;
  seen = [];
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('page narration', () => {
  it('publishes title, instruction and the third clip in turn, then stops with everything cleared', async () => {
    const n = narration();
    n.play(LIST, 0.75);
    expect(clip(0).src).toBe('/title.mp3');
    expect(clip(0).playbackRate).toBe(0.75);
    expect(last()).toEqual({
      playing: true,
      audio: { titleAudio: asAudio(clip(0)), instructionAudio: null, currentSource: '/title.mp3', currentSourceAudio: asAudio(clip(0)) },
    });

    clip(0).finish();
    await flush();
    expect(last().audio).toEqual({
      titleAudio: null,
      instructionAudio: asAudio(clip(1)),
      currentSource: '/instruction.mp3',
      currentSourceAudio: asAudio(clip(1)),
    });

    clip(1).finish();
    await flush();
    expect(last().audio).toEqual({
      titleAudio: null,
      instructionAudio: asAudio(clip(1)),
      currentSource: '/third.mp3',
      currentSourceAudio: asAudio(clip(2)),
    });

    clip(2).finish();
    await flush();
    expect(last()).toBe(STOPPED);
    expect(FakeAudio.created).toHaveLength(3);
  });

  it('a single clip counts as the title', () => {
    const n = narration();
    n.play(['/only.mp3'], 1);
    expect(last().audio.titleAudio).toBe(asAudio(clip(0)));
    expect(last().audio.instructionAudio).toBeNull();
  });

  it('plays nothing for an empty list, and a second play while one runs starts no second chain', () => {
    const n = narration();
    n.play([], 1);
    expect(seen).toEqual([]);
    n.play(LIST, 1);
    n.play(LIST, 1);
    expect(FakeAudio.created).toHaveLength(1);
  });

  it('pause silences the clip, keeps the paused clips published, and the next play starts from the first clip', async () => {
    const n = narration();
    n.play(LIST, 1);
    clip(0).finish();
    await flush();
    n.pause();
    expect(clip(1).paused).toBe(true);
    expect(clip(1).currentTime).toBe(0);
    expect(last().playing).toBe(false);
    expect(last().audio.instructionAudio).toBe(asAudio(clip(1)));

    n.play(LIST, 1);
    expect(clip(2).src).toBe('/title.mp3');
    expect(last().audio.titleAudio).toBe(asAudio(clip(2)));
    // The cancelled chain goes no further.
    await flush();
    expect(FakeAudio.created).toHaveLength(3);
  });

  it('a reset (page change) silences and clears, and the old chain never publishes again', async () => {
    const n = narration();
    n.play(LIST, 1);
    n.reset();
    expect(clip(0).paused).toBe(true);
    expect(last()).toBe(STOPPED);
    n.play(['/next-page.mp3'], 1);
    const count = seen.length;
    clip(0).finish();
    await flush();
    expect(seen).toHaveLength(count);
    expect(last().audio.currentSource).toBe('/next-page.mp3');
  });

  it('a chain cancelled while its clip is still being looked up starts nothing', async () => {
    const n = narration();
    n.play(['https://media.example/a.mp3'], 1);
    expect(last()).toEqual({ playing: true, audio: STOPPED.audio });
    n.reset();
    lookups[0].answer('asset://localhost/a.mp3');
    await flush();
    expect(FakeAudio.created).toHaveLength(0);
    expect(last()).toBe(STOPPED);
  });

  it('with every start refused the list runs through silently and ends stopped', async () => {
    FakeAudio.answers = ['refuse', 'refuse', 'refuse'];
    const n = narration();
    n.play(LIST, 1);
    await flush();
    await flush();
    expect(FakeAudio.created).toHaveLength(3);
    expect(last()).toBe(STOPPED);
  });

  it('a block clip that interrupts the narration ends it', async () => {
    const n = narration();
    n.play(LIST, 1);
    playAudio('/block.mp3');
    expect(clip(0).paused).toBe(true);
    expect(last()).toBe(STOPPED);
    await flush();
    expect(FakeAudio.created).toHaveLength(2);
  });

  it('setRate changes the held title clip at once', () => {
    const n = narration();
    n.play(LIST, 1);
    n.setRate(1.5);
    expect(clip(0).playbackRate).toBe(1.5);
  });

  it('dispose silences and publishes nothing more', async () => {
    const n = narration();
    n.play(LIST, 1);
    const count = seen.length;
    n.dispose();
    expect(clip(0).paused).toBe(true);
    await flush();
    expect(seen).toHaveLength(count);
  });
});
