// What the reading settings offer, as the settings screen and the booklet's
// panel show them: each theme's colours, names and hints, the reading fonts,
// the panel's section icons.
import type { IconName } from '../assets/icons/registry';
import type { ContrastThemeId, ReadingFontId } from './reading-presets';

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

export const PANEL_SECTION_ICONS = {
  colors: 'sun',
  text: 'type',
  screen: 'fullscreen',
  audio: 'volume',
  sign: 'sign_language',
} as const satisfies Record<string, IconName>;
