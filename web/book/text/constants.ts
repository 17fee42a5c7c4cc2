// Small constants that several parts of the book reader share.

/** Background and text of the spoken word. */
export const HIGHLIGHT_COLORS = Object.freeze({ bg: '#FCFC01', color: '#000000' });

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
  { background: '#DBEAFE', border: '#93C5FD' }, // blue
  { background: '#DCFCE7', border: '#86EFAC' }, // green
  { background: '#F3E8FF', border: '#D8B4FE' }, // purple
  { background: '#FFEDD5', border: '#FDBA74' }, // orange
  { background: '#FCE7F3', border: '#F9A8D4' }, // pink
  { background: '#CFFAFE', border: '#67E8F9' }, // cyan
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
