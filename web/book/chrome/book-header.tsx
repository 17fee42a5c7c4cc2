import type { ReactNode } from 'react';
import clsx from 'clsx';
import { BOOK_STRINGS } from '../strings';
import { AccessibilityIcon, BackArrowIcon, ContentsIcon } from '../../shared/icons/reader-icons';

export interface BookHeaderProps {
  /** The book's title, the screen's heading. */
  title: string;
  /** Accessible name of the back button. */
  backLabel: string;
  onBack: () => void;
  /** False where the screen's own level-one heading is another (an activity's title). */
  titleIsHeading?: boolean;
  contentsOpen?: boolean;
  onToggleContents?: () => void;
  accessibilityOpen?: boolean;
  onToggleAccessibility?: () => void;
}

const ROUND_BUTTON =
  'flex h-11 w-11 shrink-0 items-center justify-center rounded-full ' +
  'transition-[background-color,color,box-shadow] duration-250 ' +
  'hover:shadow-[0_10px_60px_color-mix(in_srgb,var(--color-book-shadow)_25%,transparent),0_5px_5px_color-mix(in_srgb,var(--color-book-shadow)_20%,transparent)] ' +
  'focus-visible:ring-2 focus-visible:ring-(--focus-ring) focus-visible:ring-offset-2';
const TITLE = 'contrast-primary max-w-[60vw] truncate text-center font-fredoka text-2xl lg:text-3xl';
const UNPRESSED = 'bg-book-primary-50 text-book-primary-700 hover:bg-book-primary-600 hover:text-book-primary-50';
const PRESSED = 'bg-book-primary-600 text-book-primary-50 hover:bg-book-primary-700';

interface HeaderToggleProps {
  label: string;
  pressed: boolean;
  onToggle: () => void;
  children: ReactNode;
}

function HeaderToggle({ label, pressed, onToggle, children }: HeaderToggleProps) {
  return (
    <button
      type="button"
      aria-label={label}
      aria-pressed={pressed}
      onClick={onToggle}
      className={clsx(ROUND_BUTTON, pressed ? PRESSED : UNPRESSED)}
    >
      {children}
    </button>
  );
}

/** Header bar of the book screens: back, title, and the reader's two toggles. */
export function BookHeader({
  title,
  backLabel,
  onBack,
  titleIsHeading = true,
  contentsOpen = false,
  onToggleContents,
  accessibilityOpen = false,
  onToggleAccessibility,
}: BookHeaderProps) {
  return (
    <header className="contrast-bg relative z-50 grid grid-cols-[1fr_auto_1fr] items-center gap-4 px-4 py-3 lg:px-6">
      <div className="flex justify-start">
        <button type="button" aria-label={backLabel} onClick={onBack} className={clsx(ROUND_BUTTON, UNPRESSED)}>
          <BackArrowIcon />
        </button>
      </div>
      {titleIsHeading ? (
        <h1 className={TITLE}>{title}</h1>
      ) : (
        <p className={TITLE}>{title}</p>
      )}
      <div className="flex items-center justify-end gap-3 lg:gap-4">
        {onToggleContents && (
          <HeaderToggle label={BOOK_STRINGS.header.contents} pressed={contentsOpen} onToggle={onToggleContents}>
            <ContentsIcon />
          </HeaderToggle>
        )}
        {onToggleAccessibility && (
          <HeaderToggle label={BOOK_STRINGS.header.accessibility} pressed={accessibilityOpen} onToggle={onToggleAccessibility}>
            <AccessibilityIcon />
          </HeaderToggle>
        )}
      </div>
    </header>
  );
}
