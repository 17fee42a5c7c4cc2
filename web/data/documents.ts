// Fetches a book or booklet document once, stores it in its `fasciculos`
// row, and serves it from there afterwards.
import { fetchAllPages, fetchJson, itemUrl } from './api-client';
import { upsertContentRow, type ContentKind, type ContentStatus } from './content-rows';
import { getDatabase } from './database';
import { boundedDocument } from './document-bounds';
import { buildBookContent, buildFasciculoContent, normalizeStoredBook, normalizeStoredFasciculo } from './document-normalize';
import type { BookContent, FasciculoContent } from './document-types';

export const SELECT_BOOK_ROW_SQL =
  "SELECT data_json, title, status FROM fasciculos WHERE slug = $1 AND content_type = 'book'";
// The document comes back only when the row is not the one whose text the page
// keeps ($2-$4: its rowid, which a replace changes, its time and its length).
export const SELECT_FASCICULO_ROW_SQL = `SELECT
  CASE WHEN rowid = $2 AND downloaded_at = $3 AND length(data_json) = $4 THEN NULL ELSE data_json END AS data_json,
  rowid = $2 AND downloaded_at = $3 AND length(data_json) = $4 AS same,
  rowid AS version, downloaded_at, length(data_json) AS length, title, status
  FROM fasciculos WHERE slug = $1 AND content_type = 'fasciculo'`;

interface StoredRow {
  data_json: string | null;
  title: string;
  status: ContentStatus;
}

interface FasciculoRow extends StoredRow {
  same?: number | null;
  version?: number;
  downloaded_at?: number;
  length?: number;
}

interface KeptText {
  version: number;
  at: number;
  length: number;
  text: string;
}

// The stored text of the booklets opened last: a booklet's document is tens of
// kilobytes, and reading it through the host on every opening of an activity
// was most of a warm route change. Parsed again each time, so nothing shares objects.
const KEPT_TEXTS = 4;
const keptTexts = new Map<string, KeptText>();

function keepText(slug: string, row: FasciculoRow): void {
  keptTexts.delete(slug);
  const { version, downloaded_at: at, length, data_json: text } = row;
  if (typeof version !== 'number' || typeof at !== 'number' || typeof length !== 'number') return;
  if (typeof text !== 'string') return;
  keptTexts.set(slug, { version, at, length, text });
  if (keptTexts.size > KEPT_TEXTS) keptTexts.delete(keptTexts.keys().next().value as string);
}

async function readFasciculoRow(slug: string): Promise<FasciculoRow | undefined> {
  const db = await getDatabase();
  const kept = keptTexts.get(slug);
  const rows = await db.select<FasciculoRow>(SELECT_FASCICULO_ROW_SQL, [
    slug,
    kept?.version ?? null,
    kept?.at ?? null,
    kept?.length ?? null,
  ]);
  const row = rows[0];
  if (!row) {
    keptTexts.delete(slug);
    return undefined;
  }
  if (row.same && kept) {
    // Used last: it is the last to go.
    keptTexts.delete(slug);
    keptTexts.set(slug, kept);
    return { ...row, data_json: kept.text };
  }
  keepText(slug, row);
  return row;
}

export async function fetchBookContent(slug: string): Promise<BookContent> {
  const [detail, pages, glossary] = await Promise.all([
    fetchJson<Record<string, unknown>>(itemUrl('books', slug)),
    fetchAllPages<Record<string, unknown>>(itemUrl('books', slug, 'pages/?limit=100')),
    fetchAllPages<Record<string, unknown>>(itemUrl('books', slug, 'glossary/?limit=100')),
  ]);
  return boundedDocument(buildBookContent(slug, detail, pages, glossary), `book "${slug}"`);
}

export async function fetchFasciculoContent(slug: string): Promise<FasciculoContent> {
  const detail = await fetchJson<Record<string, unknown>>(itemUrl('fasciculos', slug));
  return boundedDocument(buildFasciculoContent(slug, detail), `booklet "${slug}"`);
}

async function readBookRow(slug: string): Promise<StoredRow | undefined> {
  const db = await getDatabase();
  const rows = await db.select<StoredRow>(SELECT_BOOK_ROW_SQL, [slug]);
  return rows[0];
}

/** The start row of a download holds "{}": no document yet. */
function holdsDocument(row: StoredRow): boolean {
  const text = row.data_json?.trim() ?? '';
  return text !== '' && text !== '{}';
}

async function storeRecord(
  slug: string,
  kind: ContentKind,
  record: BookContent | FasciculoContent,
  title: string,
  status: ContentStatus,
): Promise<void> {
  const dataJson = JSON.stringify(record);
  keptTexts.delete(slug);
  await upsertContentRow({
    slug,
    title,
    content_type: kind,
    grado: kind === 'fasciculo' ? (record as FasciculoContent).grade : null,
    manifest_version: null,
    data_json: dataJson,
    downloaded_at: Date.now(),
    size_bytes: dataJson.length,
    status,
  });
}

// The webview's own flag, not the connectivity store: a booklet that is not
// downloaded must not even be tried without a network.
function webviewOffline(): boolean {
  return typeof navigator !== 'undefined' && navigator.onLine === false;
}

function notDownloaded(slug: string): Error {
  return new Error(`Fascículo no descargado: ${slug}`);
}

export async function loadBook(slug: string): Promise<BookContent> {
  const row = await readBookRow(slug);
  if (!row) {
    const book = await fetchBookContent(slug);
    await storeRecord(slug, 'book', book, book.title || slug, 'online');
    return book;
  }
  if (!holdsDocument(row)) {
    // A reader opened the item while its download runs: keep that status.
    const book = await fetchBookContent(slug);
    await storeRecord(slug, 'book', book, row.title, row.status);
    return book;
  }
  return normalizeStoredBook(boundedDocument(JSON.parse(row.data_json as string), `book "${slug}"`));
}

export async function loadFasciculo(slug: string): Promise<FasciculoContent> {
  const row = await readFasciculoRow(slug);
  if (!row) {
    if (webviewOffline()) throw notDownloaded(slug);
    const fasciculo = await fetchFasciculoContent(slug);
    await storeRecord(slug, 'fasciculo', fasciculo, fasciculo.title, 'online');
    return fasciculo;
  }
  if (row.status !== 'ready' && webviewOffline()) throw notDownloaded(slug);
  if (!holdsDocument(row)) {
    const fasciculo = await fetchFasciculoContent(slug);
    await storeRecord(slug, 'fasciculo', fasciculo, row.title || fasciculo.title, row.status);
    return fasciculo;
  }
  return normalizeStoredFasciculo(boundedDocument(JSON.parse(row.data_json as string), `booklet "${slug}"`));
}

/** After a download: always a fresh document, stored as ready. */
export async function storeDownloadedBook(slug: string, catalogTitle: string): Promise<void> {
  const book = await fetchBookContent(slug);
  await storeRecord(slug, 'book', book, book.title || catalogTitle, 'ready');
}

export async function storeDownloadedFasciculo(slug: string, catalogTitle: string): Promise<void> {
  const fasciculo = await fetchFasciculoContent(slug);
  await storeRecord(slug, 'fasciculo', fasciculo, fasciculo.title || catalogTitle, 'ready');
}
