// The first screen after login: greeting, search, the continue card, the
// streak and activity figures, and every catalogue title with its download
// state. Offline it lists only what is downloaded.
import { useCallback, useEffect, useRef, useState, type MouseEvent } from 'react';
import { useNavigate } from '../../shared/routing/router';
import { ShellIcon } from '../../assets/icons/shell-icon';
import { useCatalog, type CatalogItem } from '../../data/catalog';
import { useConnectivity } from '../../data/connectivity';
import type { ContentStatus } from '../../data/content-rows';
import { getDatabase } from '../../data/database';
import { markFirstScreen } from '../diagnostics/startup-marks';
import { FASCICULO_STATUS_CHANGED_EVENT, useDownloads } from '../../data/download-store';
import { loadProgressStats, type ProgressStats } from '../../data/progress';
import { BookThumbButton, CatalogCard } from './catalog-card';
import { CardDownloadFooter } from './card-download-footer';
import { openBookAndGo } from './components/open-book';
import { LibrarySection } from './components/library-section';
import { ContinueCard } from './continue-card';
import { ActivityCard, BookRow, StreakCard } from './dashboard-cards';
import {
  BOOK_CARD_ACCENT,
  FASCICULO_CARD_ACCENT,
  completedOf,
  continueTarget,
  countLabel,
  greetingHeading,
  libraryCardState,
  libraryLists,
  type StatusMap,
} from './library-logic';
import { useDisplayName } from './use-display-name';

export const CONTENT_STATUSES_SQL = 'SELECT slug, status FROM fasciculos';
const SEARCH_WORDS = 'Buscar libros y fascículos';
const SEARCH_NAME = 'library-search-name';

function itemRoute(item: CatalogItem): string {
  return item.kind === 'book' ? `/libros/${item.slug}` : `/fasciculo/${item.slug}`;
}

/** Statuses and figures, re-read whenever downloads move; a failed read keeps the last values. */
function useLibraryData(progress: unknown) {
  const [statuses, setStatuses] = useState<StatusMap>({});
  const [stats, setStats] = useState<ProgressStats | null>(null);
  const mounted = useRef(true);

  const refresh = useCallback(async () => {
    try {
      const db = await getDatabase();
      const rows = await db.select<{ slug: string; status: ContentStatus }>(CONTENT_STATUSES_SQL);
      const map: Record<string, ContentStatus> = {};
      for (const row of rows) map[row.slug] = row.status;
      if (mounted.current) setStatuses(map);
    } catch {
      // Kept as they were.
    }
    try {
      const next = await loadProgressStats();
      if (mounted.current) setStats(next);
    } catch {
      // Kept as they were.
    }
  }, []);

  useEffect(() => {
    mounted.current = true;
    const onChange = () => void refresh();
    window.addEventListener(FASCICULO_STATUS_CHANGED_EVENT, onChange);
    return () => {
      mounted.current = false;
      window.removeEventListener(FASCICULO_STATUS_CHANGED_EVENT, onChange);
    };
  }, [refresh]);

  // On mount and on every change of the download records.
  useEffect(() => {
    void refresh();
  }, [progress, refresh]);

  return { statuses, stats };
}

