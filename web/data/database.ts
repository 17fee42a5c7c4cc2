// The interface's one way into the local database: a single shared handle
// over the host's SQL plug-in, opened on first use with a write probe, plus
// the settings table. A failed probe is answered by its cause, and never by
// deleting anything: a full or read-only disk leaves the rows readable with a
// notice, a busy database is tried again, a damaged file is set aside whole.
import { invoke } from './host';
import { BUSY_PAUSES_MS, BUSY_REPROBE_MS, queueWrite, retryWritesNow, waitingValues } from './pending-writes';
import { type StorageProblem, classifyStorageError, dismissStorageNotice, reportStorageProblem, storageStatus } from './storage-status';

export { BUSY_PAUSES_MS, BUSY_REPROBE_MS };

export const DATABASE_URL = 'sqlite:aulavera.db';

const PROBE_KEY = 'db_writable_check';
const GET_SETTING_SQL = 'SELECT value FROM settings WHERE key = $1';
const SET_SETTING_SQL = 'INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)';

/** The open database. Statements take positional parameters "$1", "$2", ... */
export interface DatabaseHandle {
  /** The name the plug-in's load answered. */
  readonly name: string;
  /**
   * Runs one statement after the writes made before it; resolves when it has
   * run. A lock held by another program is waited out (see pending-writes).
   * `row` names what it writes, when a later write of it makes this one needless.
   */
  execute(query: string, values?: unknown[], row?: string): Promise<void>;
  /** Rows keyed by column name, in the order the database gives them. */
  select<T = Record<string, unknown>>(query: string, values?: unknown[]): Promise<T[]>;
  /** Closes the plug-in's open databases. */
  close(): Promise<void>;
}

// One try, which fails at once when another program holds the lock (the
// host waits for it only a bounded moment, off the window's thread).
async function sendStatement(name: string, query: string, values: unknown[]): Promise<void> {
  await invoke('plugin:sql|execute', { db: name, query, values });
}

function createHandle(name: string): DatabaseHandle {
  return {
    name,
    execute(query, values = [], row) {
      return queueWrite(() => sendStatement(name, query, values), values, row);
    },
    select<T>(query: string, values: unknown[] = []) {
      return invoke<T[]>('plugin:sql|select', { db: name, query, values });
    },
    async close() {
      await invoke('plugin:sql|close', {});
    },
  };
}

async function loadDatabase(): Promise<DatabaseHandle> {
  return createHandle(await invoke<string>('plugin:sql|load', { db: DATABASE_URL }));
}

// A load that fails says why on screen before the failure goes on: nothing can be read or saved.
async function loadOrReport(): Promise<DatabaseHandle> {
  try {
    return await loadDatabase();
  } catch (error) {
    const problem = classifyStorageError(error);
    reportStorageProblem(problem === 'full' || problem === 'read-only' ? problem : 'unopened');
    throw error;
  }
}

// Not queued: a busy database must be known at once, not waited out.
function probeDatabaseWritable(db: DatabaseHandle): Promise<void> {
  return sendStatement(db.name, SET_SETTING_SQL, [PROBE_KEY, String(Date.now())]);
}

const pause = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

type ProbeFailure = { error: unknown; problem: StorageProblem };

/** The probe's failure, or null when the database accepts writes. */
async function probeFailure(db: DatabaseHandle): Promise<ProbeFailure | null> {
  try {
    await probeDatabaseWritable(db);
    return null;
  } catch (error) {
    return { error, problem: classifyStorageError(error) };
  }
}

function keepForReading(failure: ProbeFailure): void {
  // Full, read-only, still busy or still failing: what is stored stays readable.
  const problem = failure.problem === 'damaged' ? 'other' : failure.problem;
  console.warn(`[storage] la base queda en solo lectura (${problem}):`, failure.error);
  reportStorageProblem(problem);
}

