// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { BUSY_PAUSES_MS, BUSY_REPROBE_MS } from './database';
import type { StorageProblem } from './storage-status';

const host = vi.hoisted(() => ({ invoke: vi.fn() }));
vi.mock('./host', () => host);

const URL = 'sqlite:aulavera.db';
const PROBE_SQL = 'INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)';

type Step = [command: string, outcome: 'ok' | 'fail', value?: unknown];

// Answers host calls from a script, one step per call, and records them.
function script(steps: Step[]) {
  const calls: Array<[string, Record<string, unknown>]> = [];
  host.invoke.mockImplementation(async (command: string, args: Record<string, unknown> = {}) => {
    calls.push([command, args]);
    const step = steps.shift();
    if (!step || step[0] !== command) throw `unexpected call ${command}`;
    if (step[1] === 'fail') throw step[2];
    return step[2];
  });
  return calls;
}

// Module state lasts for the run, so every case loads a fresh module.
async function fresh() {
  vi.resetModules();
  return import('./database');
}

let warn: ReturnType<typeof vi.spyOn>;
beforeEach(() => {
  host.invoke.mockReset();
  warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
});
afterEach(() => warn.mockRestore());

const load: Step = ['plugin:sql|load', 'ok', URL];
const probe: Step = ['plugin:sql|execute', 'ok', [1, 0]];
const badProbe: Step = ['plugin:sql|execute', 'fail', 'attempt to write a readonly database'];
const close: Step = ['plugin:sql|close', 'ok', true];

const full: Step = ['plugin:sql|execute', 'fail', 'database or disk is full'];
const busy: Step = ['plugin:sql|execute', 'fail', 'database is locked'];
const malformed: Step = ['plugin:sql|execute', 'fail', 'database disk image is malformed'];
const ioError: Step = ['plugin:sql|execute', 'fail', 'disk I/O error'];
const aside: Step = ['set_aside_database', 'ok', 'aulavera.db.dañada-20261213-203015'];
const asideWarning = ['[storage] copia de la base dañada guardada como aulavera.db.dañada-20261213-203015'];

