// @vitest-environment node
import { beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('./build-config', () => ({ API_BASE_URL: 'https://api.test', MEDIA_BASE_URL: 'https://media.test/aulavera' }));
vi.mock('./host', () => ({ invoke: vi.fn() }));

import { ApiError, ListTooLongError, apiRequest, fetchAllPages, fetchJson, itemUrl, pathSegment } from './api-client';
import { invoke } from './host';

const invokeMock = vi.mocked(invoke);
const API = 'https://api.test';

beforeEach(() => {
  invokeMock.mockReset();
});

describe('apiRequest', () => {
  it.each([
    { status: 200, text: '', result: null },
    { status: 200, text: '{"ok":true}', result: { ok: true } },
    { status: 299, text: '[1]', result: [1] },
  ])('status $status with body "$text" resolves', async ({ status, text, result }) => {
    invokeMock.mockResolvedValue([status, text]);
    await expect(apiRequest('GET', `${API}/api/auth/profile/`)).resolves.toEqual(result);
  });

  it.each([
    { status: 199, text: '', message: 'HTTP 199' },
    { status: 300, text: '', message: 'HTTP 300' },
    { status: 400, text: '{"detail":"Credenciales inválidas"}', message: 'Credenciales inválidas' },
    { status: 401, text: '{"detail":{"code":"x"}}', message: 'HTTP 401' },
    { status: 400, text: '{"email":["ya existe"]}', message: 'HTTP 400' },
    { status: 502, text: '<html>bad gateway</html>', message: 'HTTP 502' },
    { status: 500, text: 'null', message: 'HTTP 500' },
  ])('status $status with body $text throws "$message"', async ({ status, text, message }) => {
    invokeMock.mockResolvedValue([status, text]);
    const error = await apiRequest('POST', `${API}/api/auth/token/`, {}).catch((e: unknown) => e);
    expect(error).toBeInstanceOf(ApiError);
    expect(error).toMatchObject({ name: 'ApiError', status, message, body: text });
  });

  it.each([
    { body: undefined, bearer: undefined, sent: { body: null, bearer: null } },
    { body: {}, bearer: 'tok', sent: { body: '{}', bearer: 'tok' } },
    { body: { a: 'ñ' }, bearer: undefined, sent: { body: '{"a":"ñ"}', bearer: null } },
  ])('sends body $sent.body and bearer $sent.bearer', async ({ body, bearer, sent }) => {
    invokeMock.mockResolvedValue([204, '']);
    await apiRequest('POST', `${API}/api/auth/logout/`, body, bearer);
    expect(invokeMock).toHaveBeenCalledWith('http_json', { method: 'POST', url: `${API}/api/auth/logout/`, ...sent });
  });

  it('passes a relay failure on as its text', async () => {
    invokeMock.mockRejectedValue('network error: timeout');
    await expect(apiRequest('GET', `${API}/api/auth/profile/`)).rejects.toBe('network error: timeout');
  });
});

describe('fetchJson', () => {
  it('parses the body of fetch_url', async () => {
    invokeMock.mockResolvedValue('{"slug":"la-yuca"}');
    await expect(fetchJson(`${API}/api/books/la-yuca/`)).resolves.toEqual({ slug: 'la-yuca' });
    expect(invokeMock).toHaveBeenCalledWith('fetch_url', { url: `${API}/api/books/la-yuca/` });
  });

  it('fails on a body that is not JSON', async () => {
    invokeMock.mockResolvedValue('<html>');
    await expect(fetchJson(`${API}/x/`)).rejects.toThrow(SyntaxError);
  });
});

describe('fetchAllPages', () => {
  // Pages by address; an address not listed fails like the relay would.
  function serve(pages: Record<string, unknown>) {
    invokeMock.mockImplementation(async (_cmd, args) => {
      const url = (args as { url: string }).url;
      if (!(url in pages)) throw `404 Not Found: ${url}`;
      return JSON.stringify(pages[url]);
    });
  }
  const first = `${API}/api/books/?limit=2`;
  const second = `${API}/api/books/?limit=2&offset=2`;
  const third = `${API}/api/books/?limit=2&offset=4`;

  it.each([
    {
      name: 'three pages concatenated in order',
      pages: {
        [first]: { results: [1, 2], next: second },
        [second]: { results: [3, 4], next: third },
        [third]: { results: [5], next: null },
      },
      expected: [1, 2, 3, 4, 5],
      reads: 3,
    },
    { name: 'no results and next null', pages: { [first]: { next: null } }, expected: [], reads: 1 },
    { name: 'next missing', pages: { [first]: { results: [1] } }, expected: [1], reads: 1 },
    { name: 'next empty text', pages: { [first]: { results: [1], next: '' } }, expected: [1], reads: 1 },
    { name: 'a page that is an array', pages: { [first]: [1, 2] }, expected: [], reads: 1 },
    { name: 'a page that is a number', pages: { [first]: 5 }, expected: [], reads: 1 },
    {
      name: 'a loop stops at the repeated address',
      pages: {
        [first]: { results: [1], next: second },
        [second]: { results: [2], next: first },
      },
      expected: [1, 2],
      reads: 2,
    },
    {
      name: 'a page naming itself stops',
      pages: { [first]: { results: [1], next: first } },
      expected: [1],
      reads: 1,
    },
    {
      name: 'a relative next stays on the same server',
      pages: { [first]: { results: [1], next: '/api/books/?limit=2&offset=2' }, [second]: { results: [2], next: null } },
      expected: [1, 2],
      reads: 2,
    },
    {
      name: 'the plain-http twin of the API is read over https',
      pages: { [first]: { results: [1], next: 'http://api.test/api/books/?limit=2&offset=2' }, [second]: { results: [2] } },
      expected: [1, 2],
      reads: 2,
    },
  ])('$name', async ({ pages, expected, reads }) => {
    serve(pages);
    await expect(fetchAllPages(first)).resolves.toEqual(expected);
    expect(invokeMock).toHaveBeenCalledTimes(reads);
  });

  it.each([
    ['another host', 'https://elsewhere.test/api/books/?page=2'],
    ['a host that merely starts like the API', 'https://api.test.evil.example/api/books/'],
    ['the API host under another port', 'https://api.test:8443/api/books/?offset=2'],
    ['the plain-http twin under another port', 'http://api.test:8080/api/books/?offset=2'],
    ['an alias of the API host', 'https://API-alias.test/api/books/?offset=2'],
    ['another scheme', 'ftp://api.test/api/books/'],
    ['credentials in the address', 'http://user:pw@api.test/api/books/'],
  ])('a next on %s fails the read instead of keeping part of the list', async (_name, next) => {
    serve({ [first]: { results: [1], next } });
    await expect(fetchAllPages(first)).rejects.toThrow(/no se pudo leer entera/);
    expect(invokeMock).toHaveBeenCalledTimes(1);
  });

  it('an endless chain of distinct pages stops at the page bound with an error', async () => {
    invokeMock.mockImplementation(async (_cmd, args) => {
      const offset = Number(new URL((args as { url: string }).url).searchParams.get('offset') ?? 0);
      return JSON.stringify({ results: [offset], next: `${API}/api/books/?limit=1&offset=${offset + 1}` });
    });
    await expect(fetchAllPages(first, { maxPages: 5, maxItems: 100 })).rejects.toThrow(/demasiadas páginas \(más de 5\)/);
    expect(invokeMock).toHaveBeenCalledTimes(5);
    invokeMock.mockClear();
    await expect(fetchAllPages(first)).rejects.toThrow(ListTooLongError);
    expect(invokeMock).toHaveBeenCalledTimes(50);
  });

  it.each([
    { name: 'one page of too many', pages: { [first]: { results: [1, 2, 3, 4], next: null } }, reads: 1 },
    { name: 'pages that add up to too many', pages: { [first]: { results: [1, 2], next: second }, [second]: { results: [3, 4] } }, reads: 2 },
  ])('$name entries fail the read', async ({ pages, reads }) => {
    serve(pages);
    await expect(fetchAllPages(first, { maxPages: 10, maxItems: 3 })).rejects.toThrow(/demasiado larga \(más de 3 elementos\)/);
    expect(invokeMock).toHaveBeenCalledTimes(reads);
    serve(pages);
    await expect(fetchAllPages(first, { maxPages: 10, maxItems: 4 })).resolves.toEqual([1, 2, 3, 4]);
  });

  it('a "results" that is not a list fails the read', async () => {
    serve({ [first]: { results: { 0: 1 }, next: null } });
    await expect(fetchAllPages(first)).rejects.toThrow(/no es una lista/);
  });

  it('fails the whole read when a later page fails', async () => {
    serve({ [first]: { results: [1], next: second } });
    await expect(fetchAllPages(first)).rejects.toBe(`404 Not Found: ${second}`);
  });

  it('fails on a page that is JSON null', async () => {
    serve({ [first]: null });
    await expect(fetchAllPages(first)).rejects.toThrow(TypeError);
  });
});

describe('item addresses', () => {
  it.each([
    ['la-yuca', `${API}/api/books/la-yuca/`],
    ['a/b', `${API}/api/books/a%2Fb/`],
    ['niño ?x#y', `${API}/api/books/ni%C3%B1o%20%3Fx%23y/`],
  ])('%s', (slug, url) => expect(itemUrl('books', slug)).toBe(url));

  it('adds the rest after the slug', () => {
    expect(itemUrl('books', 'la-yuca', 'pages/?limit=100')).toBe(`${API}/api/books/la-yuca/pages/?limit=100`);
  });

  it.each(['', '.', '..'])('refuses the segment "%s"', (slug) => {
    expect(() => pathSegment(slug)).toThrow('Identificador no válido');
  });
});
