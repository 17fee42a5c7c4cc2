// The list of titles the application offers: from the content API, else the
// last good copy in the settings, else a small built-in list so the library
// always has something to show.
import { useEffect, useState } from 'react';
import { API_BASE_URL, MEDIA_BASE_URL, checkListLength, fetchAllPages, fetchJson, type ListBounds } from './api-client';
import { OPEN_FASCICULOS } from './build-config';
import type { ContentKind } from './content-rows';
import { getSetting, setSetting } from './database';

export interface CatalogItem {
  slug: string;
  title: string;
  kind: ContentKind;
  sizeEstimate: string;
  author?: string;
  totalUnits?: number;
  coverUrl?: string;
  comingSoon?: boolean;
}

export interface ApiBookListItem {
  slug: string;
  title: string;
  author?: string | null;
  total_pages?: number | null;
  cover_image?: string | null;
  is_published?: boolean;
  metadata?: { readingUrl?: string | null } | null;
}

export interface ApiFasciculoListItem {
  slug: string;
  title: string;
  grade?: number | null;
  total_activities?: number | null;
  cover_image?: string | null;
  is_published?: boolean;
}

export const CATALOG_CACHE_KEY = 'catalog_json';

// Booklets open to readers, fixed by the build; every other booklet is listed as coming soon.
export const AVAILABLE_FASCICULOS: readonly string[] = OPEN_FASCICULOS;

export function isFasciculoAvailable(slug: string): boolean {
  return AVAILABLE_FASCICULOS.includes(slug);
}

export const DEFAULT_ACCENT_COLOR = '#01346E';
export const ACCENT_COLORS: Readonly<Record<string, string>> = {
  'la-capa-del-emperador': '#5B2F8F',
  'la-yuca': '#A13A22',
  'el-pollito-pito': '#1F6F96',
  'matematica-2': '#0F7FBC',
  matematica: '#9A6426',
  'lengua-espanola-3': '#2F7D38',
  'lengua-espanola': '#9A6426',
};

export function accentColorFor(slug: string): string {
  return Object.hasOwn(ACCENT_COLORS, slug) ? ACCENT_COLORS[slug] : DEFAULT_ACCENT_COLOR;
}

/** Width over height of the drawn covers. */
export const BOOK_COVER_ASPECT = 1;
export const FASCICULO_COVER_ASPECT = 1150 / 1468;

export const FALLBACK_CATALOG: readonly CatalogItem[] = [
  {
    slug: 'la-yuca',
    title: 'La Yuca',
    kind: 'book',
    sizeEstimate: '~25 MB',
    author: 'Tradición popular',
    totalUnits: 16,
    coverUrl: `${MEDIA_BASE_URL}/portal/covers/yuca.webp`,
  },
  {
    slug: 'el-pollito-pito',
    title: 'El Pollito Pito',
    kind: 'book',
    sizeEstimate: '~20 MB',
    author: 'Adaptación velesta',
    totalUnits: 24,
    coverUrl: `${MEDIA_BASE_URL}/portal/covers/pollito.webp`,
  },
  {
    slug: 'lengua-espanola',
    title: 'Lengua Española G1',
    kind: 'fasciculo',
    sizeEstimate: '~180 MB',
    author: 'CLUM · 1º grado',
    totalUnits: 117,
    coverUrl: `${MEDIA_BASE_URL}/portal/covers/portada_fasciculo_lengua_grado1.webp`,
  },
];

/** Each of the two lists: a real library holds dozens of titles. */
export const CATALOG_LIST_BOUNDS: ListBounds = { maxPages: 20, maxItems: 500 };
// Longest texts kept from a list entry: a card shows a line or two.
const MAX_SLUG_LENGTH = 200;
const MAX_TITLE_LENGTH = 300;
const MAX_ADDRESS_LENGTH = 2_048;
const MAX_UNITS = 100_000;

/** A text of the service, cut to `max` characters; none when it is not text. */
function boundedText(value: unknown, max: number): string | undefined {
  if (typeof value !== 'string') return undefined;
  return value.length > max ? `${value.slice(0, max - 1)}…` : value;
}

/** A text that only means something whole (an address): none past `max`. */
function whole(value: unknown, max: number): string | undefined {
  return typeof value === 'string' && value.length <= max ? value : undefined;
}

function unitCount(value: unknown): number | undefined {
  return typeof value === 'number' && Number.isInteger(value) && value > 0 && value <= MAX_UNITS ? value : undefined;
}

/** The fields every card reads, or none when the entry has no usable slug. */
function baseItem(entry: unknown, kind: ContentKind): CatalogItem | undefined {
  if (typeof entry !== 'object' || entry === null) return undefined;
  const { slug, title } = entry as { slug?: unknown; title?: unknown };
  if (typeof slug !== 'string' || slug === '' || slug.length > MAX_SLUG_LENGTH) return undefined;
  return { slug, title: boundedText(title, MAX_TITLE_LENGTH) ?? slug, kind, sizeEstimate: '' };
}

