import { act, render, renderHook, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('./build-config', () => ({
  API_BASE_URL: 'https://api.test',
  MEDIA_BASE_URL: 'https://media.test/aulavera',
  OPEN_FASCICULOS: ['lengua-espanola', 'matematicas'],
}));
vi.mock('./host', () => ({ invoke: vi.fn() }));
vi.mock('./database', () => ({ getSetting: vi.fn(), setSetting: vi.fn() }));

import { getSetting, setSetting } from './database';
import { invoke } from './host';

const invokeMock = vi.mocked(invoke);
const getSettingMock = vi.mocked(getSetting);
const setSettingMock = vi.mocked(setSetting);

const API = 'https://api.test';
const BOOKS = `${API}/api/books/?limit=50`;
const PLAIN_BOOKS = `${API}/api/books/`;
const FASCICULOS = `${API}/api/fasciculos/?limit=50`;

const book = { slug: 'la-yuca', title: 'La Yuca', author: 'Ana', total_pages: 16, cover_image: 'https://m/y.webp' };
const booklet = { slug: 'lengua-espanola', title: 'Lengua', grade: 1, total_activities: 117, cover_image: 'https://m/l.webp' };

// The content API as a table of addresses; missing ones fail like the relay.
function serve(pages: Record<string, unknown>) {
  invokeMock.mockImplementation(async (_cmd, args) => {
    const url = (args as { url: string }).url;
    if (!(url in pages)) throw 'Could not connect to server';
    return JSON.stringify(pages[url]);
  });
}

// The catalogue keeps its memo for the page's life: each test gets a fresh module.
async function freshCatalog() {
  vi.resetModules();
  return import('./catalog');
}

let settings: Record<string, string>;
beforeEach(() => {
  invokeMock.mockReset();
  settings = {};
  getSettingMock.mockReset().mockImplementation(async (key) => settings[key] ?? null);
  setSettingMock.mockReset().mockImplementation(async (key, value) => {
    settings[key] = value;
  });
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

describe('buildCatalog', () => {
  it.each([
    {
      name: 'a full book',
      books: [book],
      expected: [{ slug: 'la-yuca', title: 'La Yuca', kind: 'book', sizeEstimate: '', author: 'Ana', totalUnits: 16, coverUrl: 'https://m/y.webp' }],
    },
    {
      name: 'a book with empty author, 0 pages and no cover',
      books: [{ slug: 'b', title: 'B', author: '', total_pages: 0, cover_image: null }],
      expected: [{ slug: 'b', title: 'B', kind: 'book', sizeEstimate: '' }],
    },
    { name: 'an unpublished book', books: [{ ...book, is_published: false }], expected: [] },
    { name: 'a book read elsewhere', books: [{ ...book, metadata: { readingUrl: 'https://x' } }], expected: [] },
    { name: 'an empty readingUrl keeps the book', books: [{ ...book, metadata: { readingUrl: '' } }], expected: [expect.objectContaining({ slug: 'la-yuca' })] },
    {
      name: 'the available booklet',
      fasciculos: [booklet],
      expected: [
        {
          slug: 'lengua-espanola',
          title: 'Lengua',
          kind: 'fasciculo',
          sizeEstimate: '',
          author: 'CLUM · 1º grado',
          totalUnits: 117,
          coverUrl: 'https://m/l.webp',
          comingSoon: false,
        },
      ],
    },
    {
      name: 'another booklet the build opens',
      fasciculos: [{ slug: 'matematicas', title: 'M', grade: 2 }],
      expected: [expect.objectContaining({ slug: 'matematicas', comingSoon: false })],
    },
    {
      name: 'another booklet is coming soon, grade 3',
      fasciculos: [{ slug: 'lengua-espanola-3', title: 'L3', grade: 3 }],
      expected: [{ slug: 'lengua-espanola-3', title: 'L3', kind: 'fasciculo', sizeEstimate: '', author: 'CLUM · 3º grado', comingSoon: true }],
    },
    {
      name: 'a booklet with grade 0',
      fasciculos: [{ slug: 'x', title: 'X', grade: 0 }],
      expected: [expect.objectContaining({ author: 'CLUM' })],
    },
    {
      name: 'books come before booklets',
      books: [book],
      fasciculos: [booklet],
      expected: [expect.objectContaining({ kind: 'book' }), expect.objectContaining({ kind: 'fasciculo' })],
    },
  ])('$name', async ({ books = [], fasciculos = [], expected }) => {
    const { buildCatalog } = await freshCatalog();
    expect(buildCatalog(books as never, fasciculos as never)).toEqual(expected);
  });

  it('keeps entries of hostile values as far as they can be shown, with their texts cut short', async () => {
    const { buildCatalog } = await freshCatalog();
    const odd = { toString: 1 };
    const list = buildCatalog(
      [
        { slug: 'a', title: 'x'.repeat(100_000), author: odd, total_pages: 1e12, cover_image: `https://m/${'c'.repeat(5_000)}` },
        { slug: 'b', title: odd, author: 'Ana', total_pages: '7', cover_image: odd },
        { slug: odd, title: 'sin slug' },
        { slug: 's'.repeat(10_000), title: 'slug enorme' },
        null,
        'texto',
      ] as never,
      [{ slug: 'lengua-espanola', title: 'L', grade: odd, total_activities: -3 }, { title: 'sin slug' }] as never,
    );
    expect(list).toHaveLength(3);
    expect(list[0]).toEqual({ slug: 'a', title: `${'x'.repeat(299)}…`, kind: 'book', sizeEstimate: '' });
    expect(list[1]).toEqual({ slug: 'b', title: 'b', kind: 'book', sizeEstimate: '', author: 'Ana' });
    expect(list[2]).toEqual({ slug: 'lengua-espanola', title: 'L', kind: 'fasciculo', sizeEstimate: '', author: 'CLUM', comingSoon: false });
  });
});

describe('fetchCatalog', () => {
  it('builds the list from the API and stores it', async () => {
    serve({ [BOOKS]: { results: [book], next: null }, [FASCICULOS]: { results: [booklet], next: null } });
    const { fetchCatalog } = await freshCatalog();
    const list = await fetchCatalog();
    expect(list.map((i) => i.slug)).toEqual(['la-yuca', 'lengua-espanola']);
    expect(JSON.parse(settings.catalog_json)).toEqual(list);
  });

  it('reads the plain book list when the paged one fails', async () => {
    serve({ [PLAIN_BOOKS]: [book], [FASCICULOS]: { results: [booklet] } });
    const { fetchCatalog } = await freshCatalog();
    expect((await fetchCatalog()).map((i) => i.slug)).toEqual(['la-yuca', 'lengua-espanola']);
  });

  it('a plain answer that is not a list fails the attempt: the booklets alone are not stored', async () => {
    const cached = JSON.stringify([{ slug: 'c', title: 'C', kind: 'book', sizeEstimate: '' }]);
    settings.catalog_json = cached;
    serve({ [PLAIN_BOOKS]: { results: [book] }, [FASCICULOS]: { results: [booklet] } });
    const { fetchCatalog } = await freshCatalog();
    expect((await fetchCatalog()).map((i) => i.slug)).toEqual(['c']);
    expect(settings.catalog_json).toBe(cached);
  });

  it('books paged onto another server fail the attempt instead of storing a list without them', async () => {
    serve({
      [BOOKS]: { results: [book], next: 'https://elsewhere.test/api/books/?offset=50' },
      [PLAIN_BOOKS]: { results: [book], next: 'https://elsewhere.test/api/books/?offset=50' },
      [FASCICULOS]: { results: [booklet] },
    });
    const { fetchCatalog, FALLBACK_CATALOG } = await freshCatalog();
    expect(await fetchCatalog()).toEqual(FALLBACK_CATALOG);
    expect(settings.catalog_json).toBeUndefined();
  });

  it('a list of more entries than a library holds is not kept: the stored one stays', async () => {
    const cached = JSON.stringify([{ slug: 'c', title: 'C', kind: 'book', sizeEstimate: '' }]);
    settings.catalog_json = cached;
    const many = Array.from({ length: 10_000 }, (_, i) => ({ ...book, slug: `libro-${i}` }));
    serve({ [BOOKS]: { results: many, next: null }, [PLAIN_BOOKS]: many, [FASCICULOS]: { results: [booklet] } });
    const { fetchCatalog } = await freshCatalog();
    expect((await fetchCatalog()).map((i) => i.slug)).toEqual(['c']);
    expect(settings.catalog_json).toBe(cached);
  });

  it.each([
    { name: 'no network, no cache', pages: {}, cache: undefined, expected: 'fallback' },
    { name: 'no network, empty cache', pages: {}, cache: '', expected: 'fallback' },
    { name: 'no network, broken cache', pages: {}, cache: '{not json', expected: 'fallback' },
    { name: 'no network, a cache that is an object', pages: {}, cache: '{"slug":"c"}', expected: 'fallback' },
    { name: 'no network, a cache that is a number', pages: {}, cache: '42', expected: 'fallback' },
    { name: 'no network, a cache of non-records', pages: {}, cache: '[null, 1, "x", {"title":"no slug"}]', expected: 'fallback' },
    { name: 'no network, a stored list', pages: {}, cache: JSON.stringify([{ slug: 'c', comingSoon: true }]), expected: 'cache' },
    {
      name: 'only unpublished items',
      pages: { [BOOKS]: { results: [{ ...book, is_published: false }] }, [FASCICULOS]: { results: [] } },
      cache: JSON.stringify([{ slug: 'c', comingSoon: true }]),
      expected: 'cache',
    },
    {
      name: 'booklets fail, books answer',
      pages: { [BOOKS]: { results: [book] } },
      cache: undefined,
      expected: 'fallback',
    },
  ])('$name -> $expected', async ({ pages, cache, expected }) => {
    serve(pages);
    if (cache !== undefined) settings.catalog_json = cache;
    const { fetchCatalog, FALLBACK_CATALOG } = await freshCatalog();
    const list = await fetchCatalog();
    expect(list).toEqual(expected === 'cache' ? JSON.parse(cache!) : FALLBACK_CATALOG);
    // The stored copy is never overwritten by a failed attempt.
    expect(settings.catalog_json).toBe(cache);
    expect(console.warn).toHaveBeenCalledWith('[catalog] API unavailable, using cache/fallback', expect.anything());
  });

  it('drops the entries of a stored list that the library cannot show', async () => {
    settings.catalog_json = JSON.stringify([null, { slug: 'c', title: 'C' }, 7, { slug: '' }]);
    const { fetchCatalog } = await freshCatalog();
    expect(await fetchCatalog()).toEqual([{ slug: 'c', title: 'C' }]);
  });

  it('falls back to the cache when the cache write fails', async () => {
    serve({ [BOOKS]: { results: [book] }, [FASCICULOS]: { results: [] } });
    setSettingMock.mockRejectedValue(new Error('read-only'));
    const { fetchCatalog, FALLBACK_CATALOG } = await freshCatalog();
    expect(await fetchCatalog()).toEqual(FALLBACK_CATALOG);
  });

  it('gives the three built-in items in order', async () => {
    const { FALLBACK_CATALOG } = await freshCatalog();
    expect(FALLBACK_CATALOG.map((i) => [i.slug, i.kind, i.totalUnits, i.coverUrl, i.comingSoon])).toEqual([
      ['la-yuca', 'book', 16, 'https://media.test/aulavera/portal/covers/yuca.webp', undefined],
      ['el-pollito-pito', 'book', 24, 'https://media.test/aulavera/portal/covers/pollito.webp', undefined],
      ['lengua-espanola', 'fasciculo', 117, 'https://media.test/aulavera/portal/covers/portada_fasciculo_lengua_grado1.webp', undefined],
    ]);
  });
});

describe('useCatalog', () => {
  it('after only the fallback, the next mount tries the API again', async () => {
    serve({});
    const { useCatalog, FALLBACK_CATALOG } = await freshCatalog();
    const first = renderHook(() => useCatalog());
    expect(first.result.current).toEqual(FALLBACK_CATALOG);
    await waitFor(() => expect(getSettingMock).toHaveBeenCalledTimes(1));
    first.unmount();
    const calls = invokeMock.mock.calls.length;
    renderHook(() => useCatalog());
    await waitFor(() => expect(invokeMock.mock.calls.length).toBeGreaterThan(calls));
  });

  it('a cached list is memoised: later mounts show it at once and ask nothing', async () => {
    serve({});
    settings.catalog_json = JSON.stringify([{ slug: 'cached', title: 'C', kind: 'book', sizeEstimate: '' }]);
    const { useCatalog } = await freshCatalog();
    const first = renderHook(() => useCatalog());
    await waitFor(() => expect(first.result.current.map((i) => i.slug)).toEqual(['cached']));
    first.unmount();
    const calls = invokeMock.mock.calls.length;
    const second = renderHook(() => useCatalog());
    expect(second.result.current.map((i) => i.slug)).toEqual(['cached']);
    await act(async () => {});
    expect(invokeMock.mock.calls.length).toBe(calls);
  });

  it('shows the stored list while a slow API is still answering, then the API list', async () => {
    settings.catalog_json = JSON.stringify([{ slug: 'cached', title: 'C', kind: 'book', sizeEstimate: '' }]);
    let answer: () => void = () => {};
    const slow = new Promise<void>((resolve) => (answer = resolve));
    invokeMock.mockImplementation(async (_cmd, args) => {
      await slow;
      const url = (args as { url: string }).url;
      return JSON.stringify(url === BOOKS ? { results: [book] } : { results: [booklet] });
    });
    const { useCatalog } = await freshCatalog();
    const view = renderHook(() => useCatalog());
    await waitFor(() => expect(view.result.current.map((i) => i.slug)).toEqual(['cached']));
    answer();
    await waitFor(() => expect(view.result.current.map((i) => i.slug)).toEqual(['la-yuca', 'lengua-espanola']));
    // The cache was read once, for both uses.
    expect(getSettingMock).toHaveBeenCalledTimes(1);
  });

  it('a view that unmounted early is not updated, but the memo is', async () => {
    serve({ [BOOKS]: { results: [book] }, [FASCICULOS]: { results: [booklet] } });
    const { useCatalog } = await freshCatalog();
    function Shelf() {
      return <span>{useCatalog().map((i) => i.slug).join(',')}</span>;
    }
    const view = render(<Shelf />);
    view.unmount();
    await waitFor(() => expect(settings.catalog_json).toBeDefined());
    // Let the load that wrote the cache finish and set the memo.
    await new Promise((resolve) => setTimeout(resolve, 0));
    const again = render(<Shelf />);
    expect(again.container.textContent).toBe('la-yuca,lengua-espanola');
  });
});

describe('colours and covers', () => {
  it.each([
    ['la-yuca', '#A13A22'],
    ['lengua-espanola', '#9A6426'],
    ['desconocido', '#01346E'],
    ['constructor', '#01346E'],
  ])('%s -> %s', async (slug, colour) => {
    const { accentColorFor } = await freshCatalog();
    expect(accentColorFor(slug)).toBe(colour);
  });

  it('has the two cover aspects', async () => {
    const { BOOK_COVER_ASPECT, FASCICULO_COVER_ASPECT } = await freshCatalog();
    expect(BOOK_COVER_ASPECT).toBe(1);
    expect(FASCICULO_COVER_ASPECT).toBeCloseTo(0.783, 3);
  });
});
