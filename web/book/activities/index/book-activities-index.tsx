// The first view of a book's activities: its title, a start button and one
// card per type of activity, each opening its group's first activity.
import { useState } from 'react';
import { BOOK_DISABLED } from '../../../shared/disabled-look';
import { lockedButton } from '../../../shared/focus/locked';
import clsx from 'clsx';
import { useTitleFit } from '../../../blocks/shared/title-fit';
import { Icon } from '../../../assets/icons/icon';
import type { BookActivities } from '../../../data/document-types';
import { BOOK_STRINGS } from '../../strings';
import { BOOK_SETTINGS_DEFAULTS } from '../../settings';
import {
  activityCardLook,
  activityCardTexts,
  indexFontSizes,
  indexHeading,
  indexSummary,
  type ActivityGroup,
} from './index-logic';

export interface BookActivitiesIndexProps {
  /** The book's activities record; only its `title` is shown. */
  activities: Pick<BookActivities, 'title'> | undefined;
  currentPage: number;
  totalPages: number;
  textSize?: number;
  onChangePage: (page: number) => void;
  onStartSequentialActivities: () => void;
  onGoToActivityGroup: (type: string) => void;
  activityGroups: readonly ActivityGroup[];
}

const ARROW =
  'flex min-h-11 min-w-11 shrink-0 items-center justify-center self-center rounded-full text-primary-600 ' +
  'transition-colors enabled:not-aria-disabled:hover:text-primary-700 ' + BOOK_DISABLED;
const CHEVRON = 'h-8 w-8 lg:h-10 lg:w-10';

