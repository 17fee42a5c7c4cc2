// The library home's rules, kept apart from rendering so they can be checked
// as tables: card states, the search, the greeting and the continue card.
import type { CatalogItem } from '../../data/catalog';
import type { ContentStatus } from '../../data/content-rows';
import type { DownloadState } from '../../data/download-store';
import type { ProgressStats } from '../../data/progress';
import { downloadItemState, type DownloadItemState } from '../../shared/widgets/download-announcer';

export type LibraryCardState = DownloadItemState;

// Theme tokens, so the reader's levels re-tint the cards.
export const FASCICULO_CARD_ACCENT = 'var(--color-blk-emerald-700)';
export const BOOK_CARD_ACCENT = 'var(--color-blk-primary-600)';
export const LIBRARY_NAVY = 'var(--color-blk-navy)';

export type StatusMap = Readonly<Record<string, ContentStatus>>;
export type ProgressMap = Readonly<Record<string, DownloadState>>;

export function libraryCardState(slug: string, progress: ProgressMap, statuses: StatusMap): LibraryCardState {
  return downloadItemState(
    Object.hasOwn(progress, slug) ? progress[slug] : undefined,
    Object.hasOwn(statuses, slug) ? statuses[slug] : undefined,
  );
}

/** Percentage of a running download: by bytes when known, else by files; never past 0..100. */
export function downloadPercent(record: DownloadState | undefined): number | null {
  if (!record) return null;
  const percent = (done: number, total: number) => Math.min(100, Math.max(0, Math.round((done / total) * 100)));
  if (typeof record.totalBytes === 'number' && record.totalBytes > 0) return percent(record.downloadedBytes, record.totalBytes);
  if (record.totalAssets > 0) return percent(record.assetsDone, record.totalAssets);
  return null;
}

export function countLabel(n: number, singular: string, plural: string): string {
  return `${n} ${n === 1 ? singular : plural}`;
}

/** Accent- and case-blind form for the search. */
export function normalizeSearchText(text: string): string {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLowerCase();
}

/** The greeting's heading from the display name. */
export function greetingHeading(displayName: string): string {
  const first = displayName.split(' ')[0];
  return `¡Hola, ${first === '' ? 'bienvenido' : first}!`;
}

export interface LibraryLists {
  /** Catalogue items shown at all: everything online, only downloaded ones offline. */
  visible: CatalogItem[];
  /** The normalised search term, or null without a search. */
  term: string | null;
  matches: CatalogItem[];
  books: CatalogItem[];
  /** Booklets, those still to come behind the others. */
  fasciculos: CatalogItem[];
}

export function libraryLists(catalog: readonly CatalogItem[], statuses: StatusMap, online: boolean, query: string): LibraryLists {
  const visible = online ? [...catalog] : catalog.filter((item) => statuses[item.slug] === 'ready');
  const normalized = normalizeSearchText(query.trim());
  const term = normalized === '' ? null : normalized;
  const matches =
    term === null
      ? visible
      : visible.filter(
          (item) => normalizeSearchText(item.title).includes(term) || normalizeSearchText(item.author ?? '').includes(term),
        );
  const books = matches.filter((item) => item.kind === 'book');
  const booklets = matches.filter((item) => item.kind === 'fasciculo');
  const fasciculos = [...booklets.filter((item) => !item.comingSoon), ...booklets.filter((item) => item.comingSoon)];
  return { visible, term, matches, books, fasciculos };
}

export interface ContinueTarget {
  item: CatalogItem | null;
  continuing: boolean;
  route: string | null;
  done: number;
  total: number;
}

/** The booklet the continue card offers; neither the offline filter nor the search applies. */
export function continueTarget(catalog: readonly CatalogItem[], stats: ProgressStats | null): ContinueTarget {
  const candidates = catalog.filter((item) => item.kind === 'fasciculo' && !item.comingSoon);
  const last = stats?.last ?? null;
  // When the last reading was not in a booklet (a book), a booklet already
  // under way is still one to continue rather than to start.
  const item =
    (last && candidates.find((c) => c.slug === last.f)) ||
    candidates.find((c) => completedOf(stats, c.slug) > 0) ||
    candidates[0] ||
    null;
  if (!item) return { item: null, continuing: false, route: null, done: 0, total: 0 };
  const atLast = last !== null && item.slug === last.f;
  const continuing = atLast || completedOf(stats, item.slug) > 0;
  const route =
    atLast && last.a !== '' && last.a !== item.slug ? `/fasciculo/${item.slug}/${last.a}` : `/fasciculo/${item.slug}`;
  const total = item.totalUnits ?? 0;
  const done = Math.min(completedOf(stats, item.slug), total);
  return { item, continuing, route, done, total };
}

export function completedOf(stats: ProgressStats | null, slug: string): number {
  return stats && Object.hasOwn(stats.by, slug) ? stats.by[slug] : 0;
}
