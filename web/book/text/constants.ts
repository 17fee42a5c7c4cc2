// Small constants that several parts of the book reader share.

/** Background and text of the spoken word: the same yellow in every palette, as in the booklets. */
export const HIGHLIGHT_COLORS = Object.freeze({ bg: 'var(--color-blk-spoken)', color: 'var(--color-blk-on-spoken)' });

/** A 1 × 1 transparent picture: the poster of every book video. */
export const TRANSPARENT_GIF =
  'data:image/gif;base64,R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7';

/** The spoken feedback of a book activity that brings none of its own. */
export const BOOK_FEEDBACK_CLIPS = Object.freeze({
  feedbackCorrect: '/audios/activities/VO_Muy bien.wav',
  feedbackIncorrect: '/audios/activities/VO_Intenta de nuevo.wav',
});

/** Volume of book activity feedback and instructions. */
export const BOOK_ACTIVITY_VOLUME = 0.8;

export interface ActivityCardColor {
  background: string;
  border: string;
}

/** Card colours, taken by index modulo their number. */
export const ACTIVITY_CARD_COLORS: readonly ActivityCardColor[] = Object.freeze([
  { background: 'var(--color-book-blue-100)', border: 'var(--color-book-blue-300)' }, // blue
  { background: 'var(--color-book-green-100)', border: 'var(--color-book-green-300)' }, // green
  { background: 'var(--color-book-purple-100)', border: 'var(--color-book-purple-300)' }, // purple
  { background: 'var(--color-book-orange-100)', border: 'var(--color-book-orange-300)' }, // orange
  { background: 'var(--color-book-pink-100)', border: 'var(--color-book-pink-300)' }, // pink
  { background: 'var(--color-book-cyan-100)', border: 'var(--color-book-cyan-300)' }, // cyan
]);

/** Font id of the reading settings → font family of the text blocks. */
export const BOOK_FONT_VARIABLES: Readonly<Record<string, string>> = Object.freeze({
  montserrat: 'var(--font-montserrat, sans-serif)',
  fredoka: 'var(--font-fredoka, sans-serif)',
  'fredoka-one': 'var(--font-fredoka-one, sans-serif)',
  quicksand: 'var(--font-quicksand, sans-serif)',
});

export function bookFontVariable(fontId: string): string {
  return Object.hasOwn(BOOK_FONT_VARIABLES, fontId) ? BOOK_FONT_VARIABLES[fontId] : BOOK_FONT_VARIABLES.montserrat;
}