export function BookActivitiesIndex({
  activities,
  currentPage,
  totalPages,
  textSize = 20,
  onChangePage,
  onStartSequentialActivities,
  onGoToActivityGroup,
  activityGroups,
}: BookActivitiesIndexProps) {
  const sizes = indexFontSizes(textSize);
  const texts = BOOK_STRINGS.activityIndex;
  const title = indexHeading(activities?.title);
  // In a narrow column the heading is drawn smaller before a word of it breaks: only as far as
  // its widest word needs, which stays at the reader's own letter size (the activities draw theirs
  // a step larger) unless a word is wider even there (the bold "Actividades" at the largest letters
  // in a 400 px window); then down to the default letters, a word cut in two being worse.
  const [heading, setHeading] = useState<HTMLHeadingElement | null>(null);
  const { scale, breaks } = useTitleFit(heading, heading?.parentElement ?? null, title, sizes.heading / textSize, BOOK_SETTINGS_DEFAULTS.textSize);

  return (
    // A narrow window keeps its width for the words: no gap beside the arrows.
    <div className="flex h-full w-full gap-2 bg-background p-2 max-sm:gap-0">
      <button
        type="button"
        aria-label={BOOK_STRINGS.activityRenderer.previous}
        {...lockedButton(!(currentPage > 0), () => onChangePage(currentPage - 1))}
        className={ARROW}
      >
        <Icon name="chevron_left" className={CHEVRON} />
      </button>

      {/* Room at the scrolling area's sides for the rings of the cards along them. */}
      <div className="min-w-0 flex-1 overflow-y-auto px-[5px]">
        {/* The activities' letter size, which the heading's fit reckons from. */}
        <div className="mx-auto flex max-w-5xl flex-col items-center gap-6 py-6 text-center" style={{ fontSize: textSize }}>
          <h2 ref={setHeading} className="font-bold text-book-accent [overflow-wrap:anywhere]" style={{ fontSize: sizes.heading * scale }}>
            {/* Each word a box no line breaks inside, unless even the smallest size cannot hold it:
                a word broken by the line's rounding would make the fit swing. */}
            {title.split(/(\s+)/).map((piece, i) =>
              i % 2 === 1 || breaks ? piece : <span key={i} className="inline-block whitespace-nowrap">{piece}</span>,
            )}
          </h2>
          <p className="max-w-xl text-gray-600" style={{ fontSize: sizes.lead }}>
            {texts.chooseOrStart}
          </p>

          <button
            type="button"
            onClick={onStartSequentialActivities}
            className={
              // In a narrow column with large letters the word goes below the icon, and the sides give it room.
              'flex min-h-11 min-w-[200px] max-w-full flex-wrap items-center justify-center gap-3 rounded-full px-8 py-3 max-sm:px-4 font-bold text-book-on-deep shadow-lg ' +
              'bg-linear-to-r from-book-primary-500 to-book-primary-600 transition-transform duration-200 ' +
              'hover:scale-105 hover:from-book-primary-600 hover:to-book-primary-700'
            }
            style={{ fontSize: sizes.start }}
          >
            <Icon name="play" size={Math.max(24, Math.round(sizes.start * 0.9))} />
            {texts.startAll}
          </button>

          <ul className="grid w-full max-w-4xl grid-cols-1 gap-4 md:grid-cols-2">
            {activityGroups.map((group, index) => {
              const look = activityCardLook(group.activities[0]?.type ?? group.type);
              const card = activityCardTexts(group);
              return (
                <li key={group.type} className="relative flex">
                  <button
                    type="button"
                    onClick={() => onGoToActivityGroup(group.type)}
                    // The card's pieces would otherwise run together into one name.
                    aria-label={`${card.title}. ${card.description}`}
                    className={clsx(
                      'relative flex min-h-[180px] w-full flex-col items-center justify-center gap-2 rounded-2xl px-6 pb-8',
                      'bg-linear-to-br text-center text-book-on-deep shadow-lg transition-transform duration-200 hover:scale-105',
                      look.gradientClass,
                    )}
                    // Room above the icon for the badges, which grow with the text.
                    style={{ paddingTop: `calc(${sizes.badge * 1.5}px + 1rem)` }}
                  >
                    <Icon name={look.icon} size={48} />
                    <span className="font-bold [overflow-wrap:anywhere]" style={{ fontSize: sizes.cardTitle }}>
                      {card.title}
                    </span>{' '}
                    <span className="text-book-on-deep [overflow-wrap:anywhere]" style={{ fontSize: sizes.cardDescription }}>
                      {card.description}
                    </span>
                    <span aria-hidden="true" className="absolute bottom-3 left-1/2 flex -translate-x-1/2 gap-1">
                      {group.activities.map((activity, dot) => (
                        <span key={`${activity.id}-${dot}`} data-testid="activity-dot" className="h-2 w-2 rounded-full bg-book-on-deep/30" />
                      ))}
                    </span>
                  </button>
                  {/* Outside the button: its name is its title and description, as shown. Darkened, not
                      lightened, badges keep their white text at 4.5:1. */}
                  <span aria-hidden="true" className="pointer-events-none absolute top-3 left-3 flex min-h-8 min-w-[max(2rem,1.5em)] text-book-on-deep items-center justify-center rounded-full bg-book-shadow/20 font-bold"
                    style={{ fontSize: sizes.badge }}
                  >
                    {index + 1}
                  </span>
                  <span aria-hidden="true" className="pointer-events-none absolute top-3 right-3 text-book-on-deep rounded-full bg-book-shadow/20 px-3 py-1 font-semibold"
                    style={{ fontSize: sizes.pill }}
                  >
                    {card.pill}
                  </span>
                </li>
              );
            })}
          </ul>

          <p className="text-book-ink-muted" style={{ fontSize: sizes.footer }}>
            {indexSummary(activityGroups)}
          </p>
        </div>
      </div>

      <button
        type="button"
        aria-label={BOOK_STRINGS.activityRenderer.next}
        {...lockedButton(!(currentPage < totalPages - 1), () => onChangePage(currentPage + 1))}
        className={ARROW}
      >
        <Icon name="chevron_right" className={CHEVRON} />
      </button>
    </div>
  );
}
