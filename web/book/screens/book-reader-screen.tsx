import { useCallback, useEffect, useState } from 'react';
import { forgetPlace, keepPlace, pageAfterCrash } from '../../shared/routing/reload-mark';
import { useNavigate, useParams, useSearchParams } from '../../shared/routing/router';
import { Icon } from '../../assets/icons/icon';
import { mayBeTheConnection, reportFailure } from '../../data/failure-text';
import { ErrorScreen } from '../../shared/widgets/error-notice';
import { loadBook } from '../../data/documents';
import { resolveBookMedia } from '../../data/book-media';
import type { BookContent } from '../../data/document-types';
import { recordCompletion, saveLastPage } from '../../data/progress';
import { announce } from '../../shared/announce/announce';
import { turnedPageWords } from '../../shared/announce/turned-page';
import { BookContentsSidebar, BookHeader } from '../chrome';
import { useBookNarration } from '../narration/use-book-narration';
import { BookAccessibilityPanel } from '../options/book-accessibility-panel';
import { bookPanelBindings } from '../options/panel-bindings';
import {
  BOOK_UNAVAILABLE,
  LOAD_FAILED_TITLE,
  NO_BOOK_SLUG,
  bookActivitiesPath,
  bookGlossaryPath,
  bookReaderPath,
  initialPageIndex,
  pageTextBackground,
  pastLastPageTarget,
} from '../reader/reader-logic';
import { useOnlineStatus } from '../reader/use-online-status';
import { booksAccessibilityStore, clampBookContrast, nextBookAudioSpeed, useBookContrast } from '../settings';
import { BookAudioBar } from '../viewer/book-audio-bar';
import { BookPageViewer } from '../viewer/book-page-viewer';
import { themeOfMetadata } from '../viewer/book-theme';
import { BookThemeWrapper } from '../viewer/book-theme-wrapper';

const BACK_TO_LIBRARY = 'Volver a Biblioteca';
const OFFLINE_HINT = 'Verifica tu conexión a internet, o descarga el libro desde Descargas para leerlo sin internet.';

// Written out so the style sheet generator sees both font classes.
const FONT_CLASSES: Record<string, string> = { montserrat: 'font-montserrat', fredoka: 'font-fredoka' };

type Loaded = { slug: string; book: BookContent } | { slug: string; error: string; connectionHint: boolean };

