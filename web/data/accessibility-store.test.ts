// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

// A settings table in memory; a test may make reads fail.
const db = vi.hoisted(() => ({
  rows: new Map<string, string>(),
  failReads: 0,
  getSetting: vi.fn(),
  setSetting: vi.fn(),
}));
vi.mock('./database', () => ({ getSetting: db.getSetting, setSetting: db.setSetting }));

import { ACCESSIBILITY_DEFAULTS, migrateAccessibilitySettings } from './accessibility-store';

const KEY = 'fasciculos-accessibility';
const FIELDS = Object.keys(ACCESSIBILITY_DEFAULTS);

let warn: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  db.rows.clear();
  db.failReads = 0;
  db.getSetting.mockReset().mockImplementation(async (key: string) => {
    if (db.failReads > 0) {
      db.failReads--;
      throw new Error('database is locked');
    }
    return db.rows.get(key) ?? null;
  });
  db.setSetting.mockReset().mockImplementation(async (key: string, value: string) => {
    db.rows.set(key, value);
  });
  warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => vi.restoreAllMocks());

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));

/** A fresh store, as at the start of a run, with its row read. */
async function startStore(stored?: unknown) {
  if (stored !== undefined) db.rows.set(KEY, typeof stored === 'string' ? stored : JSON.stringify(stored));
  vi.resetModules();
  const { fasciculosAccessibilityStore } = await import('./accessibility-store');
  await flush();
  return fasciculosAccessibilityStore;
}

const storedRow = () => JSON.parse(db.rows.get(KEY)!);
const dataOf = (state: object) => Object.fromEntries(Object.entries(state).filter(([, v]) => typeof v !== 'function'));

const V3_EXAMPLE = {
  contrastTheme: 'dark',
  fontSize: '20',
  fontFamily: 'dyslexic',
  letterSpacing: 0.1,
  readingMode: false,
  audioOff: 'yes',
  signLanguageMode: 'dock',
  theme: 'dark',
};
const V3_MIGRATED = {
  ...ACCESSIBILITY_DEFAULTS,
  contrastTheme: 'oscuro',
  fontFamily: 'atkinson',
  letterSpacing: 0.1,
  readingMode: false,
};

describe('migrateAccessibilitySettings', () => {
  it.each<[string, unknown, object]>([
    ["the version-3 example", V3_EXAMPLE, V3_MIGRATED],
    ['an absent state', undefined, ACCESSIBILITY_DEFAULTS],
    ['null', null, ACCESSIBILITY_DEFAULTS],
    ['a text', 'dark', ACCESSIBILITY_DEFAULTS],
    ['a number', 7, ACCESSIBILITY_DEFAULTS],
    [
      'current ids and numbers out of range',
      { contrastTheme: 'amarillo', fontFamily: 'lexend', zoom: 400, audioSpeed: -1, signLanguageMode: 'free' },
      { ...ACCESSIBILITY_DEFAULTS, contrastTheme: 'amarillo', fontFamily: 'lexend', zoom: 400, audioSpeed: -1, signLanguageMode: 'free' },
    ],
    [
      'wrong types everywhere',
      { contrastTheme: 3, fontFamily: null, lineHeight: '2', autoAudio: 1, scaleImages: 'true', signLanguageMode: 'Free' },
      ACCESSIBILITY_DEFAULTS,
    ],
    [
      'legacy ids and every boolean',
      { contrastTheme: 'sepia', fontFamily: 'school', readingMode: false, scaleImages: true, autoAudio: false,
        audioOff: true, signLanguage: true, signLanguageExpanded: true },
      { ...ACCESSIBILITY_DEFAULTS, contrastTheme: 'crema', fontFamily: 'andika', readingMode: false, scaleImages: true,
        autoAudio: false, audioOff: true, signLanguage: true, signLanguageExpanded: true },
    ],
  ])('%s', (_what, stored, expected) => {
    const migrated = migrateAccessibilitySettings(stored);
    expect(migrated).toEqual(expected);
    expect(Object.keys(migrated)).toEqual(FIELDS);
  });
});

