// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

import { BUSY_PAUSES_MS, UNSAVED_NOTICE_MS } from './pending-writes';

// A database that another program can lock: each write is one try, which
// fails with SQLite's text while the lock is held.
function lockableDatabase() {
  const db = {
    locked: false,
    rows: new Map<string, string>(),
    tries: [] as string[],
    write(row: string, value: string, failure?: string) {
      return async () => {
        db.tries.push(`${row}=${value}`);
        if (failure) throw new Error(failure);
        if (db.locked) throw new Error('database is locked');
        db.rows.set(row, value);
      };
    },
  };
  return db;
}

// Module state lasts for the run, so every case loads fresh modules.
async function fresh() {
  vi.resetModules();
  const writes = await import('./pending-writes');
  const status = await import('./storage-status');
  return { ...writes, ...status };
}

beforeEach(() => vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout', 'Date'] }));
afterEach(() => vi.useRealTimers());

describe('writes while another program holds the lock', () => {
  it('are tried again until they go through, in order, a later write of a row taking the place of the waiting one', async () => {
    const { queueWrite } = await fresh();
    const db = lockableDatabase();
    db.locked = true;
    const done: string[] = [];
    const write = (row: string, value: string, name = `${row}=${value}`) =>
      queueWrite(db.write(row, value), [row, value], row).then(() => done.push(name));
    void write('contrast', 'crema');
    void queueWrite(db.write('progreso', 'página 2'), []).then(() => done.push('progreso'));
    await vi.advanceTimersByTimeAsync(BUSY_PAUSES_MS[0] + BUSY_PAUSES_MS[1] + 1);
    void write('contrast', 'oscuro');
    void write('fontSize', '20');
    expect(db.rows.size).toBe(0);

    db.locked = false;
    await vi.advanceTimersByTimeAsync(10_000);
    // Nothing lost, and the latest contrast stays: the waiting "crema" was never written after "oscuro".
    expect(Object.fromEntries(db.rows)).toEqual({ progreso: 'página 2', contrast: 'oscuro', fontSize: '20' });
    expect(db.tries.filter((t) => t !== 'contrast=crema').slice(-3)).toEqual(['progreso=página 2', 'contrast=oscuro', 'fontSize=20']);
    expect(done).toEqual(['progreso', 'contrast=crema', 'contrast=oscuro', 'fontSize=20']);
  });

  it('keeps trying for as long as the lock stays, a try every few seconds', async () => {
    const { queueWrite } = await fresh();
    const db = lockableDatabase();
    db.locked = true;
    const written = queueWrite(db.write('contrast', 'crema'), []);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(db.tries.length).toBeGreaterThan(20);
    expect(db.tries.length).toBeLessThan(40);
    db.locked = false;
    await vi.advanceTimersByTimeAsync(2_001);
    await written;
    expect(db.rows.get('contrast')).toBe('crema');
  });

  it('rejects a write that fails for another reason, and the next one goes on', async () => {
    const { queueWrite } = await fresh();
    const db = lockableDatabase();
    const failed = queueWrite(db.write('a', '1', 'database or disk is full'), []);
    const next = queueWrite(db.write('b', '2'), []);
    await expect(failed).rejects.toThrow('database or disk is full');
    await next;
    expect(Object.fromEntries(db.rows)).toEqual({ b: '2' });
  });

  it('a read of a row sees the value still waiting to be written', async () => {
    const { queueWrite, waitingValues } = await fresh();
    const db = lockableDatabase();
    db.locked = true;
    void queueWrite(db.write('contrast', 'crema'), ['contrast', 'crema'], 'contrast');
    void queueWrite(db.write('contrast', 'oscuro'), ['contrast', 'oscuro'], 'contrast');
    await vi.advanceTimersByTimeAsync(1);
    expect(waitingValues('contrast')).toEqual(['contrast', 'oscuro']);
    expect(waitingValues('zoom')).toBeUndefined();
    db.locked = false;
    await vi.advanceTimersByTimeAsync(10_000);
    expect(waitingValues('contrast')).toBeUndefined();
  });
});

describe('what the user is told', () => {
  it.each([
    { name: 'a lock that goes within the bound: nothing', held: UNSAVED_NOTICE_MS - 1_500, notice: undefined, saved: 0 },
    { name: 'a lock held past the bound: that the change is not saved yet, then that it is', held: 30_000, notice: 'unsaved', saved: 1 },
  ])('$name', async ({ held, notice, saved }) => {
    const { queueWrite, storageStatus, STORAGE_MESSAGES } = await fresh();
    const db = lockableDatabase();
    db.locked = true;
    const written = queueWrite(db.write('contrast', 'crema'), []);
    await vi.advanceTimersByTimeAsync(held);
    expect(storageStatus.getState().notice?.problem).toBe(notice);
    if (notice) expect(storageStatus.getState().notice?.message).toBe(STORAGE_MESSAGES.unsaved);
    db.locked = false;
    await vi.advanceTimersByTimeAsync(2_001);
    await written;
    expect(storageStatus.getState()).toEqual({ notice: null, saved });
  });

  it('a notice that already says another program holds the data stays, and goes with the lock', async () => {
    const { queueWrite, storageStatus, reportStorageProblem } = await fresh();
    reportStorageProblem('busy');
    const db = lockableDatabase();
    db.locked = true;
    const written = queueWrite(db.write('contrast', 'crema'), []);
    await vi.advanceTimersByTimeAsync(UNSAVED_NOTICE_MS + 1);
    expect(storageStatus.getState().notice?.problem).toBe('busy');
    db.locked = false;
    await vi.advanceTimersByTimeAsync(2_001);
    await written;
    expect(storageStatus.getState()).toEqual({ notice: null, saved: 1 });
  });

  it('a notice that nothing can be saved stays when writes wait', async () => {
    const { queueWrite, storageStatus, reportStorageProblem } = await fresh();
    reportStorageProblem('full');
    const db = lockableDatabase();
    db.locked = true;
    void queueWrite(db.write('contrast', 'crema'), []);
    await vi.advanceTimersByTimeAsync(UNSAVED_NOTICE_MS + 1);
    expect(storageStatus.getState().notice?.problem).toBe('full');
  });

  it('a waiting write is tried at once when the lock is known to have gone', async () => {
    const { queueWrite, retryWritesNow } = await fresh();
    const db = lockableDatabase();
    db.locked = true;
    const written = queueWrite(db.write('contrast', 'crema'), []);
    await vi.advanceTimersByTimeAsync(20_000);
    const tries = db.tries.length;
    db.locked = false;
    retryWritesNow();
    await vi.advanceTimersByTimeAsync(0);
    await written;
    expect(db.tries.length).toBe(tries + 1);
    expect(db.rows.get('contrast')).toBe('crema');
  });
});
