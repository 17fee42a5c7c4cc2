// Rules of the reader screen that need no screen: where it opens, where it
// goes past the last page and what a failed load says.
import type { BookContent } from '../../data/document-types';

export const NO_BOOK_SLUG = 'Slug del libro no especificado.';
export const LOAD_FAILED_TITLE = 'No se pudo abrir el libro';
export const BOOK_UNAVAILABLE = 'Libro no disponible.';

/** "?resume=last" opens on the book's final page; anything else on the first. */
export function initialPageIndex(resume: string | null | undefined, pageCount: number): number {
  return resume === 'last' ? Math.max(0, pageCount - 1) : 0;
}

export type PastLastPage = 'glossary' | 'activities';

/** Reading order after the pages: the glossary when it has terms, then the activities. */
export function pastLastPageTarget(book: Pick<BookContent, 'glossary' | 'activities'>): PastLastPage | null {
  if ((book.glossary?.terms?.length ?? 0) > 0) return 'glossary';
  if ((book.activities?.items?.length ?? 0) > 0) return 'activities';
  return null;
}

export const bookReaderPath = (slug: string) => `/leer/${slug}`;
export const bookGlossaryPath = (slug: string) => `/leer/${slug}/glosario`;
export const bookActivitiesPath = (slug: string) => `/leer/${slug}/actividades`;

/** The "Noche" level: light letters on a dark ground. */
export const NIGHT_LEVEL = 3;

/**
 * The opacity of the ground behind page text. At the night level the text
 * always stands on the level's dark ground: its light letters with a dark
 * outline only, over a picture's pale parts, read worse than the normal look.
 */
export function pageTextBackground(contrastLevel: number, opacity: number): number {
  return contrastLevel === NIGHT_LEVEL ? 100 : opacity;
}
