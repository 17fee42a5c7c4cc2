// Where the sample library lives and how its documents name media files.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// Stored documents write media URLs as MEDIA_TOKEN + "/" + path under library/media;
// the server replaces the token with the media base it answers on.
export const MEDIA_TOKEN = '@MEDIA_BASE_URL@';

export const LIBRARY_DIR = path.join(path.dirname(fileURLToPath(import.meta.url)), 'library');
export const MEDIA_DIR = path.join(LIBRARY_DIR, 'media');
export const API_DIR = path.join(LIBRARY_DIR, 'api');

const readJson = (rel) => JSON.parse(fs.readFileSync(path.join(API_DIR, rel), 'utf8'));

// The whole library in memory: it is a few kilobytes of JSON.
export function loadLibrary() {
  const books = readJson('books.json');
  const fasciculos = readJson('fasciculos.json');
  const bookDocs = new Map();
  const fasciculoDocs = new Map();
  for (const item of books) {
    const file = path.join(API_DIR, 'books', `${item.slug}.json`);
    if (fs.existsSync(file)) bookDocs.set(item.slug, readJson(`books/${item.slug}.json`));
  }
  for (const item of fasciculos) {
    const file = path.join(API_DIR, 'fasciculos', `${item.slug}.json`);
    if (fs.existsSync(file)) fasciculoDocs.set(item.slug, readJson(`fasciculos/${item.slug}.json`));
  }
  const { version } = readJson('library.json');
  return { books, fasciculos, bookDocs, fasciculoDocs, version };
}

// Deep copy with every MEDIA_TOKEN in a string replaced by mediaBase.
export function withMediaBase(value, mediaBase) {
  return JSON.parse(JSON.stringify(value), (_key, v) =>
    typeof v === 'string' && v.startsWith(MEDIA_TOKEN) ? mediaBase + v.slice(MEDIA_TOKEN.length) : v);
}
