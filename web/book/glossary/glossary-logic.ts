// The glossary's read-along and place rules, kept apart from the drawing.
import type { GlossaryTerm } from '../../data/document-types';

/**
 * Column template shared by the header and every row: number, word, definition, pictogram, audio, sign language.
 * In the table's letters, the column headings' size (16 px at the default letters), so the columns grow with their names.
 */
export const GLOSSARY_COLUMNS =
  'minmax(2.75em, auto) minmax(8.75em, 1fr) minmax(9.375em, 2fr) minmax(6em, 8.75em) minmax(4em, 5em) minmax(4.5em, 7.5em)';

export const GLOSSARY_TEXTS = {
  previous: 'Anterior',
  next: 'Siguiente',
  loading: 'Cargando glosario…',
  unavailable: 'Glosario no disponible.',
  loadFailed: 'No se pudo abrir el glosario',
  noSlug: 'Slug del libro no especificado.',
  backToBook: 'Volver al libro',
} as const;

/**
 * The definition cut at every single space: two spaces in a row leave an
 * empty piece, which keeps its own timestamp entry.
 */
export function definitionPieces(definition: string): string[] {
  return definition === '' ? [] : definition.split(' ');
}

/**
 * Index of the timestamp entry that holds the position of the playing term:
 * 0 is the word, k + 1 the k-th definition piece. Null between words, before
 * the start and for any term that is not playing.
 */
export function activeWordIndex(
  term: Pick<GlossaryTerm, 'id' | 'wordTimestamps'>,
  playingId: GlossaryTerm['id'] | null,
  audioTime: number,
): number | null {
  if (playingId === null || playingId !== term.id) return null;
  const stamps = term.wordTimestamps;
  if (!stamps || audioTime <= 0) return null;
  const index = stamps.findIndex((t) => t.start <= audioTime && audioTime <= t.end);
  return index < 0 ? null : index;
}

export function glossaryFontSizes(textSize: number) {
  return {
    title: Math.max(textSize + 6, 32),
    number: Math.max(textSize - 2, 20),
    word: Math.max(textSize - 2, 20),
    definition: Math.max(textSize - 6, 18),
    help: Math.max(textSize - 10, 16),
    // The column headings: 16 px at the default letters, growing with them like the rest.
    header: Math.max(textSize - 10, 16),
  };
}

export function arrowsEnabled(currentPage: number, totalPages: number, canChange: boolean) {
  return {
    previous: canChange && currentPage !== 0,
    next: canChange && currentPage < totalPages - 1,
  };
}

/** The glossary's place in the book: pages (0), glossary (1), activities (2) when there are any. */
export function glossaryTotalPlaces(activityCount: number): number {
  return activityCount > 0 ? 3 : 2;
}

export function bookLastPagePath(slug: string): string {
  return `/leer/${slug}?resume=last`;
}

export function bookActivitiesPath(slug: string): string {
  return `/leer/${slug}/actividades`;
}

/** Where an arrow of the glossary screen leads: below the glossary back to the book, above it on to the activities. */
export function glossaryPlacePath(slug: string, index: number): string {
  return index < 1 ? bookLastPagePath(slug) : bookActivitiesPath(slug);
}

/** A box's vertical extent in the scrolling table's content, in pixels from its top. */
export interface Extent {
  top: number;
  bottom: number;
}

/**
 * Where the glossary scrolls to when a term's clip opens under its row: the
 * whole clip in view, and the term's row above it too when both fit; the
 * least scroll that does so, none when they already show. A clip taller than
 * the view shows from its top.
 */
export function clipScrollTop(scrollTop: number, viewHeight: number, term: Extent, clip: Extent): number {
  const showsClipTop = clip.top;
  const showsClipBottom = clip.bottom - viewHeight;
  if (showsClipBottom >= showsClipTop) return Math.max(0, showsClipTop);
  const highest = Math.max(showsClipBottom, Math.min(showsClipTop, term.top));
  return Math.max(0, Math.min(Math.max(scrollTop, showsClipBottom), highest));
}
