import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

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

describe('getDatabase', () => {
  it.each<{ name: string; steps: Step[]; error?: string; warnings: unknown[][] }>([
    { name: 'load and probe succeed', steps: [load, probe], warnings: [] },
    {
      name: 'a failed load fails the open without a repair',
      steps: [['plugin:sql|load', 'fail', 'unable to open database file']],
      error: 'unable to open database file',
      warnings: [],
    },
    {
      name: 'a failed probe is repaired and the second open is used',
      steps: [load, badProbe, close, ['repair_sqlite_journal', 'ok', ['aulavera.db-wal', 'aulavera.db-shm']], load, probe],
      warnings: [
        ['[storage] la base no acepta escrituras, reparando diario:', 'attempt to write a readonly database'],
        ['[storage] diario reparado (aulavera.db-wal, aulavera.db-shm)'],
      ],
    },
    {
      name: 'a failed close is ignored and an empty repair says so',
      steps: [load, badProbe, ['plugin:sql|close', 'fail', 'x'], ['repair_sqlite_journal', 'ok', []], load, probe],
      warnings: [
        ['[storage] la base no acepta escrituras, reparando diario:', 'attempt to write a readonly database'],
        ['[storage] diario reparado (sin archivos)'],
      ],
    },
    {
      name: 'a failed repair fails the open',
      steps: [load, badProbe, close, ['repair_sqlite_journal', 'fail', 'app_data_dir: no home']],
      error: 'app_data_dir: no home',
      warnings: [['[storage] la base no acepta escrituras, reparando diario:', 'attempt to write a readonly database']],
    },
    {
      name: 'a failed second load fails the open',
      steps: [load, badProbe, close, ['repair_sqlite_journal', 'ok', []], ['plugin:sql|load', 'fail', 'disk I/O error']],
      error: 'disk I/O error',
      warnings: [
        ['[storage] la base no acepta escrituras, reparando diario:', 'attempt to write a readonly database'],
        ['[storage] diario reparado (sin archivos)'],
      ],
    },
    {
      name: 'a failed second probe fails the open with no third attempt',
      steps: [load, badProbe, close, ['repair_sqlite_journal', 'ok', ['aulavera.db-shm']], load, ['plugin:sql|execute', 'fail', 'database is locked']],
      error: 'database is locked',
      warnings: [
        ['[storage] la base no acepta escrituras, reparando diario:', 'attempt to write a readonly database'],
        ['[storage] diario reparado (aulavera.db-shm)'],
      ],
    },
  ])('$name', async ({ steps, error, warnings }) => {
    const expected = steps.map((s) => s[0]);
    const calls = script([...steps]);
    const { getDatabase } = await fresh();
    if (error) {
      await expect(getDatabase()).rejects.toBe(error);
    } else {
      expect((await getDatabase()).name).toBe(URL);
    }
    expect(calls.map((c) => c[0])).toEqual(expected);
    expect(warn.mock.calls).toEqual(warnings);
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

  it('lets concurrent callers share one open and one handle', async () => {
    const calls = script([load, badProbe, close, ['repair_sqlite_journal', 'ok', []], load, probe]);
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

  it('passes failures of the open and of the statement on', async () => {
    script([['plugin:sql|load', 'fail', 'boom'], load, probe, ['plugin:sql|select', 'fail', 'no such table: settings']]);
    const { getSetting } = await fresh();
    await expect(getSetting('k')).rejects.toBe('boom');
    await expect(getSetting('k')).rejects.toBe('no such table: settings');
  });
});
