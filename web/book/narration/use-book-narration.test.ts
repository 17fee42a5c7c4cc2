import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from '../../shared/audio/fake-audio';
import type { AudioSegment } from '../../data/document-types';
import { getNarrationAudio, stopNarration } from './narration-slot';
import { slotAudio, TimedAudio } from './timed-audio';
import { useBookNarration } from './use-book-narration';

const SEGMENTS: AudioSegment[] = [
  { id: 7, url: '/pagina-1.mp3' },
  { id: 8, url: '/pagina-1-b.mp3' },
];

function timeUpdate(audio: TimedAudio, seconds: number): void {
  act(() => {
    audio.currentTime = seconds;
    audio.dispatchEvent(new Event('timeupdate'));
  });
}

function renderNarration(page = 0, rate = 1) {
  return renderHook(({ page, rate }) => useBookNarration(page, rate), { initialProps: { page, rate } });
}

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

describe('useBookNarration', () => {
  it('plays only the first segment, names it at once and follows its time and duration', () => {
    const { result } = renderNarration();
    act(() => result.current.toggleNarration(SEGMENTS, 1.25));
    expect(FakeAudio.created).toHaveLength(1);
    const audio = slotAudio();
    expect(audio.src).toBe('/pagina-1.mp3');
    expect(audio.playbackRate).toBe(1.25);
    // The segment is known before the first "timeupdate", so the text follows from the first frame.
    expect(result.current).toMatchObject({ narrationOn: true, paused: false, activeSegmentId: 7 });

    // The length is unknown until the media says otherwise.
    timeUpdate(audio, 0.4);
    expect(result.current).toMatchObject({ currentAudioTime: 0.4, activeSegmentId: 7, duration: 0 });
    audio.duration = 42;
    timeUpdate(audio, 1.2);
    expect(result.current).toMatchObject({ currentAudioTime: 1.2, activeSegmentId: 7, duration: 42 });
  });

  it.each([{ segments: [] }, { segments: undefined }])('does nothing for a page without audio ($segments)', ({ segments }) => {
    const { result } = renderNarration();
    act(() => result.current.toggleNarration(segments, 1));
    expect(result.current.narrationOn).toBe(false);
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('a second toggle stops the sound and clears time, duration and segment', () => {
    const { result } = renderNarration();
    act(() => result.current.toggleNarration(SEGMENTS, 1));
    const audio = slotAudio();
    audio.duration = 42;
    timeUpdate(audio, 3);
    act(() => result.current.toggleNarration(SEGMENTS, 1));
    expect(audio.paused).toBe(true);
    expect(getNarrationAudio()).toBeNull();
    expect(result.current).toMatchObject({ narrationOn: false, currentAudioTime: 0, duration: 0, activeSegmentId: null });
    // The stopped element's last report does not light a word again.
    timeUpdate(audio, 3.2);
    expect(result.current).toMatchObject({ currentAudioTime: 0, activeSegmentId: null });
  });

  it('pauses and resumes the element', () => {
    const { result } = renderNarration();
    act(() => result.current.toggleNarration(SEGMENTS, 1));
    const audio = slotAudio();
    act(() => result.current.pause());
    expect(audio.paused).toBe(true);
    expect(result.current).toMatchObject({ narrationOn: true, paused: true });
    act(() => result.current.resume());
    expect(audio.paused).toBe(false);
    expect(result.current).toMatchObject({ narrationOn: true, paused: false });
  });

  it('seeks the element within its length but reports the requested time', () => {
    const { result } = renderNarration();
    act(() => result.current.toggleNarration(SEGMENTS, 1));
    const audio = slotAudio();
    audio.duration = 42;
    act(() => result.current.seek(500));
    expect(audio.currentTime).toBe(42);
    expect(result.current.currentAudioTime).toBe(500);
  });

  it('moves its time on a seek with no narration', () => {
    const { result } = renderNarration();
    act(() => result.current.seek(12));
    expect(result.current.currentAudioTime).toBe(12);
  });

  it('applies a new speed to the sounding element without restarting it', () => {
    const { result, rerender } = renderNarration(0, 1);
    act(() => result.current.toggleNarration(SEGMENTS, 1));
    const audio = slotAudio();
    rerender({ page: 0, rate: 1.5 });
    expect(audio.playbackRate).toBe(1.5);
    expect(audio.playCalls).toBe(1);
    expect(FakeAudio.created).toHaveLength(1);
  });

  it('at the end of the segment turns off and clears the highlight', () => {
    const { result } = renderNarration();
    act(() => result.current.toggleNarration(SEGMENTS, 1));
    const audio = slotAudio();
    audio.duration = 42;
    timeUpdate(audio, 41);
    act(() => result.current.pause());
    act(() => audio.finish());
    expect(result.current).toMatchObject({
      narrationOn: false,
      paused: false,
      currentAudioTime: 0,
      duration: 0,
      activeSegmentId: null,
    });
    expect(getNarrationAudio()).toBeNull();
  });

  it('clears time and segment when the page changes', () => {
    const { result, rerender } = renderNarration(0);
    act(() => result.current.toggleNarration(SEGMENTS, 1));
    timeUpdate(slotAudio(), 2);
    rerender({ page: 1, rate: 1 });
    expect(result.current).toMatchObject({ currentAudioTime: 0, activeSegmentId: null });
  });

  // Nothing sounds: the bar must offer play again rather than show a pause.
  it.each([
    { what: 'start', before: () => (FakeAudio.answers = ['refuse']), after: async () => {} },
    {
      what: 'resume',
      before: () => {},
      after: async (r: { current: ReturnType<typeof useBookNarration> }) => {
        act(() => r.current.pause());
        FakeAudio.answers = ['refuse'];
        act(() => r.current.resume());
        await act(flush);
      },
    },
  ])('turns off when its $what is refused (audio off)', async ({ what, before, after }) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    before();
    const { result } = renderNarration();
    act(() => result.current.toggleNarration(SEGMENTS, 1));
    await act(flush);
    await after(result);
    expect(warn).toHaveBeenCalledWith(`[book-audio] ${what === 'start' ? 'play' : 'resume'}() rejected:`, expect.any(DOMException));
    expect(result.current).toMatchObject({ narrationOn: false, paused: false, activeSegmentId: null });
    expect(getNarrationAudio()).toBeNull();
  });

  it('lets a left reader\'s narration play on until the next start stops it', () => {
    const left = renderNarration(3);
    act(() => left.result.current.toggleNarration(SEGMENTS, 1));
    const old = slotAudio();
    left.unmount();
    expect(old.paused).toBe(false);

    // A new reader's speed reaches the old sound at once.
    const next = renderNarration(0, 0.75);
    expect(old.playbackRate).toBe(0.75);
    act(() => next.result.current.toggleNarration([{ id: 1, url: '/otra.mp3' }], 0.75));
    expect(old.paused).toBe(true);
    expect(slotAudio().src).toBe('/otra.mp3');
    expect(next.result.current.narrationOn).toBe(true);
  });
});
