// What the book details screen shows, worked out from the stored status, the
// live download and the online flag; the screen only draws it.
import type { CatalogItem } from '../../data/catalog';
import type { BookContent } from '../../data/document-types';
import type { DownloadState } from '../../data/download-store';

export const DETAILS_TEXTS = {
  back: 'Biblioteca',
  backLabel: 'Volver a Biblioteca',
  loading: 'Cargando libro…',
  noSlug: 'Slug del libro no especificado.',
  connectionHint: 'Verifica tu conexión a internet, o descarga el libro para leerlo sin internet.',
  noDescription: 'Sin descripción disponible.',
  unknownAuthor: 'Autor desconocido',
  authorLabel: 'Autor',
  pagesLabel: 'Páginas',
  readReady: 'Leer ahora',
  readOnline: 'Leer en línea',
  download: 'Descargar para leer sin internet',
  downloading: 'Descargando…',
  pillReady: 'Descargado · disponible sin internet',
  pillOnline: 'Vista en línea',
  pillOffline: 'Sin conexión',
} as const;

export const BOOK_STATUS_SQL = 'SELECT status FROM fasciculos WHERE slug = $1';

export type DetailsPill = 'ready' | 'online' | 'offline';

export interface DetailsView {
  pills: DetailsPill[];
  readLabel: string;
  /** Absent when the download button is not shown. */
  download: { label: string; disabled: boolean } | null;
}

/** A download counts as running until it is stored or has failed. */
export function isDownloadRunning(state: Pick<DownloadState, 'phase'> | undefined): boolean {
  return state !== undefined && state.phase !== 'error';
}

export function detailsView(input: {
  status: string | null;
  download: Pick<DownloadState, 'phase'> | undefined;
  online: boolean;
  inCatalog: boolean;
}): DetailsView {
  const isReady = input.status === 'ready';
  const running = isDownloadRunning(input.download);
  const pills: DetailsPill[] = [];
  if (isReady) pills.push('ready');
  else {
    if (input.status === 'online') pills.push('online');
    if (!input.online) pills.push('offline');
  }
  return {
    pills,
    readLabel: isReady ? DETAILS_TEXTS.readReady : DETAILS_TEXTS.readOnline,
    download:
      !isReady && input.online && input.inCatalog
        ? { label: running ? DETAILS_TEXTS.downloading : DETAILS_TEXTS.download, disabled: running }
        : null,
  };
}

type Metadata = {
  longDescription?: unknown;
  cover_image?: unknown;
  credits?: { author?: unknown } | null;
};

const metadataOf = (book: BookContent): Metadata => (book.metadata ?? {}) as Metadata;
const text = (value: unknown): string => (typeof value === 'string' ? value : '');

export function descriptionOf(book: BookContent): string {
  return text(metadataOf(book).longDescription) || text(book.description) || DETAILS_TEXTS.noDescription;
}

export function authorOf(entry: CatalogItem | undefined, book: BookContent): string {
  return text(entry?.author) || text(metadataOf(book).credits?.author) || DETAILS_TEXTS.unknownAuthor;
}

export function pageCountOf(entry: CatalogItem | undefined, book: BookContent): number {
  return entry?.totalUnits ?? book.pages?.length ?? 0;
}

/** The first non-empty of the catalogue cover, the metadata cover and the first page's picture. */
export function coverSourceOf(entry: CatalogItem | undefined, book: BookContent): string | null {
  return text(entry?.coverUrl) || text(metadataOf(book).cover_image) || text(book.pages?.[0]?.imageUrl) || null;
}

