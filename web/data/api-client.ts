// Requests to the content API. The interface opens no connection itself:
// every request goes through the host's relay commands.
import { API_BASE_URL, MEDIA_BASE_URL } from './build-config';
import { invoke } from './host';

export { API_BASE_URL, MEDIA_BASE_URL };

/** An account call answered with a status outside 200..299. */
export class ApiError extends Error {
  readonly status: number;
  readonly body: string;

  constructor(status: number, message: string, body = '') {
    super(message);
    this.name = 'ApiError';
    this.status = status;
    this.body = body;
  }
}

/** One page of a list read. */
export interface PagedList<T = unknown> {
  results?: T[];
  next?: string | null;
}

/**
 * A slug as one path segment of an API address. "." and ".." would be read
 * as directory steps even when encoded, so they are refused.
 */
export function pathSegment(slug: string): string {
  if (slug === '' || slug === '.' || slug === '..') throw new Error(`Identificador no válido: "${slug}"`);
  return encodeURIComponent(slug);
}

/** API_BASE_URL + "/api/" + kind path + "/" + the slug + "/" + rest. */
export function itemUrl(collection: 'books' | 'fasciculos', slug: string, rest = ''): string {
  return `${API_BASE_URL}/api/${collection}/${pathSegment(slug)}/${rest}`;
}

export async function apiRequest<T = unknown>(
  method: string,
  url: string,
  body?: unknown,
  bearer?: string,
): Promise<T | null> {
  const [status, text] = await invoke<[number, string]>('http_json', {
    method,
    url,
    body: body === undefined ? null : JSON.stringify(body),
    bearer: bearer ?? null,
  });
  if (status < 200 || status >= 300) {
    let message = `HTTP ${status}`;
    try {
      const parsed: unknown = JSON.parse(text);
      const detail = (parsed as { detail?: unknown } | null)?.detail;
      if (typeof detail === 'string') message = detail;
    } catch {
      // Not JSON: the status alone says what happened.
    }
    throw new ApiError(status, message, text);
  }
  return text === '' ? null : (JSON.parse(text) as T);
}

export async function fetchJson<T = unknown>(url: string): Promise<T> {
  const text = await invoke<string>('fetch_url', { url });
  return JSON.parse(text) as T;
}

/**
 * The address of the next page, when it is on the content API's own server:
 * the same origin, a relative address, or the plain-http twin of an https
 * base (read over https, never downgraded). Anything else throws: the list
 * would otherwise be kept as if it were whole.
 */
function nextPageAddress(next: string, current: string): string {
  const base = new URL(API_BASE_URL);
  let target: URL;
  try {
    target = new URL(next, current);
  } catch {
    throw new Error(`La lista del servidor no se pudo leer entera: dirección de página no válida "${next}".`);
  }
  if (target.origin === base.origin) return target.href;
  const plainTwin =
    base.protocol === 'https:' && target.protocol === 'http:' && target.hostname === base.hostname && target.port === '';
  if (plainTwin && target.username === '' && target.password === '') {
    return `${base.origin}${target.pathname}${target.search}`;
  }
  throw new Error(`La lista del servidor no se pudo leer entera: la página siguiente está en otro servidor (${target.origin}).`);
}

/**
 * How much of a page chain is read: a server that keeps giving `next` links,
 * or pages of thousands of entries, must not keep the page busy or grow it
 * without end. Past either bound the read fails, as a list is never kept
 * with part of it missing.
 */
export interface ListBounds {
  maxPages: number;
  maxItems: number;
}

export const DEFAULT_LIST_BOUNDS: ListBounds = { maxPages: 50, maxItems: 1_000 };

export class ListTooLongError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ListTooLongError';
  }
}

/** Fails when a list read so far holds more entries than the bound allows. */
export function checkListLength(length: number, bounds: ListBounds, address: string): void {
  if (length > bounds.maxItems) {
    throw new ListTooLongError(`La lista del servidor es demasiado larga (más de ${bounds.maxItems} elementos): ${address}`);
  }
}

/**
 * Every `results` element of the page chain that starts at url. The chain
 * ends at a `next` seen before (a server loop); a `next` on another server
 * fails the read, since the relay would fetch it from anywhere.
 */
export async function fetchAllPages<T = unknown>(url: string, bounds: ListBounds = DEFAULT_LIST_BOUNDS): Promise<T[]> {
  const results: T[] = [];
  const seen = new Set<string>();
  let address: unknown = url;
  while (typeof address === 'string' && address !== '' && !seen.has(address)) {
    if (seen.size >= bounds.maxPages) {
      throw new ListTooLongError(`La lista del servidor tiene demasiadas páginas (más de ${bounds.maxPages}): ${url}`);
    }
    seen.add(address);
    const page = await fetchJson<PagedList<T> | null>(address);
    if (page === null) throw new TypeError(`página vacía en ${address}`);
    if (typeof page !== 'object' || Array.isArray(page)) break;
    const items: unknown = page.results ?? [];
    if (!Array.isArray(items)) throw new TypeError(`"results" no es una lista en ${address}`);
    checkListLength(results.length + items.length, bounds, url);
    for (const item of items as T[]) results.push(item);
    const next: unknown = page.next;
    address = typeof next === 'string' && next !== '' ? nextPageAddress(next, address) : null;
  }
  return results;
}
