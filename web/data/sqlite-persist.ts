// Persisted settings stores keep their state in the `settings` table, one row
// per store keyed by its persist name, never in the webview's local storage.
import type { StateCreator } from 'zustand';
import { persist, type PersistStorage, type StorageValue } from 'zustand/middleware';
import { getSetting, setSetting } from './database';

/** The stored form of a persisted store. */
export interface PersistEnvelope<S = Record<string, unknown>> {
  state: S;
  version?: number;
}

type StoredRead =
  | { kind: 'value'; value: unknown }
  // The row exists but is not JSON: the next write replaces it.
  | { kind: 'unreadable'; error: unknown }
  // The database did not answer: the row may hold anything.
  | { kind: 'unavailable'; error: unknown };

async function readStored(name: string): Promise<StoredRead> {
  let text: string | null;
  try {
    text = await getSetting(name);
  } catch (error) {
    return { kind: 'unavailable', error };
  }
  if (text == null) return { kind: 'value', value: null };
  try {
    return { kind: 'value', value: JSON.parse(text) };
  } catch (error) {
    return { kind: 'unreadable', error };
  }
}

function warn(operation: string, name: string, error: unknown) {
  console.warn(`[sqlite-persist] ${operation}("${name}") failed:`, error);
}

/** A storage adapter over the `settings` table; none of its operations rejects. */
export function createSqlitePersistStorage<S = unknown>(): PersistStorage<S, Promise<void>> {
  return {
    async getItem(name) {
      const read = await readStored(name);
      if (read.kind === 'value') return read.value as StorageValue<S> | null;
      warn('getItem', name, read.error);
      return null;
    },
    async setItem(name, value) {
      try {
        await setSetting(name, JSON.stringify(value));
      } catch (error) {
        warn('setItem', name, error);
      }
    },
    async removeItem(name) {
      // The row stays, with an empty state and no version.
      try {
        await setSetting(name, JSON.stringify({ state: {} }));
      } catch (error) {
        warn('removeItem', name, error);
      }
    },
  };
}

export interface SqlitePersistOptions {
  name: string;
  version: number;
  /** Turns a stored state of another version into the current data fields. */
  migrate?: (storedState: unknown, storedVersion: number) => object;
}

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

// Stored fields replace current ones; unknown stored fields are kept.
function mergeStored<T>(stored: unknown, current: T): T {
  return isRecord(stored) ? { ...current, ...stored } : current;
}

/**
 * Declares a store persisted through the settings table: it reads its row at
 * creation and writes the whole envelope on every action.
 *
 * Two guards keep a stored row from being overwritten with defaults: writes
 * asked for before the start-up read has been applied wait for it, and after
 * a start-up read that failed, the row is read again before the first write;
 * the stored fields are then restored, apart from those changed since.
 */
export function sqlitePersist<T extends object>(
  config: StateCreator<T, [['zustand/persist', unknown]], []>,
  options: SqlitePersistOptions,
): StateCreator<T, [], [['zustand/persist', unknown]]> {
  return (set, get, api) => {
    const adapter = createSqlitePersistStorage<T>();
    const envelope = (): StorageValue<T> => ({ state: { ...get() }, version: options.version });

    let markRead!: () => void;
    let startupReadApplied = false;
    const startupRead = new Promise<void>((resolve) => (markRead = resolve));
    const settle = () => {
      startupReadApplied = true;
      markRead();
    };

    let rowUnknown = false;
    let recheck: Promise<boolean> | null = null;
    let baseline: T;

    // The stored state as hydration would take it, or undefined to ignore it.
    const storedStateOf = (value: unknown): unknown => {
      if (!isRecord(value)) return undefined;
      if (typeof value.version === 'number' && value.version !== options.version) {
        if (options.migrate) return options.migrate(value.state, value.version);
        console.error(`[sqlite-persist] "${options.name}" holds version ${value.version} and has no migration`);
        return undefined;
      }
      return value.state;
    };

    const recheckRow = async (name: string): Promise<boolean> => {
      const read = await readStored(name);
      if (read.kind === 'unavailable') {
        warn('setItem', name, read.error);
        return false;
      }
      rowUnknown = false;
      const stored = read.kind === 'value' ? storedStateOf(read.value) : undefined;
      if (isRecord(stored)) {
        const current = get() as Record<string, unknown>;
        const next: Record<string, unknown> = mergeStored(stored, { ...current });
        for (const [key, value] of Object.entries(current)) {
          if (!Object.is(value, (baseline as Record<string, unknown>)[key])) next[key] = value;
        }
        set(next as T, true);
      }
      return true;
    };

    const storage: PersistStorage<T, Promise<void>> = {
      async getItem(name) {
        const read = await readStored(name);
        if (read.kind === 'value') return read.value as StorageValue<T> | null;
        warn('getItem', name, read.error);
        rowUnknown = read.kind === 'unavailable';
        return null;
      },
      async setItem(name, value) {
        let waited = false;
        if (!startupReadApplied) {
          await startupRead;
          waited = true;
        }
        if (rowUnknown) {
          recheck ??= recheckRow(name).finally(() => (recheck = null));
          if (!(await recheck)) return;
          waited = true;
        }
        // After a wait the state may have moved on: write what it is now.
        await adapter.setItem(name, waited ? envelope() : value);
      },
      removeItem: (name) => adapter.removeItem(name),
    };

    const initial = persist(config, {
      name: options.name,
      version: options.version,
      storage,
      migrate: options.migrate as ((state: unknown, version: number) => T) | undefined,
      merge: (stored, current) => {
        const merged = mergeStored(stored, current);
        // Hydration sets this state right after merging, before any write it makes.
        settle();
        return merged;
      },
      onRehydrateStorage: () => () => settle(),
    })(set, get, api);
    baseline = initial;
    return initial;
  };
}
