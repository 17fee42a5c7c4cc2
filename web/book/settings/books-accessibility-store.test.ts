// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// The settings table in memory.
const db = vi.hoisted(() => ({
  rows: new Map<string, string>(),
  getSetting: vi.fn(),
  setSetting: vi.fn(),
}));
vi.mock('../../data/database', () => ({ getSetting: db.getSetting, setSetting: db.setSetting }));

import { BOOK_SETTINGS_DEFAULTS, type BooksAccessibilityState } from './books-accessibility-store';

const KEY = 'books-accessibility';
const FIELDS = [
  'contrast', 'textSize', 'imageScale', 'readerScale', 'audioSpeed',
  'textBackgroundOpacity', 'fontFamily', 'activityNarrationOn', 'videoLSEOn',
];

let warn: ReturnType<typeof vi.spyOn>;
let error: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  db.rows.clear();
  db.getSetting.mockReset().mockImplementation(async (key: string) => db.rows.get(key) ?? null);
  db.setSetting.mockReset().mockImplementation(async (key: string, value: string) => {
    db.rows.set(key, value);
  });
  warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
  error = vi.spyOn(console, 'error').mockImplementation(() => {});
});

afterEach(() => vi.restoreAllMocks());

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

/** A fresh store, as at the start of a run, with its row read. */
async function startStore(stored?: unknown) {
  if (stored !== undefined) db.rows.set(KEY, typeof stored === 'string' ? stored : JSON.stringify(stored));
  vi.resetModules();
  const { booksAccessibilityStore } = await import('./books-accessibility-store');
  await flush();
  return booksAccessibilityStore;
}

const storedRow = () => JSON.parse(db.rows.get(KEY)!);
const dataOf = (state: object) => Object.fromEntries(Object.entries(state).filter(([, v]) => typeof v !== 'function'));

describe('booksAccessibilityStore defaults', () => {
  it('starts with the nine defaults, in order, and writes no row until a change', async () => {
    const store = await startStore();
    expect(dataOf(store.getState())).toEqual({
      contrast: 0,
      textSize: 18,
      imageScale: 1,
      readerScale: 0.8,
      audioSpeed: 1,
      textBackgroundOpacity: 0,
      fontFamily: 'montserrat',
      activityNarrationOn: true,
      videoLSEOn: false,
    });
    expect(Object.keys(BOOK_SETTINGS_DEFAULTS)).toEqual(FIELDS);
    expect(db.getSetting).toHaveBeenCalledWith(KEY);
    expect(db.setSetting).not.toHaveBeenCalled();
  });
});

describe('booksAccessibilityStore actions', () => {
  type Act = (state: BooksAccessibilityState) => void;
  it.each<[string, Act, Partial<BooksAccessibilityState>]>([
    ['setContrast 3', (s) => s.setContrast(3), { contrast: 3 }],
    ['setContrast 4', (s) => s.setContrast(4), { contrast: 4 }],
    ['setContrast 7 is limited to 4', (s) => s.setContrast(7), { contrast: 4 }],
    ['setContrast -2 is limited to 0', (s) => s.setContrast(-2), { contrast: 0 }],
    ['setTextSize without a check', (s) => s.setTextSize(60), { textSize: 60 }],
    ['setImageScale without a check', (s) => s.setImageScale(0.1), { imageScale: 0.1 }],
    ['setReaderScale', (s) => s.setReaderScale(1.25), { readerScale: 1.25 }],
    ['setAudioSpeed keeps a slider value', (s) => s.setAudioSpeed(1.1), { audioSpeed: 1.1 }],
    ['setTextBackgroundOpacity without a check', (s) => s.setTextBackgroundOpacity(150), { textBackgroundOpacity: 150 }],
    ['setFontFamily', (s) => s.setFontFamily('fredoka'), { fontFamily: 'fredoka' }],
    ['toggleActivityNarration', (s) => s.toggleActivityNarration(), { activityNarrationOn: false }],
    ['toggleVideoLSE', (s) => s.toggleVideoLSE(), { videoLSEOn: true }],
  ])('%s changes only its field and writes the whole envelope', async (_what, act, changed) => {
    const store = await startStore();
    act(store.getState());
    const expected = { ...BOOK_SETTINGS_DEFAULTS, ...changed };
    expect(dataOf(store.getState())).toEqual(expected);
    await flush();
    expect(db.setSetting).toHaveBeenCalledTimes(1);
    expect(db.rows.get(KEY)).toBe(JSON.stringify({ state: expected, version: 1 }));
  });

  it('toggles flip back and forth', async () => {
    const store = await startStore();
    store.getState().toggleVideoLSE();
    store.getState().toggleVideoLSE();
    store.getState().toggleActivityNarration();
    store.getState().toggleActivityNarration();
    expect(dataOf(store.getState())).toEqual(BOOK_SETTINGS_DEFAULTS);
  });

  it('reset brings all nine fields back and writes them', async () => {
    const store = await startStore({
      state: { contrast: 3, textSize: 30, imageScale: 1.5, readerScale: 1.2, audioSpeed: 2,
        textBackgroundOpacity: 60, fontFamily: 'fredoka', activityNarrationOn: false, videoLSEOn: true },
      version: 1,
    });
    store.getState().reset();
    expect(dataOf(store.getState())).toEqual(BOOK_SETTINGS_DEFAULTS);
    await flush();
    expect(storedRow()).toEqual({ state: BOOK_SETTINGS_DEFAULTS, version: 1 });
  });
});

