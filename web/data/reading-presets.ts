// The fixed vocabulary of the reading and accessibility settings: theme and
// font ids, numeric ranges, and the maps from ids of earlier versions. What
// the choices look like (colours, names, fonts) is in reading-choices.ts, so
// the start-up script, which reads the settings, does not carry it.
/** Booklet audio speeds, shared by the settings screen and the booklet viewer. */
export const AUDIO_SPEED_STEPS: readonly number[] = [0.5, 0.75, 1, 1.5];

export type ContrastThemeId = 'normal' | 'crema' | 'oscuro' | 'alto' | 'amarillo';

/** In the order of the theme buttons. */
export const CONTRAST_THEME_IDS: readonly ContrastThemeId[] = ['normal', 'crema', 'oscuro', 'alto', 'amarillo'];

export const LEGACY_CONTRAST_THEMES: Readonly<Record<string, ContrastThemeId>> = {
  light: 'normal',
  sepia: 'crema',
  dark: 'oscuro',
  high: 'alto',
};

export type ReadingFontId = 'montserrat' | 'andika' | 'atkinson' | 'lexend';
/** "normal" keeps the content's own font. */
export type FontFamilyId = 'normal' | ReadingFontId;

export const READING_FONT_IDS: readonly ReadingFontId[] = ['montserrat', 'andika', 'atkinson', 'lexend'];

export const LEGACY_FONT_FAMILIES: Readonly<Record<string, FontFamilyId>> = {
  school: 'andika',
  easy: 'atkinson',
  dyslexic: 'atkinson',
  modern: 'normal',
};

export interface SettingRange {
  min: number;
  max: number;
  step: number;
  default: number;
}

export const LETTER_SPACING_RANGE: SettingRange = { min: 0, max: 0.35, step: 0.05, default: 0 };
export const WORD_SPACING_RANGE: SettingRange = { min: 0, max: 0.5, step: 0.05, default: 0 };
export const LINE_HEIGHT_RANGE: SettingRange = { min: 1, max: 2.5, step: 0.1, default: 1.5 };
export const AUDIO_SPEED_RANGE: SettingRange = { min: 0.5, max: 2, step: 0.1, default: 1 };

export const FONT_SIZE_MIN = 12;
export const FONT_SIZE_MAX = 28;
export const ZOOM_MIN = 75;
export const ZOOM_MAX = 150;

const hasOwn = (map: object, key: string) => Object.prototype.hasOwnProperty.call(map, key);

export function normalizeContrastTheme(value: unknown): ContrastThemeId {
  if (typeof value !== 'string') return 'normal';
  if ((CONTRAST_THEME_IDS as readonly string[]).includes(value)) return value as ContrastThemeId;
  if (hasOwn(LEGACY_CONTRAST_THEMES, value)) return LEGACY_CONTRAST_THEMES[value];
  return 'normal';
}

export function normalizeFontFamily(value: unknown): FontFamilyId {
  if (typeof value !== 'string') return 'normal';
  if (value === 'normal' || (READING_FONT_IDS as readonly string[]).includes(value)) return value as FontFamilyId;
  if (hasOwn(LEGACY_FONT_FAMILIES, value)) return LEGACY_FONT_FAMILIES[value];
  return 'normal';
}

/** Snaps onto the step grid counted from zero (not from `min`), then clamps. */
export function snapToRange(range: SettingRange, value: number): number {
  const snapped = Math.round(value / range.step) * range.step;
  const clamped = Math.min(range.max, Math.max(range.min, snapped));
  // Two decimals drop float residue such as 0.15000000000000002.
  return Math.round(clamped * 100) / 100;
}
