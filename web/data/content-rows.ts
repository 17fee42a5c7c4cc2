// Writers of the `fasciculos` and `assets` rows and the start-up purge of
// downloads that a previous run left unfinished.
import { getDatabase } from './database';
import { invoke } from './host';

export type ContentKind = 'book' | 'fasciculo';
export type ContentStatus = 'downloading' | 'ready' | 'online';

export interface ContentRow {
  slug: string;
  title: string;
  content_type: ContentKind;
  grado?: number | null;
  manifest_version?: string | null;
  data_json: string;
  downloaded_at: number;
  size_bytes: number;
  status: ContentStatus;
}

export interface AssetRow {
  remote_url: string;
  local_path: string;
  fasciculo_slug: string;
  kind: string;
  size_bytes: number;
  downloaded_at: number;
}

export const INSERT_DOWNLOADING_ROW_SQL = `INSERT OR IGNORE INTO fasciculos
  (slug, title, content_type, grado, manifest_version, data_json, downloaded_at, size_bytes, status)
  VALUES ($1, $2, $3, NULL, NULL, '{}', $4, 0, 'downloading')`;

export const UPSERT_CONTENT_ROW_SQL = `INSERT OR REPLACE INTO fasciculos
  (slug, title, content_type, grado, manifest_version, data_json, downloaded_at, size_bytes, status)
  VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)`;

export const UPSERT_ASSET_SQL = `INSERT OR REPLACE INTO assets
  (remote_url, local_path, fasciculo_slug, kind, size_bytes, downloaded_at)
  VALUES ($1, $2, $3, $4, $5, $6)`;

export const DELETE_ASSETS_OF_ITEM_SQL = 'DELETE FROM assets WHERE fasciculo_slug = $1';
export const DELETE_CONTENT_ROW_SQL = 'DELETE FROM fasciculos WHERE slug = $1';
export const DELETE_ASSET_BY_PATH_SQL = 'DELETE FROM assets WHERE local_path = $1';
export const RESET_DOWNLOADING_SQL = "UPDATE fasciculos SET status = 'online' WHERE status = 'downloading'";
export const RELEASE_DOWNLOADING_ROW_SQL =
  "UPDATE fasciculos SET status = 'online' WHERE slug = $1 AND status = 'downloading'";

/** Start row of an item; an existing row, whatever its status, is left alone. */
export async function insertDownloadingRow(slug: string, title: string, contentType: ContentKind): Promise<void> {
  const db = await getDatabase();
  await db.execute(INSERT_DOWNLOADING_ROW_SQL, [slug, title, contentType, Date.now()]);
}

/** After a failed attempt: the item's row no longer says "downloading" (any other status stays). */
export async function releaseDownloadingRow(slug: string): Promise<void> {
  const db = await getDatabase();
  await db.execute(RELEASE_DOWNLOADING_ROW_SQL, [slug]);
}

export async function upsertContentRow(row: ContentRow): Promise<void> {
  const db = await getDatabase();
  await db.execute(UPSERT_CONTENT_ROW_SQL, [
    row.slug,
    row.title,
    row.content_type,
    row.grado ?? null,
    row.manifest_version ?? null,
    row.data_json,
    row.downloaded_at,
    row.size_bytes,
    row.status,
  ]);
}

export async function upsertAsset(row: AssetRow): Promise<void> {
  const db = await getDatabase();
  await db.execute(UPSERT_ASSET_SQL, [
    row.remote_url,
    row.local_path,
    row.fasciculo_slug,
    row.kind,
    row.size_bytes,
    row.downloaded_at,
  ]);
}

/** Asset rows first: they refer to the item row. */
export async function deleteContentRows(slug: string): Promise<void> {
  const db = await getDatabase();
  await db.execute(DELETE_ASSETS_OF_ITEM_SQL, [slug]);
  await db.execute(DELETE_CONTENT_ROW_SQL, [slug]);
}

/**
 * Removes the rows of files the host found empty or half-written and turns
 * unfinished downloads back into plain catalogue items: download progress
 * lives only in memory, so nothing can resume them.
 */
export async function purgeIncompleteDownloads(): Promise<{ removedFiles: number }> {
  const db = await getDatabase();
  let paths: string[] = [];
  try {
    paths = await invoke<string[]>('purge_empty_assets');
  } catch (e) {
    console.warn('[storage] purge_empty_assets failed:', e);
  }
  for (const path of paths) {
    await db.execute(DELETE_ASSET_BY_PATH_SQL, [path]);
  }
  await db.execute(RESET_DOWNLOADING_SQL, []);
  return { removedFiles: paths.length };
}