/** A picture book read page by page, with narration, reading options and its contents. */
export function BookReaderScreen() {
  const { bookSlug } = useParams();
  const [searchParams] = useSearchParams();
  const resume = searchParams.get('resume');
  const navigate = useNavigate();
  const settings = booksAccessibilityStore();
  const online = useOnlineStatus();

  const [loaded, setLoaded] = useState<Loaded | null>(null);
  const [currentPage, setCurrentPage] = useState(0);
  const [contentsOpen, setContentsOpen] = useState(false);
  const [settingsOpen, setSettingsOpen] = useState(false);

  const narration = useBookNarration(currentPage, settings.audioSpeed);
  useBookContrast(settings.contrast);

  useEffect(() => {
    if (!bookSlug) return;
    // A newer slug or leaving the screen drops this load's result.
    let current = true;
    setCurrentPage(0);
    loadBook(bookSlug)
      .then((book) => resolveBookMedia(book))
      .then(
        (book) => {
          if (!current) return;
          setLoaded({ slug: bookSlug, book });
          // Loaded again after the page died, the book opens where it was.
          const count = book.pages.length;
          setCurrentPage(pageAfterCrash(bookReaderPath(bookSlug), count) ?? initialPageIndex(resume, count));
        },
        (failure: unknown) => {
          if (!current) return;
          setLoaded({ slug: bookSlug, error: reportFailure('[book-reader] load failed:', failure), connectionHint: mayBeTheConnection(failure) });
        },
      );
    return () => {
      current = false;
    };
    // The resume query only matters for the opening of a book.
  }, [bookSlug]);

  // Only the load of the slug on show counts; an older one is still in state for a moment.
  const shown = bookSlug && loaded?.slug === bookSlug ? loaded : null;
  const book = shown && 'book' in shown ? shown.book : null;

  useEffect(() => {
    if (!bookSlug || !book) return;
    const place = { actividadSlug: bookSlug, fasciculoSlug: bookSlug };
    // The position is never read back here: a failed write changes nothing.
    saveLastPage({ page: currentPage, ...place }).catch(() => {});
    // The last page on show completes the book.
    recordCompletion(place, { page: currentPage, pageCount: book.pages.length }).catch((error: unknown) =>
      console.warn('[book-reader] completion not recorded:', error),
    );
  }, [bookSlug, book, currentPage]);

  useEffect(() => {
    if (!bookSlug || !book) return;
    const screen = bookReaderPath(bookSlug);
    keepPlace(screen, currentPage);
    return () => forgetPlace(screen);
  }, [bookSlug, book, currentPage]);

  const { narrationOn, toggleNarration: toggleSlot } = narration;
  const pages = book?.pages;
  const changePage = useCallback(
    (index: number) => {
      if (narrationOn) toggleSlot(undefined, settings.audioSpeed);
      setCurrentPage(index);
      // A turn by keys, buttons or the contents is said: the page's words change under a focus that stays.
      if (pages && index !== currentPage && pages[index]) announce(turnedPageWords(index, pages.length, pages[index].title));
    },
    [narrationOn, toggleSlot, settings.audioSpeed, pages, currentPage],
  );

  const toggleNarration = () => {
    const page = book?.pages[currentPage];
    if (page) toggleSlot(page.audioSegments, settings.audioSpeed);
  };

  const goToLibrary = () => navigate('/');

  if (!bookSlug || !book) {
    const loading = !!bookSlug && shown === null;
    const failed = shown && 'error' in shown ? shown : null;
    const error = !bookSlug ? NO_BOOK_SLUG : (failed?.error ?? null);
    return <ReaderStatusFrame loading={loading} error={error} hint={failed?.connectionHint ?? true} onBack={goToLibrary} />;
  }

  const slug = bookSlug;
  const openGlossary = () => {
    setContentsOpen(false);
    navigate(bookGlossaryPath(slug));
  };
  const openActivities = () => {
    setContentsOpen(false);
    navigate(bookActivitiesPath(slug));
  };
  const pastLast = pastLastPageTarget(book);
  const lastIndex = Math.max(0, book.pages.length - 1);
  const page = book.pages[currentPage];
  const panel = bookPanelBindings(settings, { narrationOn, onToggleNarration: toggleNarration });
  const fontClass = FONT_CLASSES[settings.fontFamily] ?? `font-${settings.fontFamily}`;

  return (
    <BookThemeWrapper theme={themeOfMetadata(book.metadata)} className="h-screen w-full">
      <div className="book-reader contrast-bg flex h-full w-full flex-col">
        <BookHeader
          title={book.title}
          backLabel={BACK_TO_LIBRARY}
          onBack={goToLibrary}
          contentsOpen={contentsOpen}
          onToggleContents={() => {
            setSettingsOpen(false);
            setContentsOpen((open) => !open);
          }}
          accessibilityOpen={settingsOpen}
          onToggleAccessibility={() => {
            setContentsOpen(false);
            setSettingsOpen((open) => !open);
          }}
        />
        <main className={`contrast-level-${clampBookContrast(settings.contrast)} ${fontClass} min-h-0 flex-1`}>
          <BookPageViewer
            pages={book.pages}
            currentPage={currentPage}
            onChangePage={changePage}
            currentAudioTime={narration.currentAudioTime}
            activeSegmentId={narration.activeSegmentId}
            bookSlug={slug}
            textSize={settings.textSize}
            fontFamily={settings.fontFamily}
            textBackgroundOpacity={pageTextBackground(settings.contrast, settings.textBackgroundOpacity)}
            imageScale={settings.imageScale}
            readerScale={settings.readerScale}
            videoLSEOn={settings.videoLSEOn}
            onToggleVideoLSE={settings.toggleVideoLSE}
            onNextOutOfBounds={
              pastLast === 'glossary' ? openGlossary : pastLast === 'activities' ? openActivities : undefined
            }
          />
        </main>
        <BookAudioBar
          currentPage={currentPage}
          totalPages={book.pages.length}
          hasAudio={(page?.audioSegments.length ?? 0) > 0}
          narrationOn={narrationOn}
          paused={narration.paused}
          currentTime={narration.currentAudioTime}
          duration={narration.duration}
          audioSpeed={settings.audioSpeed}
          offline={!online}
          onPrevPage={() => changePage(Math.max(0, currentPage - 1))}
          onNextPage={() => changePage(Math.min(lastIndex, currentPage + 1))}
          onToggleNarration={toggleNarration}
          onPauseResume={narration.paused ? narration.resume : narration.pause}
          onSeek={narration.seek}
          onCycleSpeed={() => settings.setAudioSpeed(nextBookAudioSpeed(settings.audioSpeed))}
        />
        {contentsOpen && (
          <BookContentsSidebar
            pages={book.pages}
            currentPage={currentPage}
            onSelectPage={(index) => {
              changePage(index);
              setContentsOpen(false);
            }}
            onGoToGlossary={openGlossary}
            onGoToActivities={openActivities}
            isInGlossary={false}
            isInActivitiesIndex={false}
            onClose={() => setContentsOpen(false)}
            activities={book.activities}
          />
        )}
        {settingsOpen && <BookAccessibilityPanel {...panel} onClose={() => setSettingsOpen(false)} />}
      </div>
    </BookThemeWrapper>
  );
}

function ReaderStatusFrame({ loading, error, hint, onBack }: { loading: boolean; error: string | null; hint: boolean; onBack: () => void }) {
  return (
    <div className="flex h-screen w-full flex-col bg-white">
      <div className="flex items-center px-4 py-3">
        <button
          type="button"
          aria-label={BACK_TO_LIBRARY}
          onClick={onBack}
          className="flex min-h-11 min-w-11 items-center gap-2 rounded-full px-3 font-semibold text-book-primary-700 hover:bg-book-primary-50"
        >
          <Icon name="arrow_left" size={20} />
          Biblioteca
        </button>
      </div>
      {loading ? (
        <div className="flex flex-1 flex-col items-center justify-center gap-2 px-6 text-center">
          <p className="text-lg text-gray-600">Cargando libro…</p>
        </div>
      ) : (
        <ErrorScreen className="min-h-0" title={LOAD_FAILED_TITLE} message={error || BOOK_UNAVAILABLE} hint={hint ? OFFLINE_HINT : undefined} />
      )}
    </div>
  );
}
