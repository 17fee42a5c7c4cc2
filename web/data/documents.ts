// Fetches a book or booklet document once, stores it in its `fasciculos`
// row, and serves it from there afterwards.
import { fetchAllPages, fetchJson, itemUrl } from './api-client';
import { upsertContentRow, type ContentKind, type ContentStatus } from './content-rows';
import { getDatabase } from './database';
import { buildBookContent, buildFasciculoContent, normalizeStoredBook, normalizeStoredFasciculo } from './document-normalize';
import type { BookContent, FasciculoContent } from './document-types';

export const SELECT_BOOK_ROW_SQL =
  "SELECT data_json, title, status FROM fasciculos WHERE slug = $1 AND content_type = 'book'";
export const SELECT_FASCICULO_ROW_SQL =
  "SELECT data_json, title, status FROM fasciculos WHERE slug = $1 AND content_type = 'fasciculo'";

interface StoredRow {
  data_json: string | null;
  title: string;
  status: ContentStatus;
}

export async function fetchBookContent(slug: string): Promise<BookContent> {
  const [detail, pages, glossary] = await Promise.all([
    fetchJson<Record<string, unknown>>(itemUrl('books', slug)),
    fetchAllPages<Record<string, unknown>>(itemUrl('books', slug, 'pages/?limit=100')),
    fetchAllPages<Record<string, unknown>>(itemUrl('books', slug, 'glossary/?limit=100')),
  ]);
  return buildBookContent(slug, detail, pages, glossary);
}

export async function fetchFasciculoContent(slug: string): Promise<FasciculoContent> {
  const detail = await fetchJson<Record<string, unknown>>(itemUrl('fasciculos', slug));
  return buildFasciculoContent(slug, detail);
}

async function readRow(slug: string, kind: ContentKind): Promise<StoredRow | undefined> {
  const db = await getDatabase();
  const rows = await db.select<StoredRow>(kind === 'book' ? SELECT_BOOK_ROW_SQL : SELECT_FASCICULO_ROW_SQL, [slug]);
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
  const row = await readRow(slug, 'book');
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
  return normalizeStoredBook(JSON.parse(row.data_json as string));
}

export async function loadFasciculo(slug: string): Promise<FasciculoContent> {
  const row = await readRow(slug, 'fasciculo');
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
  return normalizeStoredFasciculo(JSON.parse(row.data_json as string));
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