function bookItem(b: ApiBookListItem): CatalogItem | undefined {
  const item = baseItem(b, 'book');
  if (!item) return undefined;
  const author = boundedText(b.author, MAX_TITLE_LENGTH);
  if (author) item.author = author;
  const units = unitCount(b.total_pages);
  if (units) item.totalUnits = units;
  const cover = whole(b.cover_image, MAX_ADDRESS_LENGTH);
  if (cover) item.coverUrl = cover;
  return item;
}

function fasciculoItem(f: ApiFasciculoListItem): CatalogItem | undefined {
  const item = baseItem(f, 'fasciculo');
  if (!item) return undefined;
  const grade = unitCount(f.grade);
  item.author = grade ? `CLUM · ${grade}º grado` : 'CLUM';
  const units = unitCount(f.total_activities);
  if (units) item.totalUnits = units;
  const cover = whole(f.cover_image, MAX_ADDRESS_LENGTH);
  if (cover) item.coverUrl = cover;
  item.comingSoon = !isFasciculoAvailable(item.slug);
  return item;
}

const present = <T>(value: T | undefined): value is T => value !== undefined;

export function buildCatalog(books: ApiBookListItem[], fasciculos: ApiFasciculoListItem[]): CatalogItem[] {
  // A book with its own reading address is read elsewhere, not here.
  const readable = books.filter((b) => typeof b === 'object' && b !== null && b.is_published !== false && !b.metadata?.readingUrl);
  const published = fasciculos.filter((f) => typeof f === 'object' && f !== null && f.is_published !== false);
  return [...readable.map(bookItem).filter(present), ...published.map(fasciculoItem).filter(present)];
}

let catalogMemo: CatalogItem[] | null = null;
let catalogResolved = false;

async function readBooks(): Promise<ApiBookListItem[]> {
  try {
    return await fetchAllPages<ApiBookListItem>(`${API_BASE_URL}/api/books/?limit=50`, CATALOG_LIST_BOUNDS);
  } catch (pagedError) {
    // Servers without paging answer the plain list. Any other answer means
    // the books could not be read: a list without them must not be stored.
    const url = `${API_BASE_URL}/api/books/`;
    const plain = await fetchJson<unknown>(url);
    if (!Array.isArray(plain)) throw pagedError;
    checkListLength(plain.length, CATALOG_LIST_BOUNDS, url);
    return plain as ApiBookListItem[];
  }
}

/**
 * The stored list, when it is one: entries that are not records with a slug
 * are dropped (the library reads `slug` on every entry), and a list left
 * empty counts as no cache.
 */
function parseCachedCatalog(text: string): CatalogItem[] | null {
  const parsed: unknown = JSON.parse(text);
  if (!Array.isArray(parsed)) return null;
  const items = parsed.filter(
    (item): item is CatalogItem =>
      typeof item === 'object' && item !== null && typeof (item as { slug?: unknown }).slug === 'string' && (item as { slug: string }).slug !== '',
  );
  return items.length > 0 ? items : null;
}

async function loadFromApi(): Promise<CatalogItem[]> {
  const [books, fasciculos] = await Promise.all([
    readBooks(),
    fetchAllPages<ApiFasciculoListItem>(`${API_BASE_URL}/api/fasciculos/?limit=50`, CATALOG_LIST_BOUNDS),
  ]);
  const list = buildCatalog(books, fasciculos);
  if (list.length === 0) throw new Error('catálogo vacío');
  await setSetting(CATALOG_CACHE_KEY, JSON.stringify(list));
  return list;
}

/** The last good list from the settings; null when there is none or it cannot be read. */
async function readCachedCatalog(): Promise<CatalogItem[] | null> {
  try {
    const cached = await getSetting(CATALOG_CACHE_KEY);
    return cached ? parseCachedCatalog(cached) : null;
  } catch {
    // An unreadable cache is as good as none.
    return null;
  }
}

/**
 * Never fails: the API list, else the cached one, else the built-in one.
 * `cachedRead` is a read of the cache already under way.
 */
export async function fetchCatalog(cachedRead?: Promise<CatalogItem[] | null>): Promise<CatalogItem[]> {
  try {
    const list = await loadFromApi();
    catalogResolved = true;
    return list;
  } catch (e) {
    console.warn('[catalog] API unavailable, using cache/fallback', e);
  }
  const list = await (cachedRead ?? readCachedCatalog());
  if (list) {
    catalogResolved = true;
    return list;
  }
  catalogResolved = false;
  return FALLBACK_CATALOG as CatalogItem[];
}

export function useCatalog(): CatalogItem[] {
  const [items, setItems] = useState<CatalogItem[]>(() => catalogMemo ?? (FALLBACK_CATALOG as CatalogItem[]));
  useEffect(() => {
    if (catalogMemo && catalogResolved) return;
    let mounted = true;
    let loaded = false;
    // On a slow network the API answers after seconds: meanwhile the last good
    // list shows, not the built-in one, so the cards do not change under the
    // pointer or take the focus away when the answer (most often the same) comes.
    const cachedRead = readCachedCatalog();
    void cachedRead.then((cached) => {
      if (mounted && !loaded && cached) setItems(cached);
    });
    void fetchCatalog(cachedRead).then((list) => {
      loaded = true;
      if (catalogResolved) catalogMemo = list;
      if (mounted) setItems(list);
    });
    return () => {
      mounted = false;
    };
  }, []);
  return items;
}
