// A book's glossary, between its last page and its activities.
import { useEffect, useState } from 'react';
import { useNavigate, useParams } from '../../shared/routing/router';
import { resolveBookMedia } from '../../data/book-media';
import type { BookContent } from '../../data/document-types';
import { loadBook } from '../../data/documents';
import { BookHeader } from '../chrome/book-header';
import { GlossaryTable } from '../glossary/glossary-table';
import { GLOSSARY_TEXTS, bookLastPagePath, glossaryPlacePath, glossaryTotalPlaces } from '../glossary/glossary-logic';
import { themeOfMetadata } from '../viewer/book-theme';
import { BookThemeWrapper } from '../viewer/book-theme-wrapper';
import { booksAccessibilityStore, followReaderTextSize } from '../settings';
import { bookFontVariable } from '../text/constants';

/** The glossary's text size at the reader's default text size; it grows with it. */
const GLOSSARY_TEXT_SIZE = 26;

type Loaded = { slug: string | undefined; book: BookContent | null; error: string | null };

export function BookGlossaryScreen() {
  const { bookSlug } = useParams();
  const navigate = useNavigate();
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const textSize = followReaderTextSize(GLOSSARY_TEXT_SIZE, booksAccessibilityStore((settings) => settings.textSize));
  const fontFamily = bookFontVariable(booksAccessibilityStore((settings) => settings.fontFamily));

  useEffect(() => {
    if (!bookSlug) {
      setLoaded({ slug: bookSlug, book: null, error: GLOSSARY_TEXTS.noSlug });
      return;
    }
    let current = true;
    loadBook(bookSlug)
      .then(resolveBookMedia)
      .then(
        (book) => current && setLoaded({ slug: bookSlug, book, error: null }),
        // A host refusal is a bare text: it gets the generic message.
        (e: unknown) =>
          current && setLoaded({ slug: bookSlug, book: null, error: e instanceof Error ? e.message : GLOSSARY_TEXTS.loadFailed }),
      );
    return () => {
      current = false;
    };
  }, [bookSlug]);

  const slug = bookSlug ?? '';
  const backToBook = () => navigate(bookLastPagePath(slug));
  const shown = loaded !== null && loaded.slug === bookSlug ? loaded : null;

  if (shown === null) {
    return (
      <div className="flex h-screen items-center justify-center">
        <p className="text-base text-gray-500">{GLOSSARY_TEXTS.loading}</p>
      </div>
    );
  }

  const { book } = shown;
  if (book === null || shown.error !== null) {
    return (
      <div className="flex h-screen flex-col items-center justify-center gap-4 p-8">
        <p role="alert" className="text-center text-base text-book-wrong">
          {shown.error || GLOSSARY_TEXTS.unavailable}
        </p>
        <button
          type="button"
          onClick={backToBook}
          className="min-h-11 min-w-11 rounded-lg border border-book-primary-200 bg-book-primary-50 px-4 py-2 text-sm font-semibold text-book-primary-600"
        >
          {GLOSSARY_TEXTS.backToBook}
        </button>
      </div>
    );
  }

  return (
    <BookThemeWrapper theme={themeOfMetadata(book.metadata)} className="flex h-screen flex-col">
      <BookHeader title={book.title} backLabel={GLOSSARY_TEXTS.backToBook} onBack={backToBook} />
      <main className="min-h-0 flex-1" style={{ fontFamily }}>
        <GlossaryTable
          glossary={book.glossary}
          textSize={textSize}
          currentPage={1}
          totalPages={glossaryTotalPlaces(book.activities?.items?.length ?? 0)}
          onChangePage={(index) => navigate(glossaryPlacePath(slug, index))}
        />
      </main>
    </BookThemeWrapper>
  );
}
