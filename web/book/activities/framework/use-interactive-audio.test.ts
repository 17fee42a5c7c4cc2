import { renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from '../../../shared/audio/fake-audio';
import { installAudioGuard, setAudioBlocked } from '../../../shell/audio-guard/audio-guard';
import { useInteractiveAudio } from './use-interactive-audio';

beforeEach(() => installFakeAudio());
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('useInteractiveAudio', () => {
  it.each<[string, boolean, string | null | undefined]>([
    ['switched off', false, '/titulo.mp3'],
    ['an empty URL', true, ''],
    ['no URL', true, undefined],
    ['a null URL', true, null],
  ])('plays nothing with %s', (_case, enabled, url) => {
    const { result } = renderHook(() => useInteractiveAudio(enabled));
    result.current.play(url);
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('makes one element at volume 0.8 and restarts it from 0 with each URL', () => {
    const { result } = renderHook(() => useInteractiveAudio(true));
    result.current.play('/uno.mp3');
    const [audio] = FakeAudio.created;
    expect(audio).toMatchObject({ volume: 0.8 });
    expect(audio).toMatchObject({ src: '/uno.mp3', paused: false, playCalls: 1 });
    audio.currentTime = 2.5;
    result.current.play('/dos.mp3');
    expect(FakeAudio.created).toHaveLength(1);
    expect(audio).toMatchObject({ src: '/dos.mp3', currentTime: 0, playCalls: 2 });
    // The first clip was stopped before the second started.
    expect(audio.events).toEqual(['play', 'pause', 'play']);
  });

  it('follows the switch from render to render', () => {
    const { result, rerender } = renderHook(({ on }) => useInteractiveAudio(on), { initialProps: { on: true } });
    rerender({ on: false });
    result.current.play('/uno.mp3');
    expect(FakeAudio.created).toHaveLength(0);
    rerender({ on: true });
    result.current.play('/uno.mp3');
    expect(FakeAudio.created).toHaveLength(1);
  });

  it('writes a warning when the start is refused, and plays again next time', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    FakeAudio.answers = ['refuse'];
    const { result } = renderHook(() => useInteractiveAudio(true));
    result.current.play('/uno.mp3');
    await flush();
    expect(warn).toHaveBeenCalledWith('Interactive audio play failed:', expect.objectContaining({ name: 'NotAllowedError' }));
    result.current.play('/uno.mp3');
    expect(FakeAudio.created[0].paused).toBe(false);
  });

  it('stops and empties its element when its user goes away', () => {
    const { result, unmount } = renderHook(() => useInteractiveAudio(true));
    result.current.play('/uno.mp3');
    unmount();
    expect(FakeAudio.created[0]).toMatchObject({ paused: true, src: '' });
  });
});

describe('useInteractiveAudio under the audio-off guard', () => {
  afterEach(() => setAudioBlocked(false));

  it('has its start refused while audio is off', async () => {
    vi.unstubAllGlobals();
    installAudioGuard();
    setAudioBlocked(true);
    // The test document has no media playback of its own.
    vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => {});
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { result, unmount } = renderHook(() => useInteractiveAudio(true));
    result.current.play('/uno.mp3');
    await flush();
    unmount();
    const [tag, error] = warn.mock.calls[0];
    expect(tag).toBe('Interactive audio play failed:');
    expect(error).toMatchObject({ name: 'NotAllowedError', message: 'Audio desactivado' });
  });
});
