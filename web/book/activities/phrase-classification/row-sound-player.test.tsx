import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from '../../../shared/audio/fake-audio';
import { useRowSoundPlayer } from './row-sound-player';

beforeEach(() => installFakeAudio());
afterEach(() => vi.unstubAllGlobals());

describe('useRowSoundPlayer', () => {
  it('plays every clip on one element from its start, at the default volume', () => {
    const { result } = renderHook(() => useRowSoundPlayer());
    act(() => result.current.play('a.mp3'));
    const audio = FakeAudio.created[0];
    audio.currentTime = 3;
    act(() => result.current.play('b.mp3'));
    expect(FakeAudio.created).toHaveLength(1);
    expect(audio.src).toBe('b.mp3');
    expect(audio.currentTime).toBe(0);
    expect(audio.playCalls).toBe(2);
    expect(audio.events).toContain('pause');
    expect((audio as unknown as { volume?: number }).volume).toBeUndefined();
  });

  it.each([[''], [undefined], [null]])('plays nothing for %s', (url) => {
    const { result } = renderHook(() => useRowSoundPlayer());
    act(() => result.current.play(url));
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('ignores a refused start without a warning', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    FakeAudio.answers = ['refuse'];
    const { result } = renderHook(() => useRowSoundPlayer());
    act(() => result.current.play('a.mp3'));
    await flush();
    expect(warn).not.toHaveBeenCalled();
    warn.mockRestore();
  });

  it('pauses its clip when its component goes away', () => {
    const { result, unmount } = renderHook(() => useRowSoundPlayer());
    act(() => result.current.play('a.mp3'));
    expect(FakeAudio.created[0].paused).toBe(false);
    unmount();
    expect(FakeAudio.created[0].paused).toBe(true);
  });
});
