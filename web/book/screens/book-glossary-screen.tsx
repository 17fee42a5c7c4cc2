// A book's glossary, between its last page and its activities.
import { useEffect, useState } from 'react';
import { useNavigate, useParams } from '../../shared/routing/router';
import { resolveBookMedia } from '../../data/book-media';
import type { BookContent } from '../../data/document-types';
import { loadBook } from '../../data/documents';
import { reportFailure } from '../../data/failure-text';
import { ERROR_ACTION_CLASS, ErrorScreen } from '../../shared/widgets/error-notice';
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
        (e: unknown) => current && setLoaded({ slug: bookSlug, book: null, error: reportFailure('[glossary] load failed:', e) }),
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
      <ErrorScreen title={GLOSSARY_TEXTS.loadFailed} message={shown.error || GLOSSARY_TEXTS.unavailable}>
        <button type="button" onClick={backToBook} className={ERROR_ACTION_CLASS}>
          {GLOSSARY_TEXTS.backToBook}
        </button>
      </ErrorScreen>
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
