// @vitest-environment node
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeDatabase, sqliteLike, type Values } from './fake-database';

const db = vi.hoisted(() => ({ current: null as unknown, fail: null as unknown }));
vi.mock('./database', () => ({
  getDatabase: vi.fn(async () => {
    if (db.fail) throw db.fail;
    return db.current;
  }),
}));
vi.mock('./host', () => ({
  convertFileSrc: (path: string, protocol = 'asset') => `${protocol}://localhost/${encodeURIComponent(path)}`,
}));

import {
  ASSET_MAP_SQL,
  LOOKUP_BY_PATH_SQL,
  LOOKUP_EXACT_SQL,
  escapeLikePattern,
  loadAssetMap,
  resolveAssetUrl,
  resolveStreamUrl,
  urlPath,
} from './media-lookup';

type Row = { remote_url: string; local_path: string };

// Answers the three lookup statements from an in-memory `assets` table.
function useAssets(rows: Row[]) {
  const fake = createFakeDatabase((query: string, values: Values) => {
    if (query === LOOKUP_EXACT_SQL) return rows.filter((r) => r.remote_url === values[0] || r.remote_url === values[1]);
    if (query === LOOKUP_BY_PATH_SQL) {
      expect(query).toContain("ESCAPE '\\'");
      return rows.filter((r) => sqliteLike(`%${values[0]}`, r.remote_url, '\\'));
    }
    if (query === ASSET_MAP_SQL) return rows;
    throw new Error(`unexpected statement ${query}`);
  });
  db.current = fake.handle;
  return fake;
}

const MEDIA = 'https://media.example.org/aulavera';
const stored: Row[] = [
  { remote_url: `${MEDIA}/books/la-yuca/p1.webp`, local_path: '/data/book/la-yuca/aulavera/books/la-yuca/p1.webp' },
  { remote_url: `${MEDIA}/books/la-yuca/img/sub/p2.webp`, local_path: '/data/book/la-yuca/p2.webp' },
  { remote_url: `${MEDIA}/f/ni%C3%B1o_1.mp3`, local_path: '/data/fasciculo/x/nino_1.mp3' },
  // Stored as the document wrote it: a raw space and a raw "ñ".
  { remote_url: `${MEDIA}/f/mi foto ñ.webp`, local_path: '/data/fasciculo/x/mi foto ñ.webp' },
  { remote_url: `${MEDIA}/f/pagina-10.mp3`, local_path: '/data/fasciculo/x/pagina-10.mp3' },
  { remote_url: `${MEDIA}/f/Foto.png`, local_path: '/data/fasciculo/x/Foto.png' },
];
const asset = (path: string) => `asset://localhost/${encodeURIComponent(path)}`;

beforeEach(() => {
  db.fail = null;
});

// What a lookup of one address gives, and how many statements it takes.
const cases: Array<{ name: string; address: string; expected: string; statements: number }> = [
  { name: 'exact address', address: `${MEDIA}/books/la-yuca/p1.webp`, expected: asset(stored[0].local_path), statements: 1 },
  {
    name: 'address with a query',
    address: `${MEDIA}/books/la-yuca/p1.webp?v=3`,
    expected: asset(stored[0].local_path),
    statements: 1,
  },
  {
    name: 'other host, same path',
    address: 'https://cdn.example.net/aulavera/books/la-yuca/p1.webp',
    expected: asset(stored[0].local_path),
    statements: 2,
  },
  {
    name: 'shorter path contained in a stored address',
    address: 'https://cdn.example.net/sub/p2.webp',
    expected: asset(stored[1].local_path),
    statements: 2,
  },
  { name: 'relative address', address: '/audio/actividades/shared/feedback/muy-bien.mp3', expected: '/audio/actividades/shared/feedback/muy-bien.mp3', statements: 1 },
  { name: 'empty text', address: '', expected: '', statements: 1 },
  { name: 'unknown file', address: `${MEDIA}/books/otro/p9.webp`, expected: `${MEDIA}/books/otro/p9.webp`, statements: 2 },
  {
    name: 'path with % and _ matches itself',
    address: 'https://cdn.example.net/aulavera/f/ni%C3%B1o_1.mp3',
    expected: asset(stored[2].local_path),
    statements: 2,
  },
  // Unescaped, "_" and "%" would be wildcards and pick the stored file.
  {
    name: '"_" is not a wildcard',
    address: 'https://cdn.example.net/aulavera/f/ni%C3%B1oX1.mp3',
    expected: 'https://cdn.example.net/aulavera/f/ni%C3%B1oX1.mp3',
    statements: 2,
  },
  {
    name: '"%" is not a wildcard',
    address: 'https://cdn.example.net/aulavera/f/ni%_1.mp3',
    expected: 'https://cdn.example.net/aulavera/f/ni%_1.mp3',
    statements: 2,
  },
  // Whole segments only, letter case included, and a folder is not a file in it.
  ...['/f/pagina-1', '/f/pagina-1.mp3', '/f/foto.png', '/f/FOTO.PNG', '/f', '/f/', '/aulavera/f', 'o.png', '/oto.png'].map((path) => ({
    name: `no file for ${path}`,
    address: `https://cdn.example.net${path.startsWith('/') ? '' : '/'}${path}`,
    expected: `https://cdn.example.net${path.startsWith('/') ? '' : '/'}${path}`,
    statements: 2,
  })),
  { name: 'the same case of a name finds it', address: 'https://cdn.example.net/f/Foto.png', expected: asset('/data/fasciculo/x/Foto.png'), statements: 2 },
  { name: 'a bare host names no file', address: 'https://cdn.example.net/', expected: 'https://cdn.example.net/', statements: 1 },
  {
    name: 'other host, a path with raw characters as written',
    address: 'https://cdn.example.net/aulavera/f/mi foto ñ.webp',
    expected: asset(stored[3].local_path),
    statements: 2,
  },
];