export function LibraryHomeScreen() {
  const navigate = useNavigate();
  const catalog = useCatalog();
  const { progress, downloadContent } = useDownloads();
  const { online } = useConnectivity();
  const displayName = useDisplayName();
  const { statuses, stats } = useLibraryData(progress);
  const [query, setQuery] = useState('');

  // The figures are the last part of the screen to arrive.
  useEffect(() => {
    if (stats) markFirstScreen();
  }, [stats]);

  const lists = libraryLists(catalog, statuses, online, query);
  const target = continueTarget(catalog, stats);

  const openItem = (item: CatalogItem) => (event: MouseEvent<HTMLElement>) =>
    openBookAndGo(event, { title: item.title, go: () => navigate(itemRoute(item)) });

  const card = (item: CatalogItem, accent: string) => {
    const state = libraryCardState(item.slug, progress, statuses);
    const units = item.totalUnits ?? 0;
    // No bar before the figures are read: a bar whose value then changes is
    // said as its bare percentage ("33 percent"), wherever the focus is.
    const cardProgress =
      stats !== null && item.kind === 'fasciculo' && units > 0
        ? { done: Math.min(completedOf(stats, item.slug), units), total: units, unit: 'actividades' }
        : undefined;
    return (
      <CatalogCard
        key={item.slug}
        item={item}
        accent={accent}
        ready={state === 'descargado'}
        progress={cardProgress}
        onOpen={openItem(item)}
        footer={
          <CardDownloadFooter
            item={item}
            state={state}
            record={progress[item.slug]}
            accent={accent}
            online={online}
            onDownload={() => void downloadContent(item)}
          />
        }
      />
    );
  };

  const booklets = (title: string) => (
    <LibrarySection title={title} count={countLabel(lists.fasciculos.length, 'fascículo', 'fascículos')}>
      {lists.fasciculos.map((item) => card(item, FASCICULO_CARD_ACCENT))}
    </LibrarySection>
  );
  const books = (title: string) => (
    <LibrarySection title={title} count={countLabel(lists.books.length, 'libro', 'libros')}>
      {lists.books.map((item) => card(item, BOOK_CARD_ACCENT))}
    </LibrarySection>
  );

  const trimmed = query.trim();
  return (
    <div className="ds-ui ds-panel mx-auto w-full max-w-[72rem] px-4 py-8 sm:px-6">
      <header className="flex flex-wrap items-end gap-4">
        <div>
          <h1 className="text-3xl font-bold text-shl-slate-900 sm:text-4xl">{greetingHeading(displayName)}</h1>
          <p className="mt-1 text-shl-slate-600">Sigue con tus libros y fascículos.</p>
        </div>
        {/* As wide as its words need at the letter size of Ajustes; in a window too
            narrow for that, its words grow only as far as they fit whole. */}
        <div className="ds-v5-search @container ml-auto flex min-h-11 w-full items-center gap-2 border-[1.5px] border-shl-field-edge bg-shl-slate-50 px-3 focus-within:border-blk-navy focus-within:bg-blk-surface sm:w-[calc(18rem*var(--app-scale,1))] sm:max-w-full">
          <ShellIcon name="search" size={18} className="shrink-0 text-shl-slate-500" />
          {/* Named by a paragraph of its own before it, which say-all reads: it said a field named
              through aria-label only as "entry", and a span's words went to the text of the
              screen's outermost box, which say-all from the heading does not read. */}
          <p id={SEARCH_NAME} className="sr-only">
            {SEARCH_WORDS}
          </p>
          {/* A text field in the search role: the search type adds a clear button
              named "cancel" in English to the field's name; "Quitar búsqueda" clears. */}
          <input
            type="text"
            role="searchbox"
            enterKeyHint="search"
            aria-labelledby={SEARCH_NAME}
            value={query}
            onChange={(event) => setQuery(event.target.value)}
            placeholder={SEARCH_WORDS}
            className="min-w-0 flex-1 bg-transparent text-[length:max(0.875rem,min(var(--text-sm),calc(7.5cqi_-_4px)))] placeholder:text-shl-slate-600"
          />
        </div>
      </header>

      {!online && (
        <p className="mt-6 flex items-center gap-2 border border-blk-amber-200 bg-blk-amber-50 p-4 text-sm font-semibold text-blk-amber-900">
          <ShellIcon name="wifi" size={18} /> Sin internet: se muestra solo lo que ya está descargado.
        </p>
      )}

      {lists.term !== null ? (
        <section className="mt-8" aria-live="polite">
          <div className="flex flex-wrap items-center gap-3">
            <h2 className="text-xl font-bold text-shl-slate-900">Resultados para “{trimmed}”</h2>
            <span className="text-sm font-semibold text-shl-slate-500">
              {countLabel(lists.matches.length, 'resultado', 'resultados')}
            </span>
            <button
              type="button"
              onClick={() => setQuery('')}
              className="ml-auto flex min-h-11 items-center gap-1 px-3 text-sm font-bold text-blk-navy hover:bg-shl-slate-100"
            >
              <ShellIcon name="close" size={16} /> Quitar búsqueda
            </button>
          </div>
          {lists.matches.length === 0 && (
            <p className="mt-6 border-2 border-dashed border-shl-slate-200 bg-blk-surface p-10 text-center text-shl-slate-600">
              No encontramos libros ni fascículos con “{trimmed}”.
            </p>
          )}
          {lists.fasciculos.length > 0 && booklets('Fascículos')}
          {lists.books.length > 0 && books('Libros')}
        </section>
      ) : (
        <>
          <div className="mt-7 grid grid-cols-1 gap-4 md:grid-cols-2 lg:grid-cols-[1.6fr_1fr_1fr]">
            <ContinueCard
              target={target}
              downloaded={target.item !== null && statuses[target.item.slug] === 'ready'}
              counted={stats !== null}
              onOpen={(event) => {
                const { route } = target;
                openBookAndGo(event, { title: target.item?.title ?? '', go: () => route && navigate(route) });
              }}
            />
            <StreakCard streak={stats?.streak ?? 0} />
            <ActivityCard done={stats?.done ?? 0} week={stats?.week ?? 0} />
            <BookRow count={lists.books.length}>
              {lists.books.slice(0, 3).map((item) => (
                <BookThumbButton
                  key={item.slug}
                  item={item}
                  ready={statuses[item.slug] === 'ready'}
                  onOpen={openItem(item)}
                />
              ))}
            </BookRow>
          </div>
          {booklets('Tus fascículos')}
          {books('Tus libros')}
        </>
      )}
    </div>
  );
}
