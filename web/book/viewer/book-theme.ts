// A book's own theme, published as style variables for the page text and picture.

export interface BookTheme {
  colorPrimary?: string;
  colorAccent?: string;
  textWeight?: number | string;
  letterSpacing?: string | number;
  wordSpacing?: string | number;
  textLineHeightNoBg?: number | string;
  textLineHeightWithBg?: number | string;
  imageSaturation?: number | string;
  fontFamilyDefault?: string;
}

export const DEFAULT_BOOK_FONT = 'montserrat';

const filled = (v: unknown) => v !== undefined && v !== null && v !== '';

/** The style variables of a theme; an absent theme sets none. */
export function bookThemeVariables(theme: BookTheme | undefined | null): Record<string, string> {
  const vars: Record<string, string> = {};
  if (!theme) return vars;
  if (filled(theme.colorPrimary)) vars['--book-color-primary'] = String(theme.colorPrimary);
  if (filled(theme.colorAccent)) vars['--book-color-accent'] = String(theme.colorAccent);
  if (filled(theme.textWeight) && theme.textWeight !== 0) vars['--book-text-weight'] = String(theme.textWeight);
  if (filled(theme.letterSpacing) && theme.letterSpacing !== 0)
    vars['--book-text-letter-spacing'] = String(theme.letterSpacing);
  if (filled(theme.wordSpacing) && theme.wordSpacing !== 0) vars['--book-text-word-spacing'] = String(theme.wordSpacing);
  // Line heights and saturation count even at 0.
  if (theme.textLineHeightNoBg !== undefined && theme.textLineHeightNoBg !== null)
    vars['--book-text-line-height-no-bg'] = String(theme.textLineHeightNoBg);
  if (theme.textLineHeightWithBg !== undefined && theme.textLineHeightWithBg !== null)
    vars['--book-text-line-height-with-bg'] = String(theme.textLineHeightWithBg);
  if (theme.imageSaturation !== undefined && theme.imageSaturation !== null)
    vars['--book-image-saturation'] = String(theme.imageSaturation);
  return vars;
}

/** The theme record of a book's metadata, when it has one. */
export function themeOfMetadata(metadata: Record<string, unknown> | undefined | null): BookTheme | undefined {
  const theme = metadata?.theme;
  return theme && typeof theme === 'object' ? (theme as BookTheme) : undefined;
}
