// The reader's contrast levels as the reading-options panel names them. The
// colours of each level are in web/assets/theme-colours.mjs (contrast.css is
// written from them); its button in the panel keeps its own (book-options.css).

export interface BookContrastTheme {
  /** The sample drawn on the level's button. */
  label: string;
  name: string;
  /** Accessible name and tooltip of the level's button. */
  description: string;
}

/** Indexed by contrast level, 0 to 4. */
export const BOOK_CONTRAST_THEMES: readonly BookContrastTheme[] = [
  { label: 'Aa', name: 'Normal', description: 'Contraste Normal: colores de siempre' },
  { label: 'Aa', name: 'Sepia', description: 'Contraste Sepia: fondo sepia cálido con texto negro' },
  { label: 'Aa', name: 'Papel', description: 'Contraste Papel: fondo de papel antiguo con texto negro' },
  { label: 'Aa', name: 'Noche', description: 'Contraste Noche: fondo oscuro con texto amarillo' },
  { label: 'Aa', name: 'Verde', description: 'Contraste Verde: fondo verde suave con resaltado amarillo' },
];

/** The pill under the level buttons; a stored level outside 0..4 reads "Normal". */
export function contrastThemeName(level: number): string {
  return (Number.isInteger(level) ? BOOK_CONTRAST_THEMES[level]?.name : undefined) ?? 'Normal';
}
