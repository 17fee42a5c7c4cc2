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
 * Every `results` element of the page chain that starts at url. The chain
 * ends at a `next` seen before (a server loop) or one outside the content
 * API, which the relay would fetch from anywhere.
 */
export async function fetchAllPages<T = unknown>(url: string): Promise<T[]> {
  const results: T[] = [];
  const seen = new Set<string>();
  let address: unknown = url;
  while (typeof address === 'string' && address !== '' && !seen.has(address)) {
    if (seen.size > 0 && !address.startsWith(`${API_BASE_URL}/`)) break;
    seen.add(address);
    const page = await fetchJson<PagedList<T> | null>(address);
    if (page === null) throw new TypeError(`página vacía en ${address}`);
    if (typeof page !== 'object' || Array.isArray(page)) break;
    for (const item of page.results ?? []) results.push(item);
    address = page.next;
  }
  return results;
}
