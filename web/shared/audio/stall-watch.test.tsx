import { act, render } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { STALL_LOOKS, STALL_LOOK_MS, lookAt, stallStep, useStallRecovery, type MediaLook } from './stall-watch';

const look = (over: Partial<MediaLook> = {}): MediaLook => ({ time: 0.05, running: true, buffered: true, arriving: false, ...over });

describe('stallStep', () => {
  it.each([
    ['a first look', 0, null, look(), 0],
    ['a clip that moved', 1, look({ time: 0.04 }), look(), 0],
    ['a paused clip', 1, look(), look({ running: false }), 0],
    ['a clip that was paused at the look before', 1, look({ running: false }), look(), 0],
    ['a slow clip whose bytes are on their way', 1, look({ buffered: false }), look({ buffered: false, arriving: true }), 0],
    ['a clip stuck with its bytes at hand', 1, look(), look(), 2],
    ['a clip stuck with bytes arriving that it does not lack', 1, look(), look({ arriving: true }), 2],
    ['a clip stuck with no bytes at hand and none arriving', 1, look({ buffered: false }), look({ buffered: false }), 2],
  ])('%s', (_, still, before, now, expected) => {
    expect(stallStep(still, before, now).still).toBe(expected);
  });

  it('loads the clip again after a few stuck looks, and counts afresh after', () => {
    const reloads: number[] = [];
    let still = 0;
    for (let i = 1; i <= 2 * STALL_LOOKS; i++) {
      const step = stallStep(still, look(), look());
      still = step.still;
      if (step.reload) reloads.push(i);
    }
    expect(reloads).toEqual([STALL_LOOKS, 2 * STALL_LOOKS]);
  });
});

type Media = HTMLVideoElement & {
  setTime(t: number): void;
  setPaused(p: boolean): void;
  setBuffered(r: [number, number][]): void;
  setReadyState(r: number): void;
};

function fakeVideo({ buffered = [[0, 2]] as [number, number][] } = {}): Media {
  let ranges = buffered;
  const video = document.createElement('video') as Media;
  let time = 0;
  let paused = false;
  let readyState = 2;
  Object.defineProperty(video, 'duration', { get: () => 2 });
  Object.defineProperty(video, 'paused', { get: () => paused });
  Object.defineProperty(video, 'ended', { get: () => false });
  Object.defineProperty(video, 'readyState', { get: () => readyState });
  Object.defineProperty(video, 'currentTime', {
    get: () => time,
    set: (t: number) => {
      time = t;
      video.dispatchEvent(new Event('seeking'));
    },
  });
  Object.defineProperty(video, 'buffered', {
    get: () => ({ length: ranges.length, start: (i: number) => ranges[i][0], end: (i: number) => ranges[i][1] }),
  });
  video.setBuffered = (r) => (ranges = r);
  video.setReadyState = (r) => (readyState = r);
  video.setTime = (t) => (time = t);
  video.setPaused = (p) => (paused = p);
  return video;
}

describe('lookAt', () => {
  it.each([
    ['inside a buffered range', [[0, 2]], 1, true],
    ['at the end of the range that reaches the end', [[0, 2]], 1.95, true],
    ['at the end of a range that stops short', [[0, 1]], 1, false],
    ['past every range', [[0, 0.5]], 1, false],
    ['with nothing buffered', [], 0, false],
  ] as const)('a position %s', (_, ranges, time, buffered) => {
    const video = fakeVideo({ buffered: ranges.map(([a, b]) => [a, b] as [number, number]) });
    video.setTime(time);
    expect(lookAt(video, false)).toEqual({ time, running: true, buffered, arriving: false });
  });

  it('counts a clip with nothing loaded yet as not running', () => {
    const video = fakeVideo();
    video.setReadyState(0);
    expect(lookAt(video, false).running).toBe(false);
  });
});

describe('useStallRecovery', () => {
  let video: Media;
  let seeks: number[];
  let loads: number;
  let plays: number;

  beforeEach(() => {
    vi.useFakeTimers();
    video = fakeVideo();
    seeks = [];
    loads = 0;
    plays = 0;
    video.addEventListener('seeking', () => seeks.push(video.currentTime));
    video.load = () => {
      loads++;
      video.setTime(0);
      video.setReadyState(0);
    };
    video.play = () => {
      plays++;
      return Promise.resolve();
    };
  });
  afterEach(() => vi.useRealTimers());

  function Watch({ watching, id = 'a' }: { watching: boolean; id?: string }) {
    const ref = useRef<HTMLVideoElement | null>(video);
    useStallRecovery(ref, watching, id);
    return null;
  }
  const looks = (n: number) => act(() => vi.advanceTimersByTime(n * STALL_LOOK_MS));

  it('loads a stuck clip again and plays it on from where it stood', () => {
    video.setTime(0.055);
    render(<Watch watching />);
    looks(STALL_LOOKS);
    expect(loads).toBe(0);
    looks(1);
    expect(loads).toBe(1);
    // Reloading, it has nothing to play: no look counts it stuck.
    looks(3 * STALL_LOOKS);
    expect(loads).toBe(1);
    video.setReadyState(1);
    video.dispatchEvent(new Event('loadedmetadata'));
    expect(seeks).toEqual([0.055]);
    expect(plays).toBe(1);
    // Stuck again after its new load: loaded again.
    video.setReadyState(2);
    looks(STALL_LOOKS + 1);
    expect(loads).toBe(2);
  });

  it('leaves alone a clip that moves, one that is slow to arrive, one with nothing yet, and one not watched', () => {
    const { rerender } = render(<Watch watching />);
    for (let i = 0; i < 3 * STALL_LOOKS; i++) {
      video.setTime(0.1 * i);
      looks(1);
    }
    video.setTime(0.5);
    video.setBuffered([[0, 0.5]]);
    for (let i = 0; i < 3 * STALL_LOOKS; i++) {
      video.dispatchEvent(new Event('progress'));
      looks(1);
    }
    video.setReadyState(0);
    looks(3 * STALL_LOOKS);
    video.setReadyState(2);
    rerender(<Watch watching={false} />);
    looks(3 * STALL_LOOKS);
    expect({ seeks, loads }).toEqual({ seeks: [], loads: 0 });
  });

  it('counts a paused spell as no stall', () => {
    video.setTime(1);
    render(<Watch watching />);
    looks(STALL_LOOKS - 1);
    video.setPaused(true);
    looks(1);
    video.setPaused(false);
    looks(STALL_LOOKS);
    expect(loads).toBe(0);
    looks(1);
    expect(loads).toBe(1);
  });
});
