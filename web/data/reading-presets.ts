// The fixed vocabulary of the reading and accessibility settings: themes,
// reading fonts, numeric ranges, and the maps from ids of earlier versions.
import type { IconName } from '../assets/icons/registry';

/** Booklet audio speeds, shared by the settings screen and the booklet viewer. */
export const AUDIO_SPEED_STEPS: readonly number[] = [0.5, 0.75, 1, 1.5];

export type ContrastThemeId = 'normal' | 'crema' | 'oscuro' | 'alto' | 'amarillo';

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

export const CONTRAST_THEME_COLORS: Readonly<Record<ContrastThemeId, ThemeColors>> = {
  normal: {
    bg: '#FFFFFF', surface: '#F7F8FA', text: '#1F2937', text2: '#4B5563', accent: '#1D4ED8',
    border: '#6B7280', focus: '#1D4ED8', success: '#15803D', error: '#991B1B',
  },
  crema: {
    bg: '#FBF3E4', surface: '#FFFAEF', text: '#2B2118', text2: '#5C4A3A', accent: '#1C5E75',
    border: '#8A7560', focus: '#903909', success: '#3A7A28', error: '#8A1C10',
  },
  oscuro: {
    bg: '#1C1F24', surface: '#262A31', text: '#E8E6E3', text2: '#B9BCC2', accent: '#8CC8FF',
    border: '#8A919C', focus: '#FFD84D', success: '#86EFAC', error: '#FF8F85',
  },
  alto: {
    bg: '#FFFFFF', surface: '#FFFFFF', text: '#000000', text2: '#1A1A1A', accent: '#0000CC',
    border: '#000000', focus: '#000000', success: '#00680A', error: '#800000', focusHalo: '#FFD500',
  },
  amarillo: {
    bg: '#000000', surface: '#121212', text: '#FFEE32', text2: '#E0E0E0', accent: '#66E0FF',
    border: '#FFEE32', focus: '#66E0FF', success: '#7CFF7C', error: '#FF8A8A',
  },
};

export interface ContrastThemeOption {
  value: ContrastThemeId;
  label: string;
  hint: string;
}

/** In the order of the theme buttons. */
export const CONTRAST_THEMES: readonly ContrastThemeOption[] = [
  { value: 'normal', label: 'Normal', hint: 'Los colores originales.' },
  { value: 'crema', label: 'Crema', hint: 'Fondo crema, menos brillo. Ayuda con la dislexia.' },
  { value: 'oscuro', label: 'Oscuro', hint: 'Fondo oscuro para poca luz o sensibilidad a la luz.' },
  { value: 'alto', label: 'Alto', hint: 'Negro sobre blanco, el máximo contraste.' },
  { value: 'amarillo', label: 'Amarillo', hint: 'Amarillo sobre negro, para baja visión con deslumbramiento.' },
];

export const LEGACY_CONTRAST_THEMES: Readonly<Record<string, ContrastThemeId>> = {
  light: 'normal',
  sepia: 'crema',
  dark: 'oscuro',
  high: 'alto',
};

export type ReadingFontId = 'montserrat' | 'andika' | 'atkinson' | 'lexend';
/** "normal" keeps the content's own font. */
export type FontFamilyId = 'normal' | ReadingFontId;

export interface FontFamilyOption {
  value: ReadingFontId;
  label: string;
  hint: string;
  css: string;
}

export const FONT_FAMILIES: readonly FontFamilyOption[] = [
  { value: 'montserrat', label: 'Montserrat', hint: 'Clásica', css: 'var(--font-montserrat, sans-serif), sans-serif' },
  { value: 'andika', label: 'Andika', hint: 'Letra escolar', css: 'var(--font-andika, sans-serif), sans-serif' },
  { value: 'atkinson', label: 'Atkinson Hyperlegible', hint: 'Baja visión', css: 'var(--font-atkinson, sans-serif), sans-serif' },
  { value: 'lexend', label: 'Lexend', hint: 'Fluidez lectora', css: 'var(--font-lexend, sans-serif), sans-serif' },
];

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

export const PANEL_SECTION_ICONS = {
  colors: 'sun',
  text: 'type',
  screen: 'fullscreen',
  audio: 'volume',
  sign: 'sign_language',
} as const satisfies Record<string, IconName>;

const hasOwn = (map: object, key: string) => Object.prototype.hasOwnProperty.call(map, key);

export function normalizeContrastTheme(value: unknown): ContrastThemeId {
  if (typeof value !== 'string') return 'normal';
  if (hasOwn(CONTRAST_THEME_COLORS, value)) return value as ContrastThemeId;
  if (hasOwn(LEGACY_CONTRAST_THEMES, value)) return LEGACY_CONTRAST_THEMES[value];
  return 'normal';
}

export function normalizeFontFamily(value: unknown): FontFamilyId {
  if (typeof value !== 'string') return 'normal';
  if (value === 'normal' || FONT_FAMILIES.some((font) => font.value === value)) return value as FontFamilyId;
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
