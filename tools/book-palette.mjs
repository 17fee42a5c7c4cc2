// Book colour tokens (reader, panels, glossary, book activities) and their
// re-tints for every reader level and booklet theme. Writes
// web/assets/styles/book-tokens.css: the light values, which are the book
// screens' own colours, then one re-tint per level and theme. The roles and
// the page colours follow the reading palettes (web/assets/theme-colours.mjs).
// Run: node tools/book-palette.mjs   (then review the diff)
import { fileURLToPath } from 'node:url';
import { readingPalette } from '../web/assets/theme-colours.mjs';
import { THEMES, luminance, retint, sel, writeFiles } from './block-palette.mjs';

// name -> light value. Hue families keep the shade steps the screens were
// drawn in: deep shades carry text or sit under `on-deep` text, pale ones are
// grounds, mid ones lines and rings.
export const TOKENS = {
  'gray-50': '#F8F9FA', 'gray-200': '#E5E7EB', 'gray-300': '#D1D5DB', 'gray-400': '#9CA3AF', 'gray-600': '#4B5563', 'gray-700': '#374151', 'gray-800': '#1F2937', 'gray-900': '#111827',
  'red-100': '#FEE2E2', 'red-300': '#FCA5A5', 'red-500': '#EF4444', 'red-600': '#DC2626', 'red-700': '#B91C1C',
  'orange-100': '#FFEDD5', 'orange-300': '#FDBA74', 'orange-700': '#C2410C', 'orange-800': '#9A3412', 'orange-900': '#7C2D12',
  'amber-50': '#FFFBEB', 'amber-400': '#FBBF24', 'amber-700': '#B45309',
  'green-50': '#F0FDF4', 'green-100': '#DCFCE7', 'green-200': '#BBF7D0', 'green-300': '#86EFAC', 'green-500': '#22C55E', 'green-600': '#16A34A', 'green-700': '#15803D', 'green-800': '#166534', 'green-900': '#14532D',
  'teal-700': '#0F766E', 'teal-800': '#115E59', 'teal-900': '#134E4A',
  'cyan-100': '#CFFAFE', 'cyan-300': '#67E8F9', 'sky-400': '#38BDF8',
  'blue-50': '#EFF6FF', 'blue-100': '#DBEAFE', 'blue-200': '#BFDBFE', 'blue-300': '#93C5FD', 'blue-500': '#3B82F6', 'blue-600': '#2563EB', 'blue-700': '#1D4ED8', 'blue-800': '#1E40AF',
  'primary-50': '#EEF2FF', 'primary-100': '#E0E7FF', 'primary-200': '#C7D5F8', 'primary-500': '#2154D6', 'primary-600': '#1D4DCA', 'primary-700': '#1A3FA8',
  'violet-50': '#F5F3FF', 'violet-200': '#DDD6FE', 'violet-700': '#6D28D9',
  'purple-50': '#FAF5FF', 'purple-100': '#F3E8FF', 'purple-200': '#E9D5FF', 'purple-300': '#D8B4FE', 'purple-500': '#A855F7', 'purple-600': '#9333EA', 'purple-700': '#7E22CE', 'purple-800': '#6B21A8',
  'pink-100': '#FCE7F3', 'pink-300': '#F9A8D4', 'pink-400': '#F472B6',
  'rose-600': '#E11D48', 'rose-700': '#BE123C', 'rose-800': '#9F1239',
  // The glossary entry of the contents: the green that reads at 4.5:1 on white.
  glossary: '#12883E',
  // The one book that speaks its credits shows them on this red.
  credits: '#D44338',
  // Text and rings on a deep fill: white where fills are deep, the darkest
  // ground where a dark palette turns them pale.
  'on-deep': '#FFFFFF',
  // The same in every palette: shadows (translucency from color-mix), and
  // the halo and box a book's own text colour asks for.
  shadow: '#000000', 'on-record-dark': '#000000', 'on-record-light': '#FFFFFF', 'record-box': '#647411',
};

export const FIXED = new Set(['shadow', 'on-record-dark', 'on-record-light', 'record-box']);

