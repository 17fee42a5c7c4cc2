import { useId, type ReactNode } from 'react';
import { useModalDialog } from '../../shared/focus/modal-dialog';
import clsx from 'clsx';
import { Icon, type IconName } from '../../assets/icons/icon';
import type { BookActivities, BookPage } from '../../data/document-types';
import { BOOK_STRINGS } from '../strings';
import { pageExcerpt, pageLabel } from './contents-logic';

export interface BookContentsSidebarProps {
  pages: BookPage[];
  /** 0-based index of the page on show. */
  currentPage: number;
  onSelectPage: (index: number) => void;
  onGoToGlossary?: () => void;
  onGoToActivities?: () => void;
  isInGlossary?: boolean;
  isInActivitiesIndex?: boolean;
  onClose: () => void;
  activities?: BookActivities;
}

const S = BOOK_STRINGS.sidebar;
const SECTION_HEADING = 'px-1 text-xs font-semibold uppercase tracking-wider text-gray-700';
const ENTRY = 'flex w-full items-center gap-3 rounded-lg border-2 p-2 text-left transition-colors';

interface ResourceEntryProps {
  icon: IconName;
  title: string;
  line: string;
  marked: boolean;
  look: { tile: string; title: string; marked: string };
  onChoose?: () => void;
}

function ResourceEntry({ icon, title, line, marked, look, onChoose }: ResourceEntryProps) {
  return (
    <button
      type="button"
      onClick={onChoose}
      aria-current={marked ? 'page' : undefined}
      className={clsx(ENTRY, marked ? look.marked : 'border-gray-200 hover:bg-gray-50')}
    >
      <span className={clsx('flex h-10 w-10 shrink-0 items-center justify-center rounded-lg', look.tile)}>
        <Icon name={icon} size={22} />
      </span>
      <span className="min-w-0 flex-1">
        <span className={clsx('block font-semibold', look.title)}>{title}</span>
        <span className="block break-words text-xs text-gray-700">{line}</span>
      </span>
    </button>
  );
}

const ACTIVITIES_LOOK = {
  tile: 'bg-book-purple-100 text-book-purple-600',
  title: 'text-book-purple-700',
  marked: 'border-book-purple-500 bg-book-purple-50 shadow-md',
};
const GLOSSARY_LOOK = {
  tile: 'bg-book-green-100 text-book-glossary',
  title: 'text-book-green-ink',
  marked: 'border-book-green-500 bg-book-green-50 shadow-md',
};

function Thumbnail({ page, index }: { page: BookPage; index: number }): ReactNode {
  if (!page.imageUrl) {
    return (
      <span className="flex h-8 w-12 shrink-0 items-center justify-center rounded bg-book-gray-200 text-xs text-book-gray-600">
        Pág
      </span>
    );
  }
  return (
    <img src={page.imageUrl} alt={S.pageOf(index)} className="h-8 w-12 shrink-0 rounded object-cover" loading="lazy" />
  );
}

/** The reader's contents: every page, then the activities and the glossary. */
export function BookContentsSidebar({
  pages,
  currentPage,
  onSelectPage,
  onGoToGlossary,
  onGoToActivities,
  isInGlossary = false,
  isInActivitiesIndex = false,
  onClose,
  activities,
}: BookContentsSidebarProps) {
  const headingId = useId();
  const dialog = useModalDialog(onClose);
  const onAPage = !isInGlossary && !isInActivitiesIndex;
  const activityCount = activities?.items.length ?? 0;

  return (
    <div className="fixed inset-0 z-[60]">
      <div data-testid="contents-backdrop" aria-hidden="true" className="absolute inset-0 bg-book-shadow/50" onClick={onClose} />
      <div
        {...dialog}
        aria-labelledby={headingId}
        className="absolute inset-y-0 left-0 flex w-80 flex-col overflow-y-auto bg-white shadow-2xl"
      >
        <div className="sticky top-0 z-10 flex items-center justify-between gap-2 bg-book-primary-600 px-4 py-2 text-book-on-deep">
          <div className="flex items-center gap-2">
            <Icon name="book_open" size={24} />
            <h2 id={headingId} className="text-lg font-bold">
              {S.contents}
            </h2>
          </div>
          <button
            type="button"
            aria-label={S.close}
            onClick={onClose}
            className="flex min-h-11 min-w-11 items-center justify-center rounded-full hover:bg-book-on-deep/20"
          >
            <Icon name="close" size={22} />
          </button>
        </div>

        <nav aria-labelledby={headingId} className="flex flex-1 flex-col">
          <section className="flex flex-col gap-2 p-4">
            <h3 className={SECTION_HEADING}>{S.bookPages}</h3>
            {/* Labels and excerpts wrap: this list is the only place they show whole. */}
            <ul className="flex flex-col gap-2">
              {pages.map((page, index) => {
                const current = onAPage && index === currentPage;
                return (
                  <li key={page.id}>
                    <button
                      type="button"
                      onClick={() => onSelectPage(index)}
                      aria-current={current ? 'page' : undefined}
                      className={clsx(
                        ENTRY,
                        current
                          ? 'border-book-primary-500 bg-primary-50 shadow-md'
                          : 'border-gray-200 hover:border-book-primary-200 hover:bg-gray-50',
                      )}
                    >
                      <Thumbnail page={page} index={index} />
                      <span className="min-w-0 flex-1">
                        <span className="block break-words text-sm font-semibold text-gray-800">
                          <span className="text-primary-600">{index + 1}.</span> {pageLabel(page, index)}
                        </span>
                        <span className="block break-words text-xs text-gray-700">{pageExcerpt(page)}</span>
                      </span>
                    </button>
                  </li>
                );
              })}
            </ul>
          </section>

          <section className="mx-4 flex flex-col gap-2 border-t border-gray-200 py-4">
            <h3 className={SECTION_HEADING}>{S.additionalResources}</h3>
            {onGoToActivities && activities && (
              <ResourceEntry
                icon="puzzle"
                title={S.activities}
                line={S.interactiveExercises(activityCount)}
                marked={isInActivitiesIndex}
                look={ACTIVITIES_LOOK}
                onChoose={onGoToActivities}
              />
            )}
            <ResourceEntry
              icon="file_text"
              title={S.glossaryTitle}
              line={S.glossaryDescription}
              marked={isInGlossary}
              look={GLOSSARY_LOOK}
              onChoose={onGoToGlossary}
            />
          </section>

          <footer className="mx-4 mb-4 mt-auto rounded-lg bg-gray-50 p-3 text-center text-sm text-gray-700">
            <p>{S.pageCount(pages.length)}</p>
            {activities && <p>{S.activityCount(activityCount)}</p>}
          </footer>
        </nav>
      </div>
    </div>
  );
}
