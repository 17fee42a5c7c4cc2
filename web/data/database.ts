// The interface's one way into the local database: a single shared handle
// over the host's SQL plug-in, opened on first use with a write probe (and
// one journal repair when the probe fails), plus the settings table.
import { invoke } from './host';

export const DATABASE_URL = 'sqlite:aulavera.db';

const PROBE_KEY = 'db_writable_check';
const GET_SETTING_SQL = 'SELECT value FROM settings WHERE key = $1';
const SET_SETTING_SQL = 'INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)';

/** The open database. Statements take positional parameters "$1", "$2", ... */
export interface DatabaseHandle {
  /** The name the plug-in's load answered. */
  readonly name: string;
  /** Runs one statement; resolves when it has run. */
  execute(query: string, values?: unknown[]): Promise<void>;
  /** Rows keyed by column name, in the order the database gives them. */
  select<T = Record<string, unknown>>(query: string, values?: unknown[]): Promise<T[]>;
  /** Closes the plug-in's open databases. */
  close(): Promise<void>;
}

function createHandle(name: string): DatabaseHandle {
  return {
    name,
    async execute(query, values = []) {
      await invoke('plugin:sql|execute', { db: name, query, values });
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

function probeDatabaseWritable(db: DatabaseHandle): Promise<void> {
  return db.execute(SET_SETTING_SQL, [PROBE_KEY, String(Date.now())]);
}

async function openDatabase(): Promise<DatabaseHandle> {
  const first = await loadDatabase();
  try {
    await probeDatabaseWritable(first);
    return first;
  } catch (error) {
    console.warn('[storage] la base no acepta escrituras, reparando diario:', error);
    try {
      await first.close();
    } catch {
      // The repair goes ahead whether or not the close worked.
    }
  }
  const removed = await invoke<string[]>('repair_sqlite_journal');
  console.warn(`[storage] diario reparado (${removed.length ? removed.join(', ') : 'sin archivos'})`);
  const second = await loadDatabase();
  await probeDatabaseWritable(second);
  return second;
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

/** The stored text of a setting, or null when it has no row. */
export async function getSetting(key: string): Promise<string | null> {
  const db = await getDatabase();
  const rows = await db.select<{ value: string }>(GET_SETTING_SQL, [key]);
  return rows.length > 0 ? rows[0].value : null;
}

export async function setSetting(key: string, value: string): Promise<void> {
  const db = await getDatabase();
  await db.execute(SET_SETTING_SQL, [key, value]);
}
