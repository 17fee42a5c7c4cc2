// Reading positions per installation and the library's figures drawn from them.
import { getDatabase } from './database';

export const SAVE_LAST_PAGE_SQL = `INSERT INTO progreso
  (device_id, actividad_slug, fasciculo_slug, completed_pages_json, updated_at)
  VALUES ($1, $2, $3, $4, $5)
  ON CONFLICT(device_id, actividad_slug) DO UPDATE SET
  fasciculo_slug = excluded.fasciculo_slug,
  completed_pages_json = excluded.completed_pages_json,
  updated_at = excluded.updated_at`;

// The first completion wins: a later one, or a position written by
// saveLastPage, leaves completed_at as it is. A new row gets both times.
export const MARK_COMPLETED_SQL = `INSERT INTO progreso
  (device_id, actividad_slug, fasciculo_slug, completed_at, updated_at)
  VALUES ($1, $2, $3, $4, $4)
  ON CONFLICT(device_id, actividad_slug) DO UPDATE SET
  completed_at = COALESCE(progreso.completed_at, excluded.completed_at)`;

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

export async function saveLastPage(position: { page: number } & ProgressPlace): Promise<void> {
  const { db, deviceId } = await deviceAndDatabase();
  const pages = JSON.stringify({ lastPage: position.page });
  // A later position of the same activity, written first, makes a waiting one needless.
  const row = `progreso/${deviceId}/${position.actividadSlug}/last-page`;
  await db.execute(SAVE_LAST_PAGE_SQL, [deviceId, position.actividadSlug, position.fasciculoSlug, pages, Date.now()], row);
}

/** Where a reader is: a book (its slug twice) or one activity of a booklet. */
export interface ProgressPlace {
  actividadSlug: string;
  fasciculoSlug: string;
}

/**
 * What a reader has on show: a page (zero-based) of a book or a booklet
 * activity out of its page count. A quiz that has been finished counts as its
 * last question out of the number of questions.
 */
export interface ReadingMark {
  page: number;
  pageCount: number;
}

/**
 * The one completion rule of both readers: the last page on show, which is
 * the only page of a one-page activity. Nothing without pages, and no page
 * beyond the last, completes anything.
 */
export function completes({ page, pageCount }: ReadingMark): boolean {
  return pageCount > 0 && page === pageCount - 1;
}

/**
 * Records the completion of a place when the mark completes it; resolves
 * whether it did. Only the first completion of a place sets its time.
 */
export async function recordCompletion(place: ProgressPlace, mark: ReadingMark): Promise<boolean> {
  if (!completes(mark)) return false;
  const { db, deviceId } = await deviceAndDatabase();
  await db.execute(MARK_COMPLETED_SQL, [deviceId, place.actividadSlug, place.fasciculoSlug, Date.now()]);
  return true;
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