// Another program holds the write lock: what is stored is read meanwhile, with
// the notice, so the first screen never waits on the lock. The probe is tried
// again while the notice stands, and a lock that went away takes the notice
// with it; once "Entendido" has put it away, nothing is tried any more.
async function probeWhileBusy(db: DatabaseHandle, first: ProbeFailure): Promise<void> {
  keepForReading(first);
  for (let round = 0; ; round += 1) {
    await pause(BUSY_PAUSES_MS[round] ?? BUSY_REPROBE_MS);
    if (storageStatus.getState().notice?.problem !== 'busy') return;
    const next = await probeFailure(db);
    if (!next) {
      console.warn('[storage] la base vuelve a aceptar escrituras');
      if (storageStatus.getState().notice?.problem === 'busy') dismissStorageNotice();
      retryWritesNow();
      return;
    }
    if (next.problem !== 'busy') return keepForReading(next);
  }
}

async function closeQuietly(db: DatabaseHandle): Promise<void> {
  try {
    await db.close();
  } catch {
    // What follows goes ahead whether or not the close worked.
  }
}

// Keeps the damaged file and its companions under another name, then starts afresh.
async function setAsideAndLoad(): Promise<DatabaseHandle> {
  const aside = await invoke<string>('set_aside_database');
  console.warn(`[storage] copia de la base dañada guardada como ${aside}`);
  reportStorageProblem('damaged');
  return loadDatabase();
}

async function loadOrSetAside(): Promise<DatabaseHandle> {
  try {
    return await loadDatabase();
  } catch (error) {
    const problem = classifyStorageError(error);
    if (problem !== 'damaged') {
      reportStorageProblem(problem === 'full' || problem === 'read-only' ? problem : 'unopened');
      throw error;
    }
    console.warn('[storage] la base está dañada, se aparta una copia:', error);
    return setAsideAndLoad();
  }
}

async function openDatabase(): Promise<DatabaseHandle> {
  let db = await loadOrSetAside();
  let failure = await probeFailure(db);
  if (failure?.problem === 'damaged') {
    console.warn('[storage] la base está dañada, se aparta una copia:', failure.error);
    await closeQuietly(db);
    db = await setAsideAndLoad();
    failure = await probeFailure(db);
  } else if (failure?.problem === 'other') {
    // Folding the log into the file (the host never deletes it) cures a stale index.
    console.warn('[storage] la base no acepta escrituras, reparando diario:', failure.error);
    await closeQuietly(db);
    try {
      const removed = await invoke<string[]>('repair_sqlite_journal');
      console.warn(`[storage] diario reparado (${removed.length ? removed.join(', ') : 'sin archivos'})`);
    } catch (error) {
      console.warn('[storage] no se pudo reparar el diario:', error);
    }
    db = await loadOrReport();
    failure = await probeFailure(db);
  }
  if (failure?.problem === 'busy') void probeWhileBusy(db, failure);
  else if (failure) keepForReading(failure);
  return db;
}

let handle: DatabaseHandle | null = null;
let opening: Promise<DatabaseHandle> | null = null;

/** The shared handle; concurrent first callers wait on one open. */
export function getDatabase(): Promise<DatabaseHandle> {
  if (handle) return Promise.resolve(handle);
  if (!opening) {
    opening = openDatabase().then(
      (db) => {
        handle = db;
        opening = null;
        return db;
      },
      (error: unknown) => {
        // Not kept: the next call starts a whole new open.
        opening = null;
        throw error;
      },
    );
  }
  return opening;
}

const settingRow = (key: string) => `settings/${key}`;

/** The stored text of a setting, or null when it has no row; a value still waiting to be written counts as stored. */
export async function getSetting(key: string): Promise<string | null> {
  const db = await getDatabase();
  const waiting = waitingValues(settingRow(key));
  if (waiting) return waiting[1] as string;
  const rows = await db.select<{ value: string }>(GET_SETTING_SQL, [key]);
  return rows.length > 0 ? rows[0].value : null;
}

export async function setSetting(key: string, value: string): Promise<void> {
  const db = await getDatabase();
  await db.execute(SET_SETTING_SQL, [key, value], settingRow(key));
}