describe('fasciculosAccessibilityStore hydration', () => {
  it('keeps the defaults without a row and writes nothing until an action', async () => {
    const store = await startStore();
    expect(dataOf(store.getState())).toEqual(ACCESSIBILITY_DEFAULTS);
    expect(db.setSetting).not.toHaveBeenCalled();

    store.getState().setFontSize(20);
    await flush();
    expect(db.rows.get(KEY)).toBe(JSON.stringify({ state: { ...ACCESSIBILITY_DEFAULTS, fontSize: 20 }, version: 4 }));
    expect(Object.keys(storedRow().state)).toEqual(FIELDS);
  });

  it.each<[string, unknown, object, boolean]>([
    ['version 3 is migrated and rewritten', { state: V3_EXAMPLE, version: 3 }, V3_MIGRATED, true],
    ['a newer version 5 is migrated and rewritten', { state: V3_EXAMPLE, version: 5 }, V3_MIGRATED, true],
    [
      'version 4 is taken unchanged',
      { state: { contrastTheme: 'dark', fontSize: 22 }, version: 4 },
      { ...ACCESSIBILITY_DEFAULTS, contrastTheme: 'dark', fontSize: 22 },
      false,
    ],
    [
      'no version: taken unchanged',
      { state: { zoom: 130, audioOff: true } },
      { ...ACCESSIBILITY_DEFAULTS, zoom: 130, audioOff: true },
      false,
    ],
    ['a version 4 value without a state', { version: 4 }, ACCESSIBILITY_DEFAULTS, false],
    ['a state that is a text', { state: 'dark', version: 4 }, ACCESSIBILITY_DEFAULTS, false],
    ['stored null', 'null', ACCESSIBILITY_DEFAULTS, false],
    ['a bare number', '5', ACCESSIBILITY_DEFAULTS, false],
    ['a bare text', '"oscuro"', ACCESSIBILITY_DEFAULTS, false],
  ])('%s', async (_what, stored, expected, rewritten) => {
    const store = await startStore(stored);
    expect(dataOf(store.getState())).toEqual(expected);
    if (rewritten) {
      expect(db.setSetting).toHaveBeenCalledTimes(1);
      expect(storedRow()).toEqual({ state: expected, version: 4 });
    } else {
      expect(db.setSetting).not.toHaveBeenCalled();
    }
  });

  it('keeps fields it does not know and writes them back with later changes', async () => {
    const store = await startStore({ state: { fontSize: 24, theme: 'old' }, version: 4 });
    store.getState().toggleScaleImages();
    await flush();
    const row = storedRow();
    expect(row.version).toBe(4);
    expect(row.state).toMatchObject({ fontSize: 24, theme: 'old', scaleImages: true });
    expect(Object.keys(row.state)).toEqual([...FIELDS, 'theme']);
  });

  it('warns about a row that is not JSON, runs on defaults and replaces it on the first change', async () => {
    const store = await startStore('{not json');
    expect(warn).toHaveBeenCalledWith(`[sqlite-persist] getItem("${KEY}") failed:`, expect.any(SyntaxError));
    expect(dataOf(store.getState())).toEqual(ACCESSIBILITY_DEFAULTS);
    store.getState().setZoom(110);
    await flush();
    expect(storedRow()).toEqual({ state: { ...ACCESSIBILITY_DEFAULTS, zoom: 110 }, version: 4 });
  });
});

