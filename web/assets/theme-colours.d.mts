// Types of theme-colours.mjs, the one source of the reading themes' colours.
import type { ContrastThemeId } from '../data/reading-presets';

export interface ThemeColors {
  bg: string;
  surface: string;
  text: string;
  text2: string;
  accent: string;
  border: string;
  focus: string;
  success: string;
  error: string;
  /** Only "alto": a second colour around the focus indicator. */
  focusHalo?: string;
}

export const CONTRAST_THEME_COLORS: Readonly<Record<ContrastThemeId, ThemeColors>>;

type ReadingPaletteId = ContrastThemeId | '1' | '2' | '3' | '4';
export const READING_PALETTES: Readonly<Record<ReadingPaletteId, Readonly<Record<string, string>>>>;
export const RETINTS: Readonly<Record<Exclude<ReadingPaletteId, 'normal'>, { dark?: boolean; strong?: boolean; neutrals: readonly string[] }>>;
/** Custom property name (without "--") -> colour. */
export function readingPalette(id: ReadingPaletteId): Record<string, string>;
