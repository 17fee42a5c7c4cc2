// What the reading settings offer, as the settings screen and the booklet's
// panel show them: each theme's colours, names and hints, the reading fonts,
// the panel's section icons.
import type { IconName } from '../assets/icons/registry';
import type { ContrastThemeId, ReadingFontId } from './reading-presets';

// The colour sets live with the other theme colours, from which the palette
// tools write the style sheets.
export { CONTRAST_THEME_COLORS, type ThemeColors } from '../assets/theme-colours.mjs';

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
