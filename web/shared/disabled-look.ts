// A control that cannot be used now is greyed and edged with dashes, never
// faded: its ink keeps 4.5:1 and its edge 3:1 in every theme, and the dashes
// tell it from a usable one even where a theme's muted ink is its own ink.
// Each look covers a disabled control and one that keeps the keyboard while it
// cannot act (aria-disabled: a stepper at its limit, a page arrow at the end).

const BOOK_GREYED =
  'disabled:border-2 disabled:border-dashed disabled:border-book-ink-muted disabled:text-book-ink-muted ' +
  'aria-disabled:border-2 aria-disabled:border-dashed aria-disabled:border-book-ink-muted aria-disabled:text-book-ink-muted';

/** The book reader's, with the reading level's muted ink. */
export const BOOK_DISABLED = `disabled:cursor-not-allowed aria-disabled:cursor-not-allowed ${BOOK_GREYED}`;

/** The same for a filled button: its fill gives way to the level's soft ground. */
export const BOOK_DISABLED_FILLED = `${BOOK_DISABLED} disabled:bg-book-surface-soft aria-disabled:bg-book-surface-soft`;

/** A filled book button held while it gets ready: greyed the same, with a cursor that says wait. */
export const BOOK_BUSY_FILLED = `disabled:cursor-wait aria-disabled:cursor-wait ${BOOK_GREYED} disabled:bg-book-surface-soft aria-disabled:bg-book-surface-soft`;

/** A booklet's, with its theme's secondary ink on its surface. */
export const BOOKLET_DISABLED =
  'disabled:cursor-not-allowed disabled:border-2 disabled:border-dashed disabled:border-text-secondary disabled:bg-surface disabled:text-text-secondary disabled:shadow-none ' +
  'aria-disabled:cursor-not-allowed aria-disabled:border-2 aria-disabled:border-dashed aria-disabled:border-text-secondary aria-disabled:bg-surface aria-disabled:text-text-secondary aria-disabled:shadow-none';

/** The library's screens', with the theme's soft ink on its raised ground. */
export const SHELL_DISABLED =
  'disabled:cursor-not-allowed disabled:border-2 disabled:border-dashed disabled:border-blk-text-muted disabled:bg-blk-surface-raised disabled:text-blk-text-soft disabled:shadow-none ' +
  'aria-disabled:cursor-not-allowed aria-disabled:border-2 aria-disabled:border-dashed aria-disabled:border-blk-text-muted aria-disabled:bg-blk-surface-raised aria-disabled:text-blk-text-soft aria-disabled:shadow-none';
