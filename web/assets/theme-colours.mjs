// The reading themes' colours, written here and nowhere else: the booklet
// themes ("normal", "crema", "oscuro", "alto", "amarillo") and the book
// reader's levels ("1" to "4"; level 0 is "normal"). tools/reading-palette.mjs
// writes their reading palettes into contrast.css, the block, shell and book
// palette tools re-tint the light design by `RETINTS`, and the theme pickers
// draw their swatches from `CONTRAST_THEME_COLORS`.
// Plain JavaScript, so that the tools run it with node alone; plain data, so
// that a script takes in only the tables it names.

/** Each booklet theme's colour set; its swatch shows `bg`, `text` and `border`. */
export const CONTRAST_THEME_COLORS = {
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

// The reading palettes: ground, card, text, primary, border, hover, header,
// the reader's page and the focus ring on its halo. "normal" is the light
// design's level 0 and keeps its own palette; the other booklet themes take
// ground, card, text, primary, border, page and ring from their colour set,
// so they give here only what the set lacks (and the faint text of the page
// chrome, which they re-tint too).
export const READING_PALETTES = {
  normal: {
    bg: '#F9F9F9', card: '#FEFEFE', text: '#121212', primary: '#181842', border: '#121212', hover: '#E9DDC8',
    headerBg: '#181842', headerText: '#FEFEFE', readerBg: '#FEFEFE', readerText: '#121212', ring: '#1D4DCA', halo: '#FFFFFF',
  },
  1: {
    bg: '#FAF4E8', card: '#E9DDC8', text: '#121212', primary: '#181842', border: '#121212', hover: '#E9DDC8',
    headerBg: '#121212', headerText: '#FEFEFE', readerBg: '#FAF4E8', readerText: '#121212', ring: '#1D4DCA', halo: '#FFFFFF',
  },
  2: {
    bg: '#E9DDC8', card: '#FAF4E8', text: '#000000', primary: '#181842', border: '#121212', hover: '#FAF4E8',
    headerBg: '#000000', headerText: '#FEFEFE', readerBg: '#E9DDC8', readerText: '#000000', ring: '#1A3FA8', halo: '#FFFFFF',
  },
  3: {
    bg: '#121212', card: '#181842', text: '#FEFEFE', primary: '#FCFC01', border: '#FEFEFE', hover: '#181842',
    headerBg: '#FCFC01', headerText: '#000000', readerBg: '#121212', readerText: '#FEFEFE', ring: '#FCFC01', halo: '#000000',
  },
  4: {
    bg: '#C6E7CD', card: '#FEFEFE', text: '#000000', primary: '#121212', border: '#121212', hover: '#FCFC01',
    headerBg: '#121212', headerText: '#FCFC01', readerBg: '#C6E7CD', readerText: '#000000', ring: '#1A3FA8', halo: '#FFFFFF',
  },
  crema: { hover: '#F3E3C3', headerBg: '#2B2118', headerText: '#FFFAEF', textDisabled: '#7A6552', halo: '#FFFAEF' },
  oscuro: { hover: '#343A44', headerBg: '#262A31', headerText: '#E8E6E3', textDisabled: '#9AA0A8', halo: '#000000' },
  alto: { hover: '#FFF1A8', headerBg: '#000000', headerText: '#FFFFFF', textDisabled: '#4D4D4D', halo: '#FFFFFF' },
  amarillo: { hover: '#2E2A00', headerBg: '#FFEE32', headerText: '#000000', textDisabled: '#BDBDBD', halo: '#000000' },
};

// How each level and booklet theme re-tints the light design's colours.
// dark: inverts lightness; strong: asks for more contrast; neutrals: the
// grey ramp, from the surface to the strongest text (surface, sunken, raised,
// line, border, border-strong, text-muted, text-soft, text-body, text,
// text-strong). "normal" keeps the light design.
export const RETINTS = {
  crema: { neutrals: ['#FFFAEF', '#FBF3E4', '#F3E3C3', '#E2D3B8', '#7A6652', '#6A5846', '#5C4A3A', '#4F3F30', '#3D3024', '#2B2118', '#21180F'] },
  oscuro: { dark: true, neutrals: ['#262A31', '#1C1F24', '#343A44', '#4A515C', '#8A919C', '#A3AAB4', '#B9BCC2', '#C8CBD0', '#D8D7D4', '#E8E6E3', '#F4F3F1'] },
  alto: { strong: true, neutrals: ['#FFFFFF', '#FFFFFF', '#F0F0F0', '#767676', '#000000', '#000000', '#1A1A1A', '#000000', '#000000', '#000000', '#000000'] },
  amarillo: { dark: true, strong: true, neutrals: ['#121212', '#000000', '#2E2A00', '#5C5400', '#FFEE32', '#FFEE32', '#E0E0E0', '#FFF6A0', '#FFEE32', '#FFEE32', '#FFEE32'] },
  1: { neutrals: ['#FAF4E8', '#F3EBDB', '#E9DDC8', '#D6C8AE', '#6B5D48', '#5A4D3A', '#3F3428', '#2E261D', '#1E1914', '#121212', '#000000'] },
  2: { neutrals: ['#FAF4E8', '#F1E7D5', '#E9DDC8', '#CDBE9F', '#5E5140', '#4A3F31', '#33291F', '#221B14', '#110D09', '#000000', '#000000'] },
  3: { dark: true, neutrals: ['#181842', '#121212', '#24245A', '#3A3A70', '#9A9AC8', '#C4C4E0', '#D0D0D8', '#E4E4EA', '#F2F2F2', '#FEFEFE', '#FFFFFF'] },
  4: { neutrals: ['#FEFEFE', '#F1F8F2', '#E3F2E6', '#B5D6BC', '#3F5E46', '#2F4A35', '#263B2B', '#1A2A1E', '#0D150F', '#000000', '#000000'] },
};

/**
 * The reading palette of a level or booklet theme as contrast.css declares
 * it: custom property name (without "--") -> colour.
 */
export function readingPalette(id) {
  const own = READING_PALETTES[id];
  if (!own) throw new Error(`no reading palette "${id}"`);
  const set = id === 'normal' ? undefined : CONTRAST_THEME_COLORS[id];
  const p = set
    ? { bg: set.bg, card: set.surface, text: set.text, primary: set.accent, border: set.border, readerBg: set.bg, readerText: set.text, ring: set.accent, ...own }
    : own;
  const out = {
    'contrast-bg': p.bg, 'contrast-text': p.text, 'contrast-primary': p.primary, 'contrast-card-bg': p.card, 'contrast-border': p.border,
    'contrast-hover': p.hover, 'contrast-header-bg': p.headerBg, 'contrast-header-text': p.headerText, 'reader-bg': p.readerBg, 'reader-text': p.readerText,
  };
  // A booklet theme re-tints the design tokens of the page chrome too.
  if (set) {
    Object.assign(out, {
      'color-background': p.bg, 'color-surface': p.card, 'color-surface-hover': p.hover, 'color-text-primary': p.text,
      'color-text-secondary': set.text2, 'color-text-disabled': p.textDisabled, 'color-border': p.border,
    });
  }
  return { ...out, 'focus-ring': p.ring, 'focus-ring-halo': p.halo };
}
