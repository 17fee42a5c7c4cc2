// The screens around the reader (glossary, activities) have base text sizes of
// their own, larger than the page's; the reader's text size moves them by the
// same number of pixels it moves the page text, so a child who needs large
// letters in the book finds them there too.
import { BOOK_SETTINGS_DEFAULTS } from './books-accessibility-store';

/** The reading-options panel's limits for the text size. */
export const READER_TEXT_SIZE_MIN = 18;
export const READER_TEXT_SIZE_MAX = 48;

/**
 * `baseSize` at the reader's default text size, growing with it pixel for
 * pixel. A stored size is taken unchecked: past the panel's limits it counts
 * as the nearest limit, and anything that is no number as the default.
 */
export function followReaderTextSize(baseSize: number, readerTextSize: unknown): number {
  const size =
    typeof readerTextSize === 'number' && Number.isFinite(readerTextSize) ? readerTextSize : BOOK_SETTINGS_DEFAULTS.textSize;
  const within = Math.min(READER_TEXT_SIZE_MAX, Math.max(READER_TEXT_SIZE_MIN, size));
  return baseSize + within - BOOK_SETTINGS_DEFAULTS.textSize;
}
