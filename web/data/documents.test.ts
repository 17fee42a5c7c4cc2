import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeDatabase } from './fake-database';

const state = vi.hoisted(() => ({ db: null as unknown }));
vi.mock('./build-config', () => ({ API_BASE_URL: 'https://api.test', MEDIA_BASE_URL: 'https://media.test/aulavera' }));
vi.mock('./database', () => ({ getDatabase: vi.fn(async () => state.db) }));
vi.mock('./host', () => ({ invoke: vi.fn() }));

import { UPSERT_CONTENT_ROW_SQL } from './content-rows';
import { DOCUMENT_BOUNDS } from './document-bounds';
import { buildFasciculoContent } from './document-normalize';
import {
  SELECT_BOOK_ROW_SQL,
  SELECT_FASCICULO_ROW_SQL,
  loadBook,
  loadFasciculo,
  storeDownloadedBook,
  storeDownloadedFasciculo,
} from './documents';
import { invoke } from './host';

const invokeMock = vi.mocked(invoke);
const API = 'https://api.test';
const NOW = 1_700_000_000_000;

const bookDetail = { slug: 'la-yuca', title: 'La Yuca', description: 'Un cuento' };
const booklet = {
  id: 7,
  slug: 'lengua-espanola',
  title: 'Lengua Española',
  grado: 2,
  sequences: [{ id: 1, number: 1, activities: [{ slug: 'a1', content: { pages: [{ id: 'p' }] } }] }],
};

function serve(pages: Record<string, unknown>) {
  invokeMock.mockImplementation(async (_cmd, args) => {
    const url = (args as { url: string }).url;
    if (!(url in pages)) throw 'Could not connect to server';
    return JSON.stringify(pages[url]);
  });
}

const api = {
  [`${API}/api/books/la-yuca/`]: bookDetail,
  [`${API}/api/books/la-yuca/pages/?limit=100`]: { results: [{ number: 1 }], next: null },
  [`${API}/api/books/la-yuca/glossary/?limit=100`]: { results: [], next: null },
  [`${API}/api/fasciculos/lengua-espanola/`]: booklet,
};

type Row = { data_json: string | null; title: string; status: string } | undefined;
let fake: ReturnType<typeof createFakeDatabase>;
let online = true;

function withRow(row: Row) {
  fake = createFakeDatabase(() => (row ? [row] : []));
  state.db = fake.handle;
}

// The row written, as [title, grado, status] plus the stored document.
function written() {
  const writes = fake.log.filter((s) => s.query === UPSERT_CONTENT_ROW_SQL);
  return writes.map(({ values }) => ({
    slug: values[0],
    title: values[1],
    kind: values[2],
    grado: values[3],
    document: JSON.parse(values[5] as string),
    downloadedAt: values[6],
    size: values[7],
    status: values[8],
    sizeMatches: values[7] === (values[5] as string).length,
  }));
}

