import type { BookPage } from '../../data/document-types';
import { BOOK_STRINGS } from '../strings';

const EXCERPT_LENGTH = 40;

/** A page's name in the contents: its title, or "Página n" when it has none. */
export function pageLabel(page: Pick<BookPage, 'title'>, index: number): string {
  return page.title ? page.title : BOOK_STRINGS.sidebar.pageOf(index);
}

/** The first line of the page's first text block, cut at 40 characters. */
export function pageExcerpt(page: Pick<BookPage, 'textBlocks'>): string {
  const first = page.textBlocks[0];
  if (!first) return BOOK_STRINGS.sidebar.pageWithoutText;
  const line = (first.text ?? '').split('\n', 1)[0];
  // Counted by code points so a cut never splits a character in two.
  const chars = Array.from(line);
  return chars.length > EXCERPT_LENGTH ? `${chars.slice(0, EXCERPT_LENGTH).join('')}...` : line;
}