// Roles of the book activities and screens: name -> [light value, the
// colour of a level's reading palette it takes], so an activity reads as its
// level does. The verdict words keep their meaning instead: a green and a red
// that read on the light and on the dark grounds.
export const ROLES = {
  ink: ['#1F2937', 'contrast-text'], 'ink-soft': ['#4B5563', 'contrast-text'], 'ink-muted': ['#6B7280', 'contrast-text'],
  surface: ['#FFFFFF', 'contrast-card-bg'], 'surface-soft': ['#F9FAFB', 'contrast-card-bg'], 'surface-dim': ['#F3F4F6', 'contrast-hover'],
  line: ['#9CA3AF', 'contrast-border'], 'line-soft': ['#D1D5DB', 'contrast-border'], track: ['#E5E7EB', 'contrast-hover'],
  accent: ['#1A3FA8', 'contrast-primary'], 'accent-purple': ['#7E22CE', 'contrast-primary'],
  'blue-fill': ['#EFF6FF', 'contrast-hover'], 'blue-line': ['#93C5FD', 'contrast-border'], 'blue-ink': ['#1D4ED8', 'contrast-text'],
  'green-fill': ['#DCFCE7', 'contrast-hover'], 'green-fill-hover': ['#BBF7D0', 'contrast-card-bg'], 'green-line': ['#86EFAC', 'contrast-border'], 'green-ink': ['#166534', 'contrast-text'],
  'orange-line': ['#FDBA74', 'contrast-border'], 'orange-fill': ['#FFF7ED', 'contrast-hover'],
  'purple-line': ['#D8B4FE', 'contrast-border'], 'purple-line-soft': ['#E9D5FF', 'contrast-border'],
  right: ['#16A34A', { light: '#15803D', dark: '#4ADE80' }],
  wrong: ['#DC2626', { light: '#B91C1C', dark: '#F87171' }],
};

// A book's page text: its own colours under the normal ones (so no light
// value), the level's reading colours under a level or theme.
export const PAGE = { 'page-text': 'reader-text', 'page-backing': 'reader-bg', 'page-halo': 'reader-bg' };

export function palette(theme, reading) {
  const out = {};
  for (const [name, hex] of Object.entries(TOKENS)) {
    if (FIXED.has(name)) out[name] = hex;
    else if (name === 'on-deep') out[name] = theme.dark ? theme.neutrals[1] : hex;
    else out[name] = retint(hex, theme);
  }
  const take = (key) => {
    if (!reading[key]) throw new Error(`the reading palette has no --${key}`);
    return reading[key];
  };
  for (const [name, [, role]] of Object.entries(ROLES)) out[name] = typeof role === 'string' ? take(role) : theme.dark ? role.dark : role.light;
  for (const [name, key] of Object.entries(PAGE)) out[name] = take(key);
  return out;
}

const decl = (map) => Object.entries(map).map(([k, v]) => `  --color-book-${k}: ${v};`).join('\n');

/** What this tool writes: file (from the root) -> text. */
export function render() {
  let css = `/* Book colours (generated by tools/book-palette.mjs). The reader, its panels,
   the glossary and the book activities paint with these, never with literal
   colours; below, their re-tint for every reader level and booklet theme,
   where the roles and a book's page text take the level's reading palette. */
@theme static {
${decl({ ...TOKENS, ...Object.fromEntries(Object.entries(ROLES).map(([name, [hex]]) => [name, hex])) })}
}
`;
  for (const [id, theme] of Object.entries(THEMES)) css += `${sel(id)} {\n${decl(palette(theme, readingPalette(id)))}\n}\n`;
  return { 'web/assets/styles/book-tokens.css': css };
}
if (process.argv[1] === fileURLToPath(import.meta.url)) {
  writeFiles(render());
  const deep = Object.entries(TOKENS).filter(([, v]) => luminance(v) < 0.3).length;
  console.log(`${Object.keys(TOKENS).length} tokens (${deep} deep), ${Object.keys(ROLES).length} roles, ${Object.keys(THEMES).length} palettes`);
}
