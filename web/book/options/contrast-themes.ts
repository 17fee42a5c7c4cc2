// The reader's contrast levels as the reading-options panel names them. The
// colours of each level, palette and panel swatch alike, live in the style
// sheet (contrast.css and book-options.css).

export interface BookContrastTheme {
  /** The sample drawn on the level's button. */
  label: string;
  name: string;
  /** Accessible name and tooltip of the level's button. */
  description: string;
}

/** Indexed by contrast level, 0 to 4. */
export const BOOK_CONTRAST_THEMES: readonly BookContrastTheme[] = [
  { label: 'Aa', name: 'Normal', description: 'Standard colors with darker theme' },
  { label: 'Aa', name: 'Sepia', description: 'Warm sepia background with black text' },
  { label: 'Aa', name: 'Papel', description: 'Vintage paper background with black text' },
  { label: 'Aa', name: 'Noche', description: 'Dark theme with yellow text' },
  { label: 'Aa', name: 'Verde', description: 'Soft green background with yellow highlighting' },
];

/** The pill under the level buttons; a stored level outside 0..4 reads "Normal". */
export function contrastThemeName(level: number): string {
  return (Number.isInteger(level) ? BOOK_CONTRAST_THEMES[level]?.name : undefined) ?? 'Normal';
}