describe('fasciculosAccessibilityStore actions', () => {
  it('writes the whole envelope on every action, also when nothing changed', async () => {
    const store = await startStore();
    store.getState().setFontSize(18);
    store.getState().setContrastTheme('alto');
    await flush();
    expect(db.setSetting).toHaveBeenCalledTimes(2);
    expect(storedRow()).toEqual({ state: { ...ACCESSIBILITY_DEFAULTS, contrastTheme: 'alto' }, version: 4 });
  });

  it('stores what setters are given, without clamping', async () => {
    const store = await startStore();
    store.getState().setZoom(999);
    store.getState().setSignLanguageMode('free');
    expect(store.getState()).toMatchObject({ zoom: 999, signLanguageMode: 'free' });
  });

  it('reset after toggleAudioOff brings every field back with one write', async () => {
    const store = await startStore({ state: { ...ACCESSIBILITY_DEFAULTS, fontSize: 26, signLanguage: true }, version: 4 });
    store.getState().toggleAudioOff();
    expect(store.getState().audioOff).toBe(true);
    await flush();
    db.setSetting.mockClear();
    store.getState().reset();
    await flush();
    expect(dataOf(store.getState())).toEqual(ACCESSIBILITY_DEFAULTS);
    expect(db.setSetting).toHaveBeenCalledTimes(1);
    expect(storedRow().state).toEqual(ACCESSIBILITY_DEFAULTS);
  });

  it('a change made before the row arrives does not overwrite the stored row', async () => {
    const stored = JSON.stringify({ state: { ...ACCESSIBILITY_DEFAULTS, fontSize: 26 }, version: 4 });
    let answerRead!: (text: string) => void;
    db.getSetting.mockImplementationOnce(() => new Promise((resolve) => (answerRead = resolve)));
    db.rows.set(KEY, stored);
    vi.resetModules();
    const { fasciculosAccessibilityStore: store } = await import('./accessibility-store');
    store.getState().toggleReadingMode();
    await flush();
    expect(db.setSetting).not.toHaveBeenCalled();
    answerRead(stored);
    await flush();
    // The stored state replaces the early change, and the row still holds it.
    expect(store.getState()).toMatchObject({ fontSize: 26, readingMode: true });
    expect(storedRow().state).toMatchObject({ fontSize: 26, readingMode: true });
  });
});

describe('after a failed start-up read', () => {
  const STORED = { state: { ...ACCESSIBILITY_DEFAULTS, contrastTheme: 'oscuro', fontSize: 24 }, version: 4 };

  it('runs on defaults, then reads the row again before the first write and keeps both', async () => {
    db.failReads = 1;
    const store = await startStore(STORED);
    expect(warn).toHaveBeenCalledWith(`[sqlite-persist] getItem("${KEY}") failed:`, expect.any(Error));
    expect(dataOf(store.getState())).toEqual(ACCESSIBILITY_DEFAULTS);

    store.getState().setFontFamily('lexend');
    await flush();
    const expected = { ...ACCESSIBILITY_DEFAULTS, contrastTheme: 'oscuro', fontSize: 24, fontFamily: 'lexend' };
    expect(dataOf(store.getState())).toEqual(expected);
    expect(storedRow()).toEqual({ state: expected, version: 4 });
    expect(db.setSetting).toHaveBeenCalledTimes(1);
  });

  it('a change of a stored field wins over the stored value', async () => {
    db.failReads = 1;
    const store = await startStore(STORED);
    store.getState().setFontSize(14);
    await flush();
    expect(storedRow().state).toMatchObject({ contrastTheme: 'oscuro', fontSize: 14 });
  });

  it('migrates an older row found by the second read', async () => {
    db.failReads = 1;
    const store = await startStore({ state: { contrastTheme: 'sepia', autoAudio: false }, version: 2 });
    store.getState().toggleScaleImages();
    await flush();
    expect(storedRow()).toEqual({
      state: { ...ACCESSIBILITY_DEFAULTS, contrastTheme: 'crema', autoAudio: false, scaleImages: true },
      version: 4,
    });
  });

  it('writes nothing while the row still cannot be read, and catches up once it can', async () => {
    db.failReads = 2;
    const store = await startStore(STORED);
    store.getState().setZoom(120);
    await flush();
    expect(db.setSetting).not.toHaveBeenCalled();
    expect(warn).toHaveBeenCalledWith(`[sqlite-persist] setItem("${KEY}") failed:`, expect.any(Error));
    expect(store.getState().zoom).toBe(120);

    store.getState().toggleAutoAudio();
    await flush();
    expect(storedRow().state).toMatchObject({ contrastTheme: 'oscuro', fontSize: 24, zoom: 120, autoAudio: false });
  });

  it('writes at once when the second read finds no row', async () => {
    db.failReads = 1;
    const store = await startStore();
    store.getState().setAudioSpeed(1.5);
    await flush();
    expect(storedRow()).toEqual({ state: { ...ACCESSIBILITY_DEFAULTS, audioSpeed: 1.5 }, version: 4 });
  });
});
