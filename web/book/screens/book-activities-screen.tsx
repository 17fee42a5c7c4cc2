// A book's activities: the index at "leer/:bookSlug/actividades", one activity
// at "leer/:bookSlug/actividades/:actId". Positions in the book's activity list
// become routes here, so the screen stays while the activities change.
import { useEffect, useMemo, useState } from 'react';
import { useNavigate, useParams } from '../../shared/routing/router';
import { Icon } from '../../assets/icons/icon';
import { resolveBookMedia } from '../../data/book-media';
import type { BookContent } from '../../data/document-types';
import { loadBook } from '../../data/documents';
import { reportFailure } from '../../data/failure-text';
import { ERROR_ACTION_CLASS, ErrorScreen } from '../../shared/widgets/error-notice';
import { BookActivitiesIndex } from '../activities/index/book-activities-index';
import {
  ACTIVITIES_INDEX_PAGE,
  ACTIVITIES_SCREEN_TEXTS as TEXTS,
  ACTIVITIES_TEXT_SIZE,
  activitiesOf,
  backToBookPath,
  completionLine,
  findActivity,
  groupActivitiesByType,
  groupPath,
  indexPagePath,
  positionPath,
  startPath,
} from '../activities/screen/activities-logic';
import { BookActivityRenderer } from '../activities/screen/book-activity-renderer';
import { BookHeader } from '../chrome/book-header';
import { bookActivitiesPath } from '../reader/reader-logic';
import { booksAccessibilityStore, followReaderTextSize } from '../settings';
import { bookFontVariable } from '../text/constants';

type Loaded = { slug: string; book: BookContent | null; error: string | null };

export function BookActivitiesScreen() {
  const { bookSlug, actId } = useParams();
  const navigate = useNavigate();
  const activityNarrationOn = booksAccessibilityStore((settings) => settings.activityNarrationOn);
  // The reader's letters reach its activities: their size and font.
  const textSize = followReaderTextSize(ACTIVITIES_TEXT_SIZE, booksAccessibilityStore((settings) => settings.textSize));
  const font = { fontFamily: bookFontVariable(booksAccessibilityStore((settings) => settings.fontFamily)) };
  const [loaded, setLoaded] = useState<Loaded | null>(null);

  useEffect(() => {
    if (!bookSlug) return;
    // A newer slug or leaving the screen drops this load's result.
    let current = true;
    loadBook(bookSlug)
      .then(resolveBookMedia)
      .then(
        (book) => current && setLoaded({ slug: bookSlug, book, error: null }),
        (failure: unknown) => current && setLoaded({ slug: bookSlug, book: null, error: reportFailure('[activities] load failed:', failure) }),
      );
    return () => {
      current = false;
    };
  }, [bookSlug]);

  const slug = bookSlug ?? '';
  const shown = bookSlug && loaded?.slug === bookSlug ? loaded : null;
  const book = shown?.book ?? null;
  const items = activitiesOf(book);
  const groups = useMemo(() => groupActivitiesByType(items), [items]);

  const go = (path: string | null) => {
    if (path !== null) navigate(path);
  };
  const backToBook = () => navigate(backToBookPath(slug, book));

  if (bookSlug && shown === null) {
    return (
      <div className="flex h-screen items-center justify-center">
        <p className="text-base text-book-ink-muted">{TEXTS.loading}</p>
      </div>
    );
  }

  if (!bookSlug || book === null || shown?.error) {
    return (
      <ScreenNotice
        title={TEXTS.loadFailed}
        message={!bookSlug ? TEXTS.noSlug : shown?.error || TEXTS.unavailable}
        action={TEXTS.backToBook}
        onAction={backToBook}
      />
    );
  }

  if (actId !== undefined) {
    const found = findActivity(items, actId);
    if (found === null) {
      return (
        <ScreenNotice message={TEXTS.notFound} action={TEXTS.seeActivities} onAction={() => navigate(bookActivitiesPath(slug))} />
      );
    }
    return (
      <div className="flex h-screen flex-col">
        <BookHeader
          title={book.title}
          titleIsHeading={false}
          backLabel={TEXTS.backToActivities}
          onBack={() => navigate(bookActivitiesPath(slug))}
        />
        <main className="min-h-0 flex-1" style={font}>
          <BookActivityRenderer
            activity={found.activity}
            currentPage={found.position}
            totalPages={items.length}
            textSize={textSize}
            activityNarrationOn={activityNarrationOn}
            activitiesIndexPage={ACTIVITIES_INDEX_PAGE}
            onChangePage={(position) => go(positionPath(slug, items, position))}
            onComplete={(id, isCorrect) => console.info(completionLine(id, isCorrect))}
          />
        </main>
      </div>
    );
  }

  return (
    <div className="flex h-screen flex-col">
      <BookHeader title={book.title} backLabel={TEXTS.backToBook} onBack={backToBook} />
      <main className="min-h-0 flex-1" style={font}>
        <BookActivitiesIndex
          activities={book.activities}
          currentPage={1}
          totalPages={2}
          textSize={textSize}
          activityGroups={groups}
          onChangePage={(page) => go(indexPagePath(slug, book, page))}
          onStartSequentialActivities={() => go(startPath(slug, items))}
          onGoToActivityGroup={(type) => go(groupPath(slug, groups, type))}
        />
      </main>
    </div>
  );
}

interface ScreenNoticeProps {
  title?: string;
  message: string;
  action: string;
  onAction: () => void;
}

function ScreenNotice({ title, message, action, onAction }: ScreenNoticeProps) {
  return (
    <ErrorScreen title={title} message={message}>
      <button type="button" onClick={onAction} className={ERROR_ACTION_CLASS}>
        <Icon name="chevron_left" size={20} />
        {action}
      </button>
    </ErrorScreen>
  );
}
