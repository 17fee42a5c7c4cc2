import { BOOK_DISABLED } from '../../../shared/disabled-look';
import { lockedButton } from '../../../shared/focus/locked';
import { Icon } from '../../../assets/icons/icon';
import { BOOK_STRINGS } from '../../strings';

export interface ActivityPageArrowsProps {
  currentPage: number;
  lastPageIndex: number;
  onChangePage: (position: number) => void;
}

/** Where each arrow leads, or null when it is disabled. */
export function activityArrowTargets(currentPage: number, lastPageIndex: number): { previous: number | null; next: number | null } {
  return {
    previous: currentPage <= 0 ? null : currentPage - 1,
    next: currentPage >= lastPageIndex ? null : currentPage + 1,
  };
}

const ARROW =
  'fixed top-1/2 z-20 flex min-h-[44px] min-w-[44px] -translate-y-1/2 items-center justify-center rounded-full ' +
  'text-primary-600 transition-colors enabled:not-aria-disabled:hover:text-primary-700 ' + BOOK_DISABLED + ' ' +
  'focus-visible:ring-2 focus-visible:ring-(--focus-ring)';

/** The chevrons to the previous and next activity at the window's edges. */
export function ActivityPageArrows({ currentPage, lastPageIndex, onChangePage }: ActivityPageArrowsProps) {
  const { previous, next } = activityArrowTargets(currentPage, lastPageIndex);
  return (
    <>
      <button
        type="button"
        aria-label={BOOK_STRINGS.activityRenderer.previous}
        className={`${ARROW} left-2`}
        {...lockedButton(previous === null, () => previous !== null && onChangePage(previous))}
      >
        <Icon name="chevron_left" size={32} className="h-8 w-8 lg:h-10 lg:w-10" />
      </button>
      <button
        type="button"
        aria-label={BOOK_STRINGS.activityRenderer.next}
        className={`${ARROW} right-2`}
        {...lockedButton(next === null, () => next !== null && onChangePage(next))}
      >
        <Icon name="chevron_right" size={32} className="h-8 w-8 lg:h-10 lg:w-10" />
      </button>
    </>
  );
}
