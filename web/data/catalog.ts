// The list of titles the application offers: from the content API, else the
// last good copy in the settings, else a small built-in list so the library
// always has something to show.
import { useEffect, useState } from 'react';
import { API_BASE_URL, MEDIA_BASE_URL, fetchAllPages, fetchJson } from './api-client';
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

// Booklets open to readers; every other booklet is listed as coming soon.
export const AVAILABLE_FASCICULOS: readonly string[] = ['lengua-espanola', 'matematicas'];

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

function bookItem(b: ApiBookListItem): CatalogItem {
  const item: CatalogItem = { slug: b.slug, title: b.title, kind: 'book', sizeEstimate: '' };
  if (typeof b.author === 'string' && b.author !== '') item.author = b.author;
  if (b.total_pages) item.totalUnits = b.total_pages;
  if (b.cover_image) item.coverUrl = b.cover_image;
  return item;
}

function fasciculoItem(f: ApiFasciculoListItem): CatalogItem {
  const item: CatalogItem = {
    slug: f.slug,
    title: f.title,
    kind: 'fasciculo',
    sizeEstimate: '',
    author: f.grade ? `CLUM · ${f.grade}º grado` : 'CLUM',
  };
  if (f.total_activities) item.totalUnits = f.total_activities;
  if (f.cover_image) item.coverUrl = f.cover_image;
  item.comingSoon = !isFasciculoAvailable(f.slug);
  return item;
}

export function buildCatalog(books: ApiBookListItem[], fasciculos: ApiFasciculoListItem[]): CatalogItem[] {
  // A book with its own reading address is read elsewhere, not here.
  const readable = books.filter((b) => b.is_published !== false && !b.metadata?.readingUrl);
  const published = fasciculos.filter((f) => f.is_published !== false);
  return [...readable.map(bookItem), ...published.map(fasciculoItem)];
}

let catalogMemo: CatalogItem[] | null = null;
let catalogResolved = false;

async function readBooks(): Promise<ApiBookListItem[]> {
  try {
    return await fetchAllPages<ApiBookListItem>(`${API_BASE_URL}/api/books/?limit=50`);
  } catch (pagedError) {
    // Servers without paging answer the plain list. Any other answer means
    // the books could not be read: a list without them must not be stored.
    const plain = await fetchJson<unknown>(`${API_BASE_URL}/api/books/`);
    if (!Array.isArray(plain)) throw pagedError;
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
    fetchAllPages<ApiFasciculoListItem>(`${API_BASE_URL}/api/fasciculos/?limit=50`),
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