describe('resolveAssetUrl', () => {
  it.each(cases)('$name', async ({ address, expected, statements }) => {
    const fake = useAssets(stored);
    await expect(resolveAssetUrl(address)).resolves.toBe(expected);
    expect(fake.log).toHaveLength(statements);
    expect(fake.log[0]).toEqual({ op: 'select', query: LOOKUP_EXACT_SQL, values: [address.split('?')[0], address] });
  });

  it('gives the stream form for videos', async () => {
    useAssets(stored);
    await expect(resolveStreamUrl(`${MEDIA}/books/la-yuca/p1.webp`)).resolves.toBe(
      `stream://localhost/${encodeURIComponent(stored[0].local_path)}`,
    );
  });

  it('fails when the database cannot be opened', async () => {
    db.fail = new Error('no database');
    await expect(resolveAssetUrl(`${MEDIA}/x.png`)).rejects.toThrow('no database');
  });
});

describe('escapeLikePattern', () => {
  it.each([
    ['/a/b.png', '/a/b.png'],
    ['/a_b/c%20d.png', '/a\\_b/c\\%20d.png'],
    ['/a\\b', '/a\\\\b'],
  ])('%s', (input, output) => {
    expect(escapeLikePattern(input)).toBe(output);
    expect(sqliteLike(`%${output}`, `https://h${input}`, '\\')).toBe(true);
  });
});

describe('urlPath', () => {
  it.each([
    ['https://h.org/a/b%20c.png?x=1', '/a/b%20c.png'],
    ['https://h.org/a/b c ñ.png#t=1', '/a/b c ñ.png'],
    ['https://h.org:8443/a/%C3%B1', '/a/%C3%B1'],
    ['https://h.org', ''],
    ['https://h.org?x=1', ''],
    ['data:image/png;base64,AAAA', ''],
    ['http://', ''],
    ['/relative/file.mp3', ''],
    ['not a url', ''],
  ])('%s', (address, path) => expect(urlPath(address)).toBe(path));
});

describe('loadAssetMap', () => {
  const rows: Row[] = [
    { remote_url: `${MEDIA}/a/one.webp`, local_path: '/d/one.webp' },
    { remote_url: `${MEDIA}/a/two.mp3?sig=1`, local_path: '/d/two.mp3' },
    { remote_url: 'https://other.example.org/aulavera/a/one.webp', local_path: '/d/one-later.webp' },
    { remote_url: `${MEDIA}/sub/deep/three.png`, local_path: '/d/three.png' },
    { remote_url: `${MEDIA}/a/mi foto.webp`, local_path: '/d/mi foto.webp' },
  ];

  it.each([
    { name: 'exact address', address: `${MEDIA}/a/two.mp3?sig=1`, expected: asset('/d/two.mp3') },
    { name: 'address with a query', address: `${MEDIA}/a/one.webp?v=9`, expected: asset('/d/one.webp') },
    { name: 'stored address with a query, asked without', address: `${MEDIA}/a/two.mp3`, expected: asset('/d/two.mp3') },
    { name: 'other host, same path: last row wins', address: 'https://x.org/aulavera/a/one.webp', expected: asset('/d/one-later.webp') },
    { name: 'a shorter path is not enough', address: 'https://x.org/deep/three.png', expected: 'https://x.org/deep/three.png' },
    { name: 'relative address', address: '/images/pin.png', expected: '/images/pin.png' },
    { name: 'other host, a raw space as written', address: 'https://x.org/aulavera/a/mi foto.webp', expected: asset('/d/mi foto.webp') },
  ])('$name', async ({ address, expected }) => {
    const fake = useAssets(rows);
    const map = await loadAssetMap();
    expect(map.size).toBe(5);
    expect(map.resolve(address)).toBe(expected);
    expect(fake.log).toHaveLength(1);
  });

  it.each(cases)('lookup from memory answers as resolveAssetUrl: $name', async ({ address, expected }) => {
    const fake = useAssets(stored);
    const map = await loadAssetMap();
    expect(map.lookup(address)).toBe(expected);
    expect(fake.log).toHaveLength(1);
  });

  it('lookup by path takes the first stored row that ends with it, as the path query does', async () => {
    useAssets([
      { remote_url: 'https://a.example/x/clip.mp3', local_path: '/d/first.mp3' },
      { remote_url: 'https://b.example/y/clip.mp3', local_path: '/d/second.mp3' },
    ]);
    const map = await loadAssetMap();
    expect(map.lookup('https://c.example/clip.mp3')).toBe(asset('/d/first.mp3'));
    expect(map.lookup('https://c.example/y/clip.mp3')).toBe(asset('/d/second.mp3'));
  });

  it('is empty without rows', async () => {
    useAssets([]);
    const map = await loadAssetMap();
    expect(map.size).toBe(0);
    expect(map.resolve(`${MEDIA}/a/one.webp`)).toBe(`${MEDIA}/a/one.webp`);
  });
});
