// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { NO_PAGE_AUDIO } from '../../shared/audio/page-audio';
import {
  availableTiles, buildInitialColorMap, checkPositions, countsApply, DEFAULT_SUCCESS_MESSAGE, emptyPositions,
  initialColor, INITIAL_LETTER_COLORS, isReadyToCheck, placeWord, promptClip, readWordOrdering, removeWord,
  returnWrongWords, typeCount, typedCount, type Positions,
} from './logic';

const filled = (slots: (string | null)[], extra: Partial<Positions> = {}): Positions => ({
  ...emptyPositions(slots.length),
  slots,
  ...extra,
});

describe('readWordOrdering', () => {
  it('fills the defaults', () => {
    const r = readWordOrdering({ type: 'word-ordering', correctOrder: ['Ana'], words: ['Ana', 3] });
    expect(r).toMatchObject({
      words: ['Ana'], showLetterCount: true, showAlphabetReference: false, layout: 'stacked', successMessage: DEFAULT_SUCCESS_MESSAGE,
    });
  });

  it.each([
    [{ showLetterCount: true, layout: 'stacked' }, true],
    [{ showLetterCount: false, layout: 'stacked' }, false],
    [{ showLetterCount: true, layout: 'diagonal' }, false],
  ] as const)('counts apply for %o: %s', (fields, expected) => {
    expect(countsApply(fields)).toBe(expected);
  });
});

describe('tiles and positions', () => {
  it.each([
    ['placed words leave the pool, equal words counted', ['Ana', 'Luis', 'Ana', 'Eva'], ['Ana', null], ['Luis', 'Ana', 'Eva']],
    ['nothing placed', ['B', 'A'], [null, null], ['B', 'A']],
    ['both copies placed', ['A', 'A'], ['A', 'A'], []],
  ])('%s', (_name, pool, slots, expected) => {
    expect(availableTiles(pool, slots).map((t) => t.word)).toEqual(expected);
  });

  it('places into the lowest free unlocked position, and does nothing when full', () => {
    const state = filled([null, null, 'Eva'], { locked: [true, false, false] });
    expect(placeWord(state, 'Ana').slots).toEqual([null, 'Ana', 'Eva']);
    const full = filled(['Ana', 'Eva']);
    expect(placeWord(full, 'Luis')).toBe(full);
  });

  it('removing clears the position, its statuses and its count; locked ones stay', () => {
    const state = filled(['Ana', 'Eva'], { letterCounts: ['3', '3'], countStatus: ['incorrect', 'idle'], slotStatus: ['correct', 'idle'], locked: [false, true] });
    expect(removeWord(state, 0)).toMatchObject({ slots: [null, 'Eva'], letterCounts: ['', '3'], countStatus: ['idle', 'idle'], slotStatus: ['idle', 'idle'] });
    expect(removeWord(state, 1)).toBe(state);
  });

  it.each([
    ['05', '05'],
    ['a5', '5'],
    ['1x2y3', '12'],
    ['abc', ''],
  ])('typed count %s keeps %s', (typed, kept) => {
    expect(typedCount(typed)).toBe(kept);
  });

  it('typing sets the count status back to idle', () => {
    const state = filled(['Ana'], { countStatus: ['incorrect'] });
    expect(typeCount(state, 0, '3')).toMatchObject({ letterCounts: ['3'], countStatus: ['idle'] });
  });

  it('is ready when every position holds a word or is locked', () => {
    expect(isReadyToCheck(filled(['Ana', null]))).toBe(false);
    expect(isReadyToCheck(filled(['Ana', null], { locked: [false, true] }))).toBe(true);
  });
});