describe('getDatabase', () => {
  it.each<{ name: string; steps: Step[]; error?: string; warnings: unknown[][]; notice?: StorageProblem }>([
    { name: 'load and probe succeed', steps: [load, probe], warnings: [] },
    {
      name: 'a failed load fails the open without a repair',
      steps: [['plugin:sql|load', 'fail', 'unable to open database file']],
      error: 'unable to open database file',
      warnings: [],
      notice: 'unopened',
    },
    {
      name: 'a database locked at load says so and fails the open',
      steps: [['plugin:sql|load', 'fail', 'database is locked']],
      error: 'database is locked',
      warnings: [],
      notice: 'unopened',
    },
    {
      name: 'a database from a newer version is kept for reading and says so',
      steps: [load, ['plugin:sql|execute', 'fail', 'database written by a newer version of Aulavera (schema 2; this one knows 1): open for reading only']],
      warnings: [
        [
          '[storage] la base queda en solo lectura (newer):',
          'database written by a newer version of Aulavera (schema 2; this one knows 1): open for reading only',
        ],
      ],
      notice: 'newer',
    },
    {
      name: 'a full disk keeps the handle for reading and deletes nothing',
      steps: [load, full],
      warnings: [['[storage] la base queda en solo lectura (full):', 'database or disk is full']],
      notice: 'full',
    },
    {
      name: 'a read-only folder keeps the handle for reading',
      steps: [load, badProbe],
      warnings: [['[storage] la base queda en solo lectura (read-only):', 'attempt to write a readonly database']],
      notice: 'read-only',
    },
    {
      name: 'a full disk that stops the first load says so and fails the open',
      steps: [['plugin:sql|load', 'fail', 'database or disk is full']],
      error: 'database or disk is full',
      warnings: [],
      notice: 'full',
    },
    {
      name: 'a busy database is probed again until it answers, and the notice goes with the lock',
      steps: [load, busy, busy, probe],
      warnings: [['[storage] la base queda en solo lectura (busy):', 'database is locked'], ['[storage] la base vuelve a aceptar escrituras']],
    },
    {
      name: 'a damaged file found by the probe is set aside before a fresh one is made',
      steps: [load, malformed, close, aside, load, probe],
      warnings: [['[storage] la base está dañada, se aparta una copia:', 'database disk image is malformed'], asideWarning],
      notice: 'damaged',
    },
    {
      name: 'a file that is not a database is set aside at load',
      steps: [['plugin:sql|load', 'fail', 'file is not a database'], aside, load, probe],
      warnings: [['[storage] la base está dañada, se aparta una copia:', 'file is not a database'], asideWarning],
      notice: 'damaged',
    },
    {
      name: 'a failed set-aside fails the open and nothing else is tried',
      steps: [['plugin:sql|load', 'fail', 'file is not a database'], ['set_aside_database', 'fail', 'ya existe x']],
      error: 'ya existe x',
      warnings: [['[storage] la base está dañada, se aparta una copia:', 'file is not a database']],
    },
    {
      name: 'another failure folds the journal and the second open is used',
      steps: [load, ioError, close, ['repair_sqlite_journal', 'ok', ['aulavera.db-wal', 'aulavera.db-shm']], load, probe],
      warnings: [
        ['[storage] la base no acepta escrituras, reparando diario:', 'disk I/O error'],
        ['[storage] diario reparado (aulavera.db-wal, aulavera.db-shm)'],
      ],
    },
    {
      name: 'a failed close is ignored and an empty repair says so',
      steps: [load, ioError, ['plugin:sql|close', 'fail', 'x'], ['repair_sqlite_journal', 'ok', []], load, probe],
      warnings: [
        ['[storage] la base no acepta escrituras, reparando diario:', 'disk I/O error'],
        ['[storage] diario reparado (sin archivos)'],
      ],
    },
    {
      name: 'a failed repair still reopens, and a second failed probe leaves it for reading',
      steps: [load, ioError, close, ['repair_sqlite_journal', 'fail', 'no se pudo reparar el diario: x'], load, ioError],
      warnings: [
        ['[storage] la base no acepta escrituras, reparando diario:', 'disk I/O error'],
        ['[storage] no se pudo reparar el diario:', 'no se pudo reparar el diario: x'],
        ['[storage] la base queda en solo lectura (other):', 'disk I/O error'],
      ],
      notice: 'other',
    },
    {
      name: 'a failed second load fails the open',
      steps: [load, ioError, close, ['repair_sqlite_journal', 'ok', []], ['plugin:sql|load', 'fail', 'disk I/O error']],
      error: 'disk I/O error',
      warnings: [
        ['[storage] la base no acepta escrituras, reparando diario:', 'disk I/O error'],
        ['[storage] diario reparado (sin archivos)'],
      ],
      notice: 'unopened',
    },
  ])('$name', async ({ steps, error, warnings, notice }) => {
    vi.useFakeTimers({ toFake: ['setTimeout'] });
    const expected = steps.map((s) => s[0]);
    const calls = script([...steps]);
    const { getDatabase } = await fresh();
    const { storageStatus } = await import('./storage-status');
    const opened = getDatabase();
    const settled = opened.then(
      (db) => ({ db, error: undefined }),
      (e: unknown) => ({ db: undefined, error: e }),
    );
    await vi.runAllTimersAsync();
    const outcome = await settled;
    vi.useRealTimers();
    if (error) {
      expect(outcome.error).toBe(error);
    } else {
      expect(outcome.db?.name).toBe(URL);
    }
    expect(calls.map((c) => c[0])).toEqual(expected);
    expect(warn.mock.calls).toEqual(warnings);
    expect(storageStatus.getState().notice?.problem).toBe(notice);
  });

  it('sends the plug-in the arguments it expects', async () => {
    const before = Date.now();
    const calls = script([load, probe, close, ['plugin:sql|select', 'ok', [{ n: 1 }]]]);
    const { getDatabase } = await fresh();
    const db = await getDatabase();
    await db.close();
    expect(await db.select('SELECT 1 AS n')).toEqual([{ n: 1 }]);
    expect(calls[0]).toEqual(['plugin:sql|load', { db: URL }]);
    const probeArgs = calls[1][1] as { db: string; query: string; values: string[] };
    expect(probeArgs).toMatchObject({ db: URL, query: PROBE_SQL });
    expect(probeArgs.values[0]).toBe('db_writable_check');
    expect(Number(probeArgs.values[1])).toBeGreaterThanOrEqual(before);
    expect(probeArgs.values[1]).toMatch(/^\d+$/);
    expect(calls[2]).toEqual(['plugin:sql|close', {}]);
    expect(calls[3]).toEqual(['plugin:sql|select', { db: URL, query: 'SELECT 1 AS n', values: [] }]);
  });

  it('hands out the handle for reading, with the notice, while another program holds the lock', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout'] });
    try {
      const calls = script([load, busy, ['plugin:sql|select', 'ok', [{ value: 'guest' }]], busy, busy, busy, busy]);
      const { getDatabase, getSetting } = await fresh();
      const { storageStatus } = await import('./storage-status');
      // Read before any pause has passed: the first screen does not wait on the lock.
      expect(await getSetting('auth_mode')).toBe('guest');
      expect(storageStatus.getState().notice?.problem).toBe('busy');
      await vi.advanceTimersByTimeAsync(BUSY_PAUSES_MS.reduce((a, b) => a + b) + 1);
      expect(storageStatus.getState().notice?.problem).toBe('busy');
      expect(calls).toHaveLength(7);
      expect((await getDatabase()).name).toBe(URL);
    } finally {
      vi.useRealTimers();
    }
  });

  describe('a lock another program keeps for long', () => {
    const firstRounds = BUSY_PAUSES_MS.reduce((a, b) => a + b) + 1;
    beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout'] }));
    afterEach(() => vi.useRealTimers());
    const probes = (calls: Array<[string, Record<string, unknown>]>) => calls.filter((c) => c[0] === 'plugin:sql|execute').length;

    it('keeps the notice while it is held, and takes it away within a probe once it goes', async () => {
      const calls = script([load, busy, busy, busy, busy, busy, busy, busy, probe]);
      const { getDatabase } = await fresh();
      const { storageStatus } = await import('./storage-status');
      await getDatabase();
      await vi.advanceTimersByTimeAsync(firstRounds + 2 * BUSY_REPROBE_MS);
      // Past the first quick rounds the notice once stayed for good.
      expect(probes(calls)).toBe(7);
      expect(storageStatus.getState().notice?.problem).toBe('busy');
      await vi.advanceTimersByTimeAsync(BUSY_REPROBE_MS);
      expect(probes(calls)).toBe(8);
      expect(storageStatus.getState().notice).toBeNull();
      expect(warn.mock.calls.at(-1)).toEqual(['[storage] la base vuelve a aceptar escrituras']);
      // Nothing more is tried once the lock has gone.
      await vi.advanceTimersByTimeAsync(10 * BUSY_REPROBE_MS);
      expect(calls).toHaveLength(9);
    });

    it('is no longer tried once "Entendido" has put the notice away', async () => {
      const calls = script([load, busy, busy]);
      const { getDatabase } = await fresh();
      const { storageStatus, dismissStorageNotice } = await import('./storage-status');
      await getDatabase();
      await vi.advanceTimersByTimeAsync(BUSY_PAUSES_MS[0] + 1);
      expect(storageStatus.getState().notice?.problem).toBe('busy');
      dismissStorageNotice();
      await vi.advanceTimersByTimeAsync(firstRounds + 5 * BUSY_REPROBE_MS);
      expect(calls).toHaveLength(3);
      expect(storageStatus.getState().notice).toBeNull();
    });

    it('goes as soon as one of the page\'s writes gets through', async () => {
      const calls = script([load, busy, busy, probe]);
      const { getDatabase, setSetting } = await fresh();
      const { storageStatus } = await import('./storage-status');
      await getDatabase();
      await vi.advanceTimersByTimeAsync(BUSY_PAUSES_MS[0] + 1);
      expect(storageStatus.getState().notice?.problem).toBe('busy');
      await setSetting('colour', 'azul');
      expect(calls.at(-1)).toEqual(['plugin:sql|execute', { db: URL, query: PROBE_SQL, values: ['colour', 'azul'] }]);
      expect(storageStatus.getState().notice).toBeNull();
      // And the probing stops with it.
      await vi.advanceTimersByTimeAsync(firstRounds + 5 * BUSY_REPROBE_MS);
      expect(calls).toHaveLength(4);
    });
  });

  it('lets concurrent callers share one open and one handle', async () => {
    const calls = script([load, ioError, close, ['repair_sqlite_journal', 'ok', []], load, probe]);
    const { getDatabase } = await fresh();
    const [a, b] = await Promise.all([getDatabase(), getDatabase()]);
    expect(a).toBe(b);
    expect(calls.filter((c) => c[0] === 'plugin:sql|load')).toHaveLength(2);
    expect(calls.filter((c) => c[0] === 'repair_sqlite_journal')).toHaveLength(1);
    expect(await getDatabase()).toBe(a);
    expect(calls).toHaveLength(6);
  });

  it('shares a failure, then opens again on the next call', async () => {
    const calls = script([['plugin:sql|load', 'fail', 'boom'], load, probe]);
    const { getDatabase } = await fresh();
    const both = await Promise.allSettled([getDatabase(), getDatabase()]);
    expect(both).toEqual([
      { status: 'rejected', reason: 'boom' },
      { status: 'rejected', reason: 'boom' },
    ]);
    expect((await getDatabase()).name).toBe(URL);
    expect(calls.map((c) => c[0])).toEqual(['plugin:sql|load', 'plugin:sql|load', 'plugin:sql|execute']);
  });
});

