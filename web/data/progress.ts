// Reading positions per installation and the library's figures drawn from them.
import { getDatabase } from './database';

export const SAVE_LAST_PAGE_SQL = `INSERT INTO progreso
  (device_id, actividad_slug, fasciculo_slug, completed_pages_json, updated_at)
  VALUES ($1, $2, $3, $4, $5)
  ON CONFLICT(device_id, actividad_slug) DO UPDATE SET
  fasciculo_slug = excluded.fasciculo_slug,
  completed_pages_json = excluded.completed_pages_json,
  updated_at = excluded.updated_at`;

export const PROGRESS_ROWS_SQL = `SELECT fasciculo_slug, actividad_slug, completed_at, updated_at
  FROM progreso WHERE device_id = $1 ORDER BY updated_at DESC`;

export const DAY_MS = 86400000;

export interface ProgressStats {
  done: number;
  week: number;
  streak: number;
  by: Record<string, number>;
  last: { f: string; a: string } | null;
}

interface ProgressRow {
  fasciculo_slug: string;
  actividad_slug: string;
  completed_at: number | null;
  updated_at: number;
}

/** Equal for two instants exactly when they fall on the same local date. */
export function localDayNumber(t: number): number {
  return Math.floor((t - new Date(t).getTimezoneOffset() * 60000) / DAY_MS);
}

// The device-id module is loaded only when progress is first touched.
async function deviceAndDatabase() {
  const { getDeviceId } = await import('./device-id');
  const db = await getDatabase();
  const deviceId = await getDeviceId();
  return { db, deviceId };
}

export async function saveLastPage(position: { page: number; actividadSlug: string; fasciculoSlug: string }): Promise<void> {
  const { db, deviceId } = await deviceAndDatabase();
  const pages = JSON.stringify({ lastPage: position.page });
  await db.execute(SAVE_LAST_PAGE_SQL, [deviceId, position.actividadSlug, position.fasciculoSlug, pages, Date.now()]);
}

export async function loadProgressStats(): Promise<ProgressStats> {
  const { db, deviceId } = await deviceAndDatabase();
  const rows = await db.select<ProgressRow>(PROGRESS_ROWS_SQL, [deviceId]);
  const completed = rows.filter((r) => r.completed_at !== null && r.completed_at !== undefined);
  const by: Record<string, number> = {};
  for (const row of completed) by[row.fasciculo_slug] = (by[row.fasciculo_slug] ?? 0) + 1;

  const now = Date.now();
  const week = completed.filter((r) => now - (r.completed_at as number) < 7 * DAY_MS).length;

  const days = [...new Set(completed.map((r) => localDayNumber(r.completed_at as number)))].sort((a, b) => b - a);
  const today = localDayNumber(now);
  let streak = 0;
  if (days.length > 0 && (days[0] === today || days[0] === today - 1)) {
    streak = 1;
    while (streak < days.length && days[streak] === days[streak - 1] - 1) streak++;
  }

  const last = rows.length > 0 ? { f: rows[0].fasciculo_slug, a: rows[0].actividad_slug } : null;
  return { done: completed.length, week, streak, by, last };
}
