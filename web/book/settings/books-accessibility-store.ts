// The picture-book reader's own reading settings, kept in the settings table
// as "books-accessibility", apart from the booklet settings.
import { create } from 'zustand';
import { sqlitePersist } from '../../data/sqlite-persist';
import { BOOKS_ACCESSIBILITY_PERSIST_NAME, BOOKS_ACCESSIBILITY_VERSION, clampBookContrast } from './stored-level';

export { BOOKS_ACCESSIBILITY_PERSIST_NAME, BOOKS_ACCESSIBILITY_VERSION, MAX_BOOK_CONTRAST, clampBookContrast } from './stored-level';

export type BookFontFamily = 'montserrat' | 'fredoka';

/** The stored fields, in the order they are written. */
export interface BookReaderSettings {
  /** Contrast level 0..4. */
  contrast: number;
  /** Pixels, for page text blocks without a size of their own. */
  textSize: number;
  /** Size factor of the page box, picture and text layer. */
  imageScale: number;
  /** Zoom of the whole page; at 0.8 the page just fits its area. */
  readerScale: number;
  /** Narration playback rate. */
  audioSpeed: number;
  /** Percent, 0..100. */
  textBackgroundOpacity: number;
  fontFamily: BookFontFamily;
  activityNarrationOn: boolean;
  videoLSEOn: boolean;
}

export interface BookReaderActions {
  setContrast(level: number): void;
  setTextSize(value: number): void;
  setImageScale(value: number): void;
  setReaderScale(value: number): void;
  setAudioSpeed(value: number): void;
  setTextBackgroundOpacity(value: number): void;
  setFontFamily(value: BookFontFamily): void;
  toggleActivityNarration(): void;
  toggleVideoLSE(): void;
  reset(): void;
}

export type BooksAccessibilityState = BookReaderSettings & BookReaderActions;


export const BOOK_SETTINGS_DEFAULTS: Readonly<BookReaderSettings> = Object.freeze({
  contrast: 0,
  textSize: 18,
  imageScale: 1,
  readerScale: 0.8,
  audioSpeed: 1,
  textBackgroundOpacity: 0,
  fontFamily: 'montserrat',
  activityNarrationOn: true,
  videoLSEOn: false,
});


/**
 * Created, and its row read, when the interface's script is evaluated; until
 * the row arrives screens render with the defaults. Only the contrast level
 * is limited here: the other bounds belong to the panel's controls. A stored
 * row of another version is ignored (no migration) and replaced at the first
 * change.
 */
export const booksAccessibilityStore = create<BooksAccessibilityState>()(
  sqlitePersist(
    (set) => ({
      ...BOOK_SETTINGS_DEFAULTS,
      setContrast: (level) => set({ contrast: clampBookContrast(level) }),
      setTextSize: (textSize) => set({ textSize }),
      setImageScale: (imageScale) => set({ imageScale }),
      setReaderScale: (readerScale) => set({ readerScale }),
      setAudioSpeed: (audioSpeed) => set({ audioSpeed }),
      setTextBackgroundOpacity: (textBackgroundOpacity) => set({ textBackgroundOpacity }),
      setFontFamily: (fontFamily) => set({ fontFamily }),
      toggleActivityNarration: () => set((state) => ({ activityNarrationOn: !state.activityNarrationOn })),
      toggleVideoLSE: () => set((state) => ({ videoLSEOn: !state.videoLSEOn })),
      reset: () => set({ ...BOOK_SETTINGS_DEFAULTS }),
    }),
    { name: BOOKS_ACCESSIBILITY_PERSIST_NAME, version: BOOKS_ACCESSIBILITY_VERSION },
  ),
);