describe('settings', () => {
  it.each<[string, unknown[], string | null]>([
    ['a missing key', [], null],
    ['a key stored as empty text', [{ value: '' }], ''],
    ['a stored value', [{ value: '{"state":{}}' }], '{"state":{}}'],
  ])('getSetting of %s', async (_name, rows, expected) => {
    const calls = script([load, probe, ['plugin:sql|select', 'ok', rows]]);
    const { getSetting } = await fresh();
    expect(await getSetting('k')).toBe(expected);
    expect(calls[2]).toEqual([
      'plugin:sql|select',
      { db: URL, query: 'SELECT value FROM settings WHERE key = $1', values: ['k'] },
    ]);
  });

  it('setSetting replaces the row', async () => {
    const calls = script([load, probe, ['plugin:sql|execute', 'ok', [1, 9]]]);
    const { setSetting } = await fresh();
    await setSetting('download_sign_language', 'true');
    expect(calls[2]).toEqual(['plugin:sql|execute', { db: URL, query: PROBE_SQL, values: ['download_sign_language', 'true'] }]);
  });

  it('setSetting waits out a lock taken while the program runs, and getSetting answers the value waiting meanwhile', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] });
    try {
      const calls = script([load, probe, busy, busy, ['plugin:sql|execute', 'ok', [1, 9]]]);
      const { getSetting, setSetting } = await fresh();
      let written = false;
      void setSetting('contrast', 'crema').then(() => (written = true));
      await vi.advanceTimersByTimeAsync(1);
      expect(await getSetting('contrast')).toBe('crema');
      expect(written).toBe(false);
      await vi.advanceTimersByTimeAsync(BUSY_PAUSES_MS[0] + BUSY_PAUSES_MS[1] + 1);
      expect(written).toBe(true);
      expect(calls.slice(2)).toEqual(Array(3).fill(['plugin:sql|execute', { db: URL, query: PROBE_SQL, values: ['contrast', 'crema'] }]));
    } finally {
      vi.useRealTimers();
    }
  });

  it('passes failures of the open and of the statement on', async () => {
    script([['plugin:sql|load', 'fail', 'boom'], load, probe, ['plugin:sql|select', 'fail', 'no such table: settings']]);
    const { getSetting } = await fresh();
    await expect(getSetting('k')).rejects.toBe('boom');
    await expect(getSetting('k')).rejects.toBe('no such table: settings');
  });
});
