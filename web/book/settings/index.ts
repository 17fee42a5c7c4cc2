export {
  BOOK_SETTINGS_DEFAULTS,
  BOOKS_ACCESSIBILITY_PERSIST_NAME,
  BOOKS_ACCESSIBILITY_VERSION,
  MAX_BOOK_CONTRAST,
  booksAccessibilityStore,
  clampBookContrast,
  type BookFontFamily,
  type BookReaderActions,
  type BookReaderSettings,
  type BooksAccessibilityState,
} from './books-accessibility-store';
export { BOOK_AUDIO_SPEEDS, nextBookAudioSpeed } from './audio-speeds';
export { applyBookContrast } from './stored-level';
export { useBookContrast } from './use-book-contrast';
export { READER_TEXT_SIZE_MAX, READER_TEXT_SIZE_MIN, followReaderTextSize } from './reader-text-size';