beforeEach(() => {
  invokeMock.mockReset();
  online = true;
  vi.spyOn(navigator, 'onLine', 'get').mockImplementation(() => online);
  vi.useFakeTimers({ now: NOW, toFake: ['Date'] });
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('loadBook', () => {
  it('fetches, stores as online and returns a book without a row', async () => {
    withRow(undefined);
    serve(api);
    const book = await loadBook('la-yuca');
    expect(book).toMatchObject({ id: 'la-yuca', title: 'La Yuca', pages: [{ id: 1 }] });
    expect(fake.log[0]).toMatchObject({ op: 'select', query: SELECT_BOOK_ROW_SQL, values: ['la-yuca'] });
    expect(written()).toEqual([
      { slug: 'la-yuca', title: 'La Yuca', kind: 'book', grado: null, document: book, downloadedAt: NOW, size: expect.any(Number), status: 'online', sizeMatches: true },
    ]);
  });

  it('uses the slug as title when the book has none', async () => {
    withRow(undefined);
    serve({ ...api, [`${API}/api/books/la-yuca/`]: { slug: 'la-yuca' } });
    await loadBook('la-yuca');
    expect(written()[0].title).toBe('la-yuca');
  });

  it.each([null, '', '  {} ', '{}'])('a row holding %j is filled in, keeping its title and status', async (data) => {
    withRow({ data_json: data, title: 'Título del catálogo', status: 'downloading' });
    serve(api);
    await loadBook('la-yuca');
    expect(written()).toMatchObject([{ title: 'Título del catálogo', status: 'downloading' }]);
  });

  it('returns a stored book without a request and with its lists defaulted', async () => {
    withRow({ data_json: JSON.stringify({ id: 'la-yuca', pages: [{ id: 1 }] }), title: 'La Yuca', status: 'ready' });
    online = false;
    await expect(loadBook('la-yuca')).resolves.toEqual({ id: 'la-yuca', pages: [{ id: 1, textBlocks: [], audioSegments: [], videoSegments: [] }] });
    expect(invokeMock).not.toHaveBeenCalled();
    expect(written()).toEqual([]);
  });

  it('offline without a stored document fails with the fetch error and writes nothing', async () => {
    withRow(undefined);
    serve({});
    online = false;
    await expect(loadBook('la-yuca')).rejects.toBe('Could not connect to server');
    expect(written()).toEqual([]);
  });

  it('a stored document that does not parse rejects', async () => {
    withRow({ data_json: '{broken', title: 'x', status: 'ready' });
    await expect(loadBook('la-yuca')).rejects.toThrow(SyntaxError);
  });
});

describe('loadFasciculo', () => {
  const stored = JSON.stringify({ id: '7', slug: 'lengua-espanola', sequences: [], activities: [] });
  const notDownloaded = 'Fascículo no descargado: lengua-espanola';

  it.each([
    { name: 'no row, offline', row: undefined, online: false, outcome: { error: notDownloaded } },
    { name: 'no row, online', row: undefined, online: true, outcome: { fetched: true, title: 'Lengua Española', status: 'online' } },
    { name: 'online row with a document, offline', row: { data_json: stored, title: 'L', status: 'online' }, online: false, outcome: { error: notDownloaded } },
    { name: 'downloading row, offline', row: { data_json: '{}', title: 'L', status: 'downloading' }, online: false, outcome: { error: notDownloaded } },
    { name: 'online row with a document, online', row: { data_json: stored, title: 'L', status: 'online' }, online: true, outcome: { stored: true } },
    { name: 'ready row, offline', row: { data_json: stored, title: 'L', status: 'ready' }, online: false, outcome: { stored: true } },
    {
      name: 'downloading start row, online',
      row: { data_json: '{}', title: 'Del catálogo', status: 'downloading' },
      online: true,
      outcome: { fetched: true, title: 'Del catálogo', status: 'downloading' },
    },
    {
      name: 'start row without a title takes the booklet title',
      row: { data_json: '{}', title: '', status: 'online' },
      online: true,
      outcome: { fetched: true, title: 'Lengua Española', status: 'online' },
    },
    // A ready row whose document went missing can only be filled from the API.
    { name: 'ready row without a document, offline', row: { data_json: '', title: 'L', status: 'ready' }, online: false, outcome: { error: 'Could not connect to server' } },
  ])('$name', async ({ row, online: isOnline, outcome }) => {
    withRow(row);
    online = isOnline;
    serve(isOnline ? api : {});
    const result = loadFasciculo('lengua-espanola');
    if ('error' in outcome) {
      const error = await result.catch((e: unknown) => e);
      expect(error instanceof Error ? error.message : error).toBe(outcome.error);
      expect(written()).toEqual([]);
      if (outcome.error === notDownloaded) expect(invokeMock).not.toHaveBeenCalled();
      return;
    }
    const booklet = await result;
    expect(fake.log[0]).toMatchObject({ query: SELECT_FASCICULO_ROW_SQL, values: ['lengua-espanola', null, null, null] });
    if ('stored' in outcome) {
      expect(booklet).toEqual(JSON.parse(stored));
      expect(invokeMock).not.toHaveBeenCalled();
      expect(written()).toEqual([]);
    } else {
      expect(booklet).toMatchObject({ id: '7', grade: 2, totalActivities: 1 });
      expect(written()).toEqual([
        expect.objectContaining({ kind: 'fasciculo', grado: 2, title: outcome.title, status: outcome.status, document: booklet, sizeMatches: true }),
      ]);
    }
  });
});

describe('loadFasciculo keeps the text of a booklet it opened', () => {
  // The row as the database holds it; the select answers as its SQL does.
  let table: { version: number; at: number; text: string; status: string } | null;
  const doc = (title: string) => JSON.stringify({ id: '7', slug: 'kept', title, sequences: [], activities: [] });
  const length = (text: string) => [...text].length;

  beforeEach(() => {
    table = null;
    fake = createFakeDatabase((query, values) => {
      if (query !== SELECT_FASCICULO_ROW_SQL || !table) return [];
      const [, version, at, len] = values;
      const same = version === table.version && at === table.at && len === length(table.text) ? 1 : 0;
      return [{ data_json: same ? null : table.text, same, version: table.version, downloaded_at: table.at, length: length(table.text), title: 'K', status: table.status }];
    });
    state.db = fake.handle;
  });

  const open = async () => (await loadFasciculo('kept')) as unknown as { title: string };
  const textsSent = () => fake.log.filter((s) => s.query === SELECT_FASCICULO_ROW_SQL).map((s) => s.values.slice(1));

  it('reads the text once while the row stays, and every new text of the row at once', async () => {
    table = { version: 1, at: NOW, text: doc('Primera 🐟'), status: 'online' };
    expect((await open()).title).toBe('Primera 🐟');
    expect((await open()).title).toBe('Primera 🐟');
    const kept = [1, NOW, length(doc('Primera 🐟'))];
    expect(textsSent()).toEqual([[null, null, null], kept]);

    // A new download of the same booklet replaces the row (a new rowid), even within the same millisecond.
    table = { version: 2, at: NOW, text: doc('Segunda'), status: 'ready' };
    expect((await open()).title).toBe('Segunda');
    table = { version: 2, at: NOW + 1, text: doc('Tercera'), status: 'ready' };
    expect((await open()).title).toBe('Tercera');
  });

  it('forgets it when the row goes and when the page stores a new document', async () => {
    table = { version: 1, at: NOW, text: doc('Primera'), status: 'online' };
    await open();
    table = null;
    serve({});
    await expect(open()).rejects.toThrow();
    table = { version: 1, at: NOW, text: doc('Primera'), status: 'online' };
    await open();
    serve({ [`${API}/api/fasciculos/kept/`]: { slug: 'kept', title: 'Nueva' } });
    await storeDownloadedFasciculo('kept', 'K');
    await open();
    expect(textsSent().at(-1)).toEqual([null, null, null]);
  });
});

describe('a document past the bounds', () => {
  // A block of 5,000 entries: what the readers get, whichever way the document came.
  const items = Array.from({ length: 5_000 }, (_, i) => i);
  const hostileBooklet = { ...booklet, sequences: [{ number: 1, activities: [{ slug: 'a1', content: { pages: [{ id: 'p', content: [{ type: 'list', items }] }] } }] }] };
  const hostileBook = { ...bookDetail, metadata: { activities: { items: [{ id: 1, content: { options: items } }] } } };
  const blockItems = (doc: any) => doc.sequences[0].activities[0].pages[0].content[0].items;
  const bookItems = (doc: any) => doc.activities.items[0].content.options;

  it.each([
    { name: 'booklet fetched and stored', load: () => loadFasciculo('lengua-espanola'), row: undefined, served: hostileBooklet, list: blockItems },
    { name: 'booklet read from its row', load: () => loadFasciculo('lengua-espanola'), row: buildFasciculoContent('lengua-espanola', hostileBooklet), served: undefined, list: blockItems },
    { name: 'book fetched and stored', load: () => loadBook('la-yuca'), row: undefined, served: hostileBook, list: bookItems },
    { name: 'book read from its row', load: () => loadBook('la-yuca'), row: { id: 'la-yuca', activities: hostileBook.metadata.activities }, served: undefined, list: bookItems },
  ])('$name reaches the reader cut, and the log says so once', async ({ load, row, served, list }) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    withRow(row ? { data_json: JSON.stringify(row), title: 'T', status: 'ready' } : undefined);
    serve({ ...api, [`${API}/api/fasciculos/lengua-espanola/`]: served ?? booklet, [`${API}/api/books/la-yuca/`]: served ?? bookDetail });
    const doc = await load();
    expect(list(doc)).toEqual(items.slice(0, DOCUMENT_BOUNDS.maxEntries));
    // What a fetch stores is the cut document.
    for (const { document } of written()) expect(list(document)).toHaveLength(DOCUMENT_BOUNDS.maxEntries);
    expect(warn).toHaveBeenCalledOnce();
    expect(String(warn.mock.calls[0][0])).toMatch(/^\[documents\] (booklet "lengua-espanola"|book "la-yuca") holds more than a reader shows; cut .*: 5000 entries, kept 1000$/);
  });
});

describe('after a download', () => {
  it('stores a fresh book as ready even over a stored one', async () => {
    withRow({ data_json: '{"id":"old"}', title: 'x', status: 'online' });
    serve(api);
    await storeDownloadedBook('la-yuca', 'Título');
    expect(written()).toMatchObject([{ title: 'La Yuca', status: 'ready', document: { id: 'la-yuca' } }]);
  });

  it('takes the catalogue title when the booklet has none', async () => {
    withRow(undefined);
    serve({ [`${API}/api/fasciculos/lengua-espanola/`]: { slug: 'lengua-espanola' } });
    await storeDownloadedFasciculo('lengua-espanola', 'Lengua Española G1');
    expect(written()).toMatchObject([{ title: 'Lengua Española G1', status: 'ready', grado: 0 }]);
  });

  it('a failed write rejects', async () => {
    withRow(undefined);
    serve(api);
    fake.handle.execute.mockRejectedValue(new Error('disk full'));
    await expect(storeDownloadedFasciculo('lengua-espanola', 'L')).rejects.toThrow('disk full');
  });
});
