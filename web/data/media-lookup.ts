// Turns a remote media address into the address of its downloaded file,
// when the `assets` table records one.
import { getDatabase } from './database';
import { convertFileSrc } from './host';

export const LOOKUP_EXACT_SQL = 'SELECT local_path FROM assets WHERE remote_url = $1 OR remote_url = $2';
// The path is data: its "%" and "_" (common in percent-encoded paths) must
// not act as wildcards, or one item's address could resolve to another's file.
// LIKE only narrows the rows (it ignores ASCII case); the match itself is
// checked exactly in the page.
export const LOOKUP_BY_PATH_SQL =
  "SELECT remote_url, local_path FROM assets WHERE remote_url LIKE '%' || $1 ESCAPE '\\'";
export const ASSET_MAP_SQL = 'SELECT remote_url, local_path FROM assets';

export interface AssetMap {
  size: number;
  resolve(address: string): string;
  /** The answer `resolveAssetUrl` gives, from the rows read once. */
  lookup(address: string): string;
}

type LocalPathRow = { local_path: string };

/**
 * A stored address is found from a path that is its own path or its last
 * whole segments, letter case included: "/p1.mp3" finds ".../libro/p1.mp3",
 * but "/pagina-1" never finds ".../pagina-10.mp3", nor a folder a file in it.
 */
export function pathEndsStoredAddress(storedAddress: string, path: string): boolean {
  return urlPath(storedAddress).endsWith(path);
}
type AssetMapRow = { remote_url: string; local_path: string };

export function stripQuery(address: string): string {
  const cut = address.indexOf('?');
  return cut < 0 ? address : address.slice(0, cut);
}

// Scheme, "//" and authority, then the path up to the query or fragment.
const HIERARCHICAL_URL = /^[a-z][a-z0-9+.-]*:\/\/[^/?#]*([^?#]*)/i;

/**
 * Path of an absolute URL exactly as written in the address (the URL parser
 * would re-encode raw spaces and other characters, and miss the stored
 * address); "" for anything else.
 */
export function urlPath(address: string): string {
  const text = address.trim();
  try {
    new URL(text);
  } catch {
    return '';
  }
  return HIERARCHICAL_URL.exec(text)?.[1] ?? '';
}

export function escapeLikePattern(text: string): string {
  return text.replace(/[\\%_]/g, (c) => `\\${c}`);
}

async function lookupLocalPath(address: string): Promise<string | null> {
  const db = await getDatabase();
  const exact = await db.select<LocalPathRow>(LOOKUP_EXACT_SQL, [stripQuery(address), address]);
  if (exact.length > 0) return exact[0].local_path;
  const path = urlPath(address);
  // A bare "/" is part of every stored address: it names no file.
  if (path === '' || path === '/') return null;
  const byPath = await db.select<AssetMapRow>(LOOKUP_BY_PATH_SQL, [escapeLikePattern(path)]);
  return byPath.find((row) => pathEndsStoredAddress(row.remote_url, path))?.local_path ?? null;
}

/** Asset-scheme address of the downloaded file, or the address unchanged. */
export async function resolveAssetUrl(address: string): Promise<string> {
  const local = await lookupLocalPath(address);
  return local === null ? address : convertFileSrc(local, 'asset');
}

/** Stream-scheme address of the downloaded file, or the address unchanged. */
export async function resolveStreamUrl(address: string): Promise<string> {
  const local = await lookupLocalPath(address);
  return local === null ? address : convertFileSrc(local, 'stream');
}

/** One read of the whole table, then lookups from memory. */
export async function loadAssetMap(): Promise<AssetMap> {
  const db = await getDatabase();
  const rows = await db.select<AssetMapRow>(ASSET_MAP_SQL, []);
  const byAddress = new Map<string, string>();
  const byPath = new Map<string, string>();
  const stored = new Map<string, string>();
  // Every whole-segment tail of each stored path ("/a/b.mp3", "/b.mp3"): the
  // first row in table order keeps it, as the path query's first match would.
  const byPathTail = new Map<string, string>();
  for (const row of rows) {
    byAddress.set(row.remote_url, row.local_path);
    byAddress.set(stripQuery(row.remote_url), row.local_path);
    stored.set(row.remote_url, row.local_path);
    const path = urlPath(row.remote_url);
    if (path !== '') byPath.set(path, row.local_path);
    for (let at = path.indexOf('/'); at >= 0; at = path.indexOf('/', at + 1)) {
      const tail = path.slice(at);
      if (!byPathTail.has(tail)) byPathTail.set(tail, row.local_path);
    }
  }
  const lookupLocal = (address: string): string | undefined => {
    const exact = stored.get(address) ?? stored.get(stripQuery(address));
    if (exact !== undefined) return exact;
    const path = urlPath(address);
    return path === '' || path === '/' ? undefined : byPathTail.get(path);
  };
  return {
    size: rows.length,
    resolve(address: string): string {
      const local =
        byAddress.get(address) ??
        byAddress.get(stripQuery(address)) ??
        (urlPath(address) !== '' ? byPath.get(urlPath(address)) : undefined);
      return local === undefined ? address : convertFileSrc(local, 'asset');
    },
    lookup(address: string): string {
      const local = lookupLocal(address);
      return local === undefined ? address : convertFileSrc(local, 'asset');
    },
  };
}