describe('checkPositions', () => {
  const ORDER = ['Ana', 'Eva', 'José'];

  it.each([
    {
      name: 'all right without counts completes',
      state: filled(['Ana', 'Eva', 'José']), counts: false,
      locked: [true, true, true], slot: ['correct', 'correct', 'correct'], count: ['idle', 'idle', 'idle'], failure: null, wrong: [],
    },
    {
      name: 'a swapped pair fails on order',
      state: filled(['Eva', 'Ana', 'José']), counts: false,
      locked: [false, false, true], slot: ['incorrect', 'incorrect', 'correct'], count: ['idle', 'idle', 'idle'], failure: 'order', wrong: [0, 1],
    },
    {
      name: 'one wrong count fails on count; "05" reads as 5',
      state: filled(['Ana', 'Eva', 'José'], { letterCounts: ['3', '2', '04'] }), counts: true,
      locked: [true, false, true], slot: ['correct', 'correct', 'correct'], count: ['correct', 'incorrect', 'correct'], failure: 'count', wrong: [],
    },
    {
      name: 'an empty count is wrong; a wrongly placed word has no count verdict',
      state: filled(['Ana', 'José', 'Eva'], { letterCounts: ['', '4', '3'] }), counts: true,
      locked: [false, false, false], slot: ['correct', 'incorrect', 'incorrect'], count: ['incorrect', 'idle', 'idle'], failure: 'order', wrong: [1, 2],
    },
    {
      name: 'locked positions stay right',
      state: filled([null, 'Eva', 'José'], { locked: [true, false, false], letterCounts: ['', '3', '4'] }), counts: true,
      locked: [true, true, true], slot: ['correct', 'correct', 'correct'], count: ['idle', 'correct', 'correct'], failure: null, wrong: [],
    },
  ])('$name', ({ state, counts, locked, slot, count, failure, wrong }) => {
    const outcome = checkPositions(state, ORDER, counts);
    expect(outcome.positions.locked).toEqual(locked);
    expect(outcome.positions.slotStatus).toEqual(slot);
    expect(outcome.positions.countStatus).toEqual(count);
    expect(outcome.failure).toBe(failure);
    expect(outcome.complete).toBe(failure === null);
    expect(outcome.wrong).toEqual(wrong);
  });

  it('compares case and accents as written, and counts code units as stored', () => {
    expect(checkPositions(filled(['jose']), ['José'], false).wrong).toEqual([0]);
    expect(checkPositions(filled(['Ana María'], { letterCounts: ['9'] }), ['Ana María'], true).complete).toBe(true);
  });

  it('the clean-up empties the wrong positions, whatever they hold by then', () => {
    const after = returnWrongWords(
      filled(['Luis', 'Eva'], { slotStatus: ['incorrect', 'correct'], letterCounts: ['4', '3'], countStatus: ['idle', 'incorrect'] }),
      [0],
    );
    expect(after).toMatchObject({ slots: [null, 'Eva'], slotStatus: ['idle', 'correct'], letterCounts: ['', '3'], countStatus: ['idle', 'incorrect'] });
  });
});

describe('initial colours', () => {
  it('gives each new initial the next colour in word order, cycling after ten', () => {
    const words = ['ana', 'Beto', 'Alba', ...'CDEFGHIJK'.split('').map((c) => `${c}x`)];
    const map = buildInitialColorMap(words);
    expect(initialColor(map, 'Ana')).toBe(INITIAL_LETTER_COLORS[0]);
    expect(initialColor(map, 'alba')).toBe(INITIAL_LETTER_COLORS[0]);
    expect(initialColor(map, 'Beto')).toBe(INITIAL_LETTER_COLORS[1]);
    expect(initialColor(map, 'Jx')).toBe(INITIAL_LETTER_COLORS[9]);
    expect(initialColor(map, 'Kx')).toBe(INITIAL_LETTER_COLORS[0]);
    expect(initialColor(map, 'Zoe')).toBe('text-blue-700');
  });
});

describe('promptClip', () => {
  const own = {} as HTMLAudioElement;
  const narration = {} as HTMLAudioElement;
  const title = {} as HTMLAudioElement;
  const page = { ...NO_PAGE_AUDIO, titleAudio: title, currentSource: '/p.mp3?v=2', currentSourceAudio: narration };
  it.each([
    ['its own clip once used', own, '/p.mp3', own],
    ['the narration playing the same file, queries cut', null, '/p.mp3?x', narration],
    ['nothing while the narration plays another file', null, '/q.mp3', null],
    ['the title clip without a prompt clip', null, undefined, title],
  ])('%s', (_name, ownClip, src, expected) => {
    expect(promptClip(ownClip, src, page)).toBe(expected);
  });
});
