// @vitest-environment node
// The data layer against the local sample content service: the real API
// shapes, through a stand-in for the host's relay commands.
import { afterAll, beforeAll, describe, expect, it, vi } from 'vitest';
// @ts-expect-error the service is a plain Node script without type declarations
import { startServer as startSampleService } from '../../tools/sample-service/server.mjs';

interface Service {
  apiBase: string;
  mediaBase: string;
  control(body: Record<string, unknown>): Promise<unknown>;
  close(): Promise<void>;
}
const startServer = startSampleService as (options: Record<string, unknown>) => Promise<Service>;

const env = vi.hoisted(() => ({
  api: '',
  media: '',
  settings: new Map<string, string>(),
  rows: new Map<string, unknown[]>(),
}));

vi.mock('./build-config', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./build-config')>()),
  get API_BASE_URL() {
    return env.api;
  },
  get MEDIA_BASE_URL() {
    return env.media;
  },
}));

// The relay as the host answers it: fetch_url fails on any status outside
// 200..299, http_json answers [status, body]; both only under the API base.
vi.mock('./host', () => ({
  async invoke(command: string, args: Record<string, unknown>) {
    const url = String(args.url);
    if (!url.startsWith(`${env.api}/`)) throw `URL not allowed: ${url}`;
    let response: Response;
    try {
      response = await fetch(url, { method: command === 'http_json' ? String(args.method) : 'GET' });
    } catch {
      throw 'Could not connect to server';
    }
    const text = await response.text();
    if (command === 'http_json') return [response.status, text];
    if (!response.ok) throw `${response.status} ${response.statusText}`;
    return text;
  },
  convertFileSrc: (path: string, protocol = 'asset') => `${protocol}://localhost/${encodeURIComponent(path)}`,
}));

// Just the statements the loaders issue, over an in-memory `fasciculos`.
vi.mock('./database', () => ({
  getSetting: async (key: string) => env.settings.get(key) ?? null,
  setSetting: async (key: string, value: string) => void env.settings.set(key, value),
  getDatabase: async () => ({
    async execute(query: string, values: unknown[]) {
      if (!query.startsWith('INSERT OR REPLACE INTO fasciculos')) throw new Error(`unexpected: ${query}`);
      env.rows.set(String(values[0]), values);
    },
    async select(query: string, values: unknown[]) {
      const row = env.rows.get(String(values[0]));
      const kind = query.includes("'book'") ? 'book' : 'fasciculo';
      return row && row[2] === kind ? [{ title: row[1], data_json: row[5], status: row[8] }] : [];
    },
  }),
}));

let service: Service;

beforeAll(async () => {
  service = await startServer({ port: 0, controlPort: null, settings: { email: 'x@example.org' } });
  env.api = service.apiBase;
  env.media = service.mediaBase;
});

afterAll(async () => {
  await service?.close();
});

describe('against the sample service', () => {
  it('the catalogue lists the sample items and caches them', async () => {
    const { fetchCatalog } = await import('./catalog');
    const list = await fetchCatalog();
    const rows = list.map((i) => [i.kind, i.slug, i.comingSoon]);
    expect(rows.slice(0, 2)).toEqual([
      ['book', 'el-pollito-pito', undefined],
      ['fasciculo', 'lengua-espanola', false],
    ]);
    expect(rows).toEqual(
      expect.arrayContaining([
        ['fasciculo', 'lectura-y-escritura', false],
        ['fasciculo', 'juegos-de-palabras', false],
        ['fasciculo', 'matematicas', false],
        ['fasciculo', 'matematica', true],
        ['fasciculo', 'lengua-espanola-3', true],
      ]),
    );
    // The service grows new sample booklets: the build's default list opens
    // every one it serves, and only those it lists without a booklet are "coming soon".
    const booklets = rows.slice(2);
    const served = await Promise.all(booklets.map(async ([, slug]) => (await fetch(`${env.api}/api/fasciculos/${slug}/`)).ok));
    expect(booklets).toEqual(booklets.map(([, slug], i) => ['fasciculo', slug, !served[i]]));
    expect(list[0].coverUrl).toBe(`${env.media}/books/el-pollito-pito/cover.jpg`);
    expect(JSON.parse(env.settings.get('catalog_json') ?? 'null')).toEqual(list);
  });

  it('a booklet loads online and is stored', async () => {
    const { loadFasciculo } = await import('./documents');
    const booklet = await loadFasciculo('lengua-espanola');
    expect(booklet).toMatchObject({ slug: 'lengua-espanola', grade: 1 });
    expect(booklet.activities.length).toBeGreaterThan(0);
    expect(booklet.activities.every((a) => Array.isArray(a.pages) && a.pages.every((p) => Array.isArray(p.content)))).toBe(true);
    const row = env.rows.get('lengua-espanola')!;
    expect([row[2], row[3], row[8]]).toEqual(['fasciculo', 1, 'online']);
    expect(JSON.parse(String(row[5]))).toEqual(booklet);
  });

  it('a book loads online with every page and is stored', async () => {
    const { loadBook } = await import('./documents');
    const book = await loadBook('el-pollito-pito');
    expect(book.id).toBe('el-pollito-pito');
    expect(book.pages).toHaveLength(4);
    expect(book.pages.map((p) => p.id)).toEqual([...book.pages.map((p) => p.id)].sort((a, b) => a - b));
    expect(book.glossary.terms).toHaveLength(3);
    expect(book.glossary.terms.every((t) => t.videoUrl.startsWith(`${env.media}/books/el-pollito-pito/video/glossary/`))).toBe(true);
    const row = env.rows.get('el-pollito-pito')!;
    expect([row[1], row[2], row[8]]).toEqual([book.title, 'book', 'online']);
  });

  it('connectivity turns offline when the service does', async () => {
    const { connectivityStore, CONNECTION_STATUS_LABELS } = await import('./connectivity');
    await connectivityStore.getState().check();
    expect(connectivityStore.getState().online).toBe(true);
    await service.control({ offline: true });
    await connectivityStore.getState().check();
    expect(connectivityStore.getState().online).toBe(false);
    expect(CONNECTION_STATUS_LABELS.offline).toBe('Sin conexión');
    await service.control({ offline: false });
    await connectivityStore.getState().check();
    expect(connectivityStore.getState().online).toBe(true);
  });
});