describe('booksAccessibilityStore persistence', () => {
  it('round trip: a change written by one run is the state of the next', async () => {
    const first = await startStore();
    first.getState().setContrast(3);
    first.getState().setFontFamily('fredoka');
    first.getState().toggleVideoLSE();
    await flush();
    expect(Object.keys(storedRow().state)).toEqual(FIELDS);

    const second = await startStore();
    expect(dataOf(second.getState())).toEqual({
      ...BOOK_SETTINGS_DEFAULTS, contrast: 3, fontFamily: 'fredoka', videoLSEOn: true,
    });
  });

  it.each<[string, unknown, object]>([
    [
      'version 1 lays stored fields over the defaults; a missing videoLSEOn stays false',
      { state: { textSize: 24, readerScale: 1.1, activityNarrationOn: false }, version: 1 },
      { ...BOOK_SETTINGS_DEFAULTS, textSize: 24, readerScale: 1.1, activityNarrationOn: false },
    ],
    [
      'no version: taken as version 1',
      { state: { contrast: 2, audioSpeed: 1.25 } },
      { ...BOOK_SETTINGS_DEFAULTS, contrast: 2, audioSpeed: 1.25 },
    ],
    [
      'a version that is not a number: taken as version 1',
      { state: { imageScale: 1.4 }, version: '1' },
      { ...BOOK_SETTINGS_DEFAULTS, imageScale: 1.4 },
    ],
    [
      'stored values are taken without a check',
      { state: { contrast: 9, fontFamily: 'comic', textSize: '20' }, version: 1 },
      { ...BOOK_SETTINGS_DEFAULTS, contrast: 9, fontFamily: 'comic', textSize: '20' },
    ],
    ['version 2 is ignored', { state: { contrast: 3, textSize: 40 }, version: 2 }, BOOK_SETTINGS_DEFAULTS],
    ['version 0 is ignored', { state: { contrast: 1 }, version: 0 }, BOOK_SETTINGS_DEFAULTS],
    ['stored null', 'null', BOOK_SETTINGS_DEFAULTS],
  ])('%s', async (_what, stored, expected) => {
    const store = await startStore(stored);
    expect(dataOf(store.getState())).toEqual(expected);
    expect(db.setSetting).not.toHaveBeenCalled();
  });

  it('a version-2 row stays until the first change replaces it', async () => {
    const row = JSON.stringify({ state: { contrast: 3 }, version: 2 });
    const store = await startStore(row);
    await flush();
    expect(db.rows.get(KEY)).toBe(row);
    store.getState().setTextSize(20);
    await flush();
    expect(storedRow()).toEqual({ state: { ...BOOK_SETTINGS_DEFAULTS, textSize: 20 }, version: 1 });
  });

  it('a row that is not JSON is warned about and leaves the defaults', async () => {
    const store = await startStore('{oops');
    expect(warn).toHaveBeenCalledWith(`[sqlite-persist] getItem("${KEY}") failed:`, expect.any(SyntaxError));
    expect(dataOf(store.getState())).toEqual(BOOK_SETTINGS_DEFAULTS);
  });

  it('a failed write keeps the change for the rest of the run', async () => {
    const store = await startStore();
    db.setSetting.mockRejectedValueOnce(new Error('disk full'));
    store.getState().setContrast(2);
    await flush();
    expect(warn).toHaveBeenCalledWith(`[sqlite-persist] setItem("${KEY}") failed:`, expect.any(Error));
    expect(store.getState().contrast).toBe(2);
  });

  it('writes only its own row', async () => {
    const store = await startStore();
    store.getState().setAudioSpeed(1.5);
    await flush();
    expect([...db.rows.keys()]).toEqual([KEY]);
    expect(error).not.toHaveBeenCalled();
  });
});
