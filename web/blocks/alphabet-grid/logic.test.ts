// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush, installFakeAudio } from '../../shared/audio/fake-audio';
import { readAlphabetLetters, splitLetters, type AlphabetLetter } from './alphabet-letter';
import { cardLabel, letterClips, runPlayAll, scheduleAutoPlayAll } from './logic';

beforeEach(() => {
  vi.useFakeTimers();
  installFakeAudio();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('letters and digraphs', () => {
  it('split in list order, each keeping its index', () => {
    const list: AlphabetLetter[] = [{ display: 'A' }, { display: 'Ch', isDigraph: true }, { display: 'B', isDigraph: false }, { display: 'Ll', isDigraph: true }];
    const { letters, digraphs } = splitLetters(list);
    expect(letters.map((p) => [p.entry.display, p.index])).toEqual([['A', 0], ['B', 2]]);
    expect(digraphs.map((p) => [p.entry.display, p.index])).toEqual([['Ch', 1], ['Ll', 3]]);
  });

  it.each([
    [undefined, 0],
    ['ABC', 0],
    [[{ display: 'A' }, null, 'B', [1], { display: 'C' }], 2],
  ])('reading %j keeps %i entries', (value, count) => {
    expect(readAlphabetLetters(value)).toHaveLength(count);
  });
});

describe('a card', () => {
  it.each([
    [{ display: 'A', word: 'abeja' }, 'A – abeja'],
    [{ display: 'Ñ', word: '' }, 'Letra Ñ'],
    [{ display: 'Ch' }, 'Letra Ch'],
  ])('%j is named %j', (entry, label) => {
    expect(cardLabel(entry)).toBe(label);
  });

  it.each([
    [{ display: 'A', audioSrc: '/a.mp3', wordSrc: '/abeja.mp3' }, ['/a.mp3', '/abeja.mp3']],
    [{ display: 'A', wordSrc: '/abeja.mp3' }, ['/abeja.mp3']],
    [{ display: 'A', audioSrc: '', wordSrc: undefined }, []],
  ])('%j plays %j', (entry, clips) => {
    expect(letterClips(entry)).toEqual(clips);
  });
});

describe('play-all run', () => {
  const letters: AlphabetLetter[] = [
    { display: 'A', audioSrc: '/a.mp3', wordSrc: '/abeja.mp3' },
    { display: 'B' },
    { display: 'C', audioSrc: '/c.mp3' },
  ];

  it('highlights each entry, plays its clips on new elements at the rate, pauses 300 ms after each', async () => {
    const seen: number[] = [];
    let finished: boolean | undefined;
    void runPlayAll(letters, 1.5, new AbortController().signal, (i) => seen.push(i)).then((f) => (finished = f));
    await flush();
    expect(seen).toEqual([0]);
    expect(FakeAudio.created.map((a) => [a.src, a.playbackRate])).toEqual([['/a.mp3', 1.5]]);
    FakeAudio.created[0].finish();
    await flush();
    FakeAudio.created[1].finish();
    await flush();
    await vi.advanceTimersByTimeAsync(299);
    expect(seen).toEqual([0]);
    await vi.advanceTimersByTimeAsync(1);
    expect(seen).toEqual([0, 1]);
    await vi.advanceTimersByTimeAsync(300);
    expect(seen).toEqual([0, 1, 2]);
    FakeAudio.created[2].finish();
    await vi.advanceTimersByTimeAsync(300);
    expect(finished).toBe(true);
  });

  it('with every start refused it walks the highlight along, one letter every 300 ms', async () => {
    FakeAudio.answers = ['refuse', 'refuse', 'refuse'];
    const seen: number[] = [];
    let finished: boolean | undefined;
    void runPlayAll(letters, 1, new AbortController().signal, (i) => seen.push(i)).then((f) => (finished = f));
    await vi.advanceTimersByTimeAsync(900);
    expect(seen).toEqual([0, 1, 2]);
    expect(finished).toBe(true);
  });

  it('an abort during a clip pauses and rewinds it and ends the run', async () => {
    const controller = new AbortController();
    const seen: number[] = [];
    let finished: boolean | undefined;
    void runPlayAll(letters, 1, controller.signal, (i) => seen.push(i)).then((f) => (finished = f));
    await flush();
    FakeAudio.created[0].currentTime = 0.4;
    controller.abort();
    await vi.advanceTimersByTimeAsync(2000);
    expect(finished).toBe(false);
    expect(seen).toEqual([0]);
    expect(FakeAudio.created).toHaveLength(1);
    expect(FakeAudio.created[0]).toMatchObject({ paused: true, currentTime: 0 });
  });
});

describe('automatic start', () => {
  it('without narration, at the first poll past 6 s', () => {
    const start = vi.fn();
    scheduleAutoPlayAll(() => false, start);
    vi.advanceTimersByTime(5999);
    expect(start).not.toHaveBeenCalled();
    vi.advanceTimersByTime(201);
    expect(start).toHaveBeenCalledTimes(1);
    vi.advanceTimersByTime(5000);
    expect(start).toHaveBeenCalledTimes(1);
  });

  it('500 ms after the first poll that finds a seen narration ended, however late', () => {
    const start = vi.fn();
    let narrating = false;
    scheduleAutoPlayAll(() => narrating, start);
    vi.advanceTimersByTime(400);
    narrating = true;
    vi.advanceTimersByTime(200);
    vi.advanceTimersByTime(8000);
    expect(start).not.toHaveBeenCalled();
    narrating = false;
    vi.advanceTimersByTime(200);
    vi.advanceTimersByTime(499);
    expect(start).not.toHaveBeenCalled();
    vi.advanceTimersByTime(1);
    expect(start).toHaveBeenCalledTimes(1);
  });

  it('cancelling while polling starts nothing', () => {
    const start = vi.fn();
    const cancel = scheduleAutoPlayAll(() => false, start);
    vi.advanceTimersByTime(1000);
    cancel();
    vi.advanceTimersByTime(10000);
    expect(start).not.toHaveBeenCalled();
  });

  it('cancelling with the start pending after the narration starts nothing', () => {
    const start = vi.fn();
    let narrating = true;
    const cancel = scheduleAutoPlayAll(() => narrating, start);
    vi.advanceTimersByTime(400);
    narrating = false;
    vi.advanceTimersByTime(400);
    cancel();
    vi.advanceTimersByTime(10000);
    expect(start).not.toHaveBeenCalled();
  });
});
