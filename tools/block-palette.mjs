// Block colour tokens and their re-tints for every booklet theme and reader
// level, by the themes' rules in web/assets/theme-colours.mjs. Writes
// web/assets/styles/block-tokens.css (the light values, which are the blocks'
// own colours) and the block palettes' generated part of contrast.css.
// Run: node tools/block-palette.mjs   (then review the diff)
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { RETINTS, readingPalette } from '../web/assets/theme-colours.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

// The vocabulary: name -> light value. Neutrals and answer states carry
// their role; the hue families keep the shade steps the blocks were drawn in.
export const TOKENS = {
  // A border marks where a control is (3:1 on every surface, as in every
  // theme); a line only parts things.
  surface: '#ffffff', 'surface-sunken': '#f9fafb', 'surface-raised': '#f3f4f6', line: '#e5e7eb', border: '#858b96',
  'border-strong': '#767d88', 'text-muted': '#6b7280', 'text-soft': '#4b5563', 'text-body': '#374151', text: '#1f2937', 'text-strong': '#111827',
  // The right answer's green edges a box at 3:1 too.
  right: '#159a45', 'right-soft': '#bbf7d0', 'right-strong': '#166534',
  wrong: '#ef4444', 'wrong-soft': '#fecaca', 'wrong-strong': '#991b1b',
  accent: '#2563eb', info: '#3b82f6', warning: '#f59e0b',
  // The word being read aloud: the same yellow in every theme.
  spoken: '#fcfc01', 'on-spoken': '#000000',
  // Text on a colour a booklet's record chose: the same in every theme, as that colour is.
  'on-record-dark': '#111827', 'on-record-light': '#ffffff',
  // The colour of a sequence whose record names none: a record's colour like any other.
  'sequence-default': '#047857',
  // Shadows and glosses take their translucency from color-mix.
  shadow: '#000000', gloss: '#ffffff',
  // Paints a child picks by their name ("amarillo"): each keeps its hue in
  // every theme, so it reads as its name; a light one on a light surface
  // stands out by its edge, a dark ink.
  'paint-yellow': '#facc15', 'paint-blue': '#2563eb', 'paint-red': '#dc2626', 'paint-green': '#15803d', 'paint-edge': '#374151',
  'stone-50': '#fafaf9', 'stone-200': '#e7e5e4', 'stone-300': '#d6d3d1', 'stone-400': '#a8a29e', 'stone-800': '#292524', 'gray-150': '#f0f0f0', 'gray-950': '#1b1b1b',
  'red-50': '#fef2f2', 'red-400': '#f87171', 'red-600': '#dc2626', 'red-800': '#991b1b',
  'rose-50': '#fff1f2', 'rose-100': '#ffe4e6', 'rose-200': '#fecdd3', 'rose-400': '#fb7185', 'rose-600': '#e11d48', 'rose-800': '#9f1239',
  'pink-50': '#fdf2f8', 'pink-100': '#fce7f3', 'pink-200': '#fbcfe8', 'pink-300': '#f9a8d4', 'pink-400': '#f472b6', 'pink-500': '#ec4899', 'pink-600': '#db2777', 'pink-700': '#be185d',
  'fuchsia-50': '#fdf4ff', 'fuchsia-400': '#e879f9', 'fuchsia-800': '#86198f',
  'violet-50': '#f5f3ff', 'violet-400': '#a78bfa', 'violet-500': '#8b5cf6', 'violet-600': '#7c3aed', 'violet-800': '#5b21b6',
  'indigo-50': '#eef2ff', 'indigo-100': '#e0e7ff', 'indigo-300': '#a5b4fc', 'indigo-500': '#6366f1', 'indigo-700': '#4338ca',
  'blue-50': '#eff6ff', 'blue-100': '#dbeafe', 'blue-200': '#bfdbfe', 'blue-300': '#93c5fd', 'blue-400': '#60a5fa', 'blue-700': '#1d4ed8', 'blue-800': '#1e40af', 'blue-900': '#1e3a8a',
  'primary-300': '#9db5f0', 'primary-400': '#6f8fe6', 'primary-500': '#2154d6', 'primary-600': '#1d4dca', 'primary-700': '#1a3fa8', navy: '#01346e',
  'sky-50': '#f0f9ff', 'sky-300': '#7dd3fc', 'sky-400': '#38bdf8', 'sky-600': '#0284c7', 'sky-800': '#075985', steel: '#4a86b8', 'steel-700': '#40739e',
  'cyan-100': '#cffafe', 'cyan-300': '#67e8f9', 'cyan-500': '#06b6d4', 'cyan-600': '#0891b2', 'cyan-700': '#0e7490', 'teal-600': '#0d9488',
  'emerald-100': '#d1fae5', 'emerald-500': '#10b981', 'emerald-600': '#059669', 'emerald-700': '#047857', 'emerald-900': '#064e3b',
  'green-50': '#f0fdf4', 'green-100': '#dcfce7', 'green-400': '#4ade80', 'green-600': '#16a34a', 'green-800': '#166534', leaf: '#3d7a5a',
  'yellow-100': '#fef9c3', 'yellow-200': '#fef08a', 'yellow-400': '#facc15', 'yellow-500': '#eab308', 'yellow-600': '#ca8a04', sun: '#ffd53e', gold: '#ffd700',
  'amber-50': '#fffbeb', 'amber-100': '#fef3c7', 'amber-200': '#fde68a', 'amber-300': '#fcd34d', 'amber-400': '#fbbf24', 'amber-600': '#d97706', 'amber-700': '#b45309', 'amber-800': '#92400e', 'amber-900': '#78350f',
  'orange-50': '#fff7ed', 'orange-200': '#fed7aa', 'orange-400': '#fb923c', 'orange-500': '#f97316', 'orange-600': '#ea580c', 'orange-700': '#c2410c', 'orange-800': '#9a3412',
  'cart-red': '#d9242a', 'cart-red-light': '#ed242a',
  'wood-50': '#d4a97a', 'wood-100': '#c99a6b', 'wood-150': '#c4906a', 'wood-200': '#b8854e', 'wood-300': '#b27536', 'wood-500': '#8b5e3c', 'wood-600': '#7b4f30', 'wood-700': '#6d4527',
  'frame-300': '#a0782c', 'frame-500': '#8b6914', 'frame-700': '#6b4f10',
  'board-300': '#2d5a3d', 'board-500': '#1b4332', 'board-700': '#163b2b', 'chalk-50': '#f0ede6', 'chalk-100': '#e8e4d9', 'chalk-200': '#e0dcd1', 'chalk-300': '#d4d0c5',
  paper: '#faf9f7', 'chat-wall': '#efeae2', 'chat-mine': '#d9fdd3', 'chat-bar': '#075e54',
};

const NEUTRALS = ['surface', 'surface-sunken', 'surface-raised', 'line', 'border', 'border-strong', 'text-muted', 'text-soft', 'text-body', 'text', 'text-strong'];
const FIXED = new Set(['spoken', 'on-spoken', 'shadow', 'on-record-dark', 'on-record-light', 'sequence-default']);

// How each level and booklet theme re-tints (web/assets/theme-colours.mjs),
// with its paper: the level's own ground.
export const THEMES = Object.fromEntries(Object.entries(RETINTS).map(([id, theme]) => [id, { ...theme, paper: readingPalette(id)['contrast-bg'] }]));

// --- colour arithmetic (sRGB <-> OKLab) ---
const toLin = (v) => (v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
const toGam = (v) => (v <= 0.0031308 ? 12.92 * v : 1.055 * v ** (1 / 2.4) - 0.055);
export const parseHex = (h) => [1, 3, 5].map((i) => parseInt(h.slice(i, i + 2), 16) / 255);
export const luminance = (h) => { const [r, g, b] = parseHex(h).map(toLin); return 0.2126 * r + 0.7152 * g + 0.0722 * b; };
export const contrast = (a, b) => { const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p); return (x + 0.05) / (y + 0.05); };
function toOklab(h) {
  const [r, g, b] = parseHex(h).map(toLin);
  const l = Math.cbrt(0.4122214708 * r + 0.5363325363 * g + 0.0514459929 * b);
  const m = Math.cbrt(0.2119034982 * r + 0.6806995451 * g + 0.1073969566 * b);
  const s = Math.cbrt(0.0883024619 * r + 0.2817188376 * g + 0.6299787005 * b);
  return [0.2104542553 * l + 0.793617785 * m - 0.0040720468 * s, 1.9779984951 * l - 2.428592205 * m + 0.4505937099 * s, 0.0259040371 * l + 0.7827717662 * m - 0.808675766 * s];
}
function rawRgb([L, A, B]) {
  const l = (L + 0.3963377774 * A + 0.2158037573 * B) ** 3;
  const m = (L - 0.1055613458 * A - 0.0638541728 * B) ** 3;
  const s = (L - 0.0894841775 * A - 1.291485548 * B) ** 3;
  return [4.0767416621 * l - 3.3077115913 * m + 0.2309699292 * s, -1.2684380046 * l + 2.6097574011 * m - 0.3413193965 * s, -0.0041960863 * l - 0.7034186147 * m + 1.707614701 * s];
}
// Out of gamut, chroma gives way so that the hue stays.
function fromOklab([L, A, B]) {
  const inGamut = (k) => rawRgb([L, A * k, B * k]).every((v) => v >= -1e-4 && v <= 1 + 1e-4);
  let k = 1;
  if (!inGamut(1)) {
    let lo = 0, hi = 1;
    for (let i = 0; i < 30; i++) { const mid = (lo + hi) / 2; if (inGamut(mid)) lo = mid; else hi = mid; }
    k = lo;
  }
  const rgb = rawRgb([L, A * k, B * k]);
  return '#' + rgb.map((v) => Math.round(toGam(Math.min(1, Math.max(0, v))) * 255).toString(16).padStart(2, '0')).join('').toUpperCase();
}
// Moves lightness (hue and chroma kept) until the luminance passes `ok`.
function shift(hex, ok, darker) {
  let [L, A, B] = toOklab(hex);
  for (let i = 0; i < 200 && !ok(luminance(fromOklab([L, A, B]))); i++) {
    L += darker ? -0.005 : 0.005;
    if (L <= 0 || L >= 1) break;
  }
  return fromOklab([L, A, B]);
}

/**
 * A paint under a theme: on a light surface as drawn; on a dark one made
 * lighter on its hue until it stands at 4.5:1 from the surface. The edge is
 * a dark ink on a light surface, the strong border on a dark one.
 */
export function paint(name, hex, theme) {
  if (name === 'paint-edge') return theme.dark ? theme.neutrals[5] : theme.neutrals[8];
  if (!theme.dark) return hex.toUpperCase();
  const ground = luminance(theme.neutrals[0]);
  return shift(hex, (v) => (v + 0.05) / (ground + 0.05) >= 4.5, false);
}

/**
 * The colour that marks a wrong answer, which hints name ("en rojo"): on a
 * dark theme it keeps its hue, made lighter only until it reads at 4.5:1 on
 * the surfaces and on `ground`, its own pale ground, instead of fading to a pink.
 */
export function markRed(hex, theme, ground) {
  if (!theme.dark) return retint(hex, theme);
  const grounds = [...theme.neutrals.slice(0, 3), ground].map(luminance);
  return shift(hex, (v) => grounds.every((g) => (v + 0.05) / (g + 0.05) >= 4.5), false);
}

/** The re-tinted value of one light colour under a theme. */
export function retint(hex, theme) {
  const y = luminance(hex);
  const kind = y >= 0.6 ? 'tint' : y >= 0.3 ? 'mid' : 'ink';
  if (!theme.dark) {
    if (kind === 'tint') return shift(hex, (v) => v >= (theme.strong ? 0.78 : 0.7), false);
    const max = kind === 'mid' ? (theme.strong ? 0.1 : 0.15) : theme.strong ? 0.06 : 0.1;
    return shift(hex, (v) => v <= max, true);
  }
  // Dark: pale becomes deep and deep becomes pale, on the same hue.
  const [L, A, B] = toOklab(hex);
  if (kind === 'tint') return shift(fromOklab([0.22 + (1 - L) * 0.6, A * 0.6, B * 0.6]), (v) => v <= 0.08, true);
  const inv = fromOklab([Math.min(0.97, Math.max(0.3, 1.1 - L)), A, B]);
  const min = kind === 'mid' ? (theme.strong ? 0.4 : 0.32) : theme.strong ? 0.65 : 0.6;
  return shift(inv, (v) => v >= min, false);
}

export function palette(theme) {
  const out = {};
  for (const [name, hex] of Object.entries(TOKENS)) {
    const n = NEUTRALS.indexOf(name);
    if (n >= 0) out[name] = theme.neutrals[n];
    else if (FIXED.has(name)) out[name] = hex;
    else if (name === 'gloss') out[name] = theme.dark ? 'transparent' : hex;
    else if (name === 'paper') out[name] = theme.paper;
    else if (name.startsWith('paint-')) out[name] = paint(name, hex, theme);
    else if (name === 'wrong' || name === 'wrong-strong') out[name] = markRed(hex, theme, retint(TOKENS['wrong-soft'], theme));
    else out[name] = retint(hex, theme);
  }
  return out;
}

// Tailwind's own palette and the design tokens, as the blocks name them by
// class (bg-white, text-gray-800, border-success...): re-tinted inside the
// block area only, so the page chrome keeps its own scheme.
function namedColours() {
  const css = fs.readFileSync(path.join(ROOT, 'node_modules/tailwindcss/theme.css'), 'utf8');
  const out = {};
  for (const m of css.matchAll(/--color-([a-z]+-\d+|white|black):\s*([^;]+);/g)) out[m[1]] = m[2].trim();
  return out;
}
export const oklchToHex = (v) => {
  const m = /oklch\(([\d.]+)%\s+([\d.]+)\s+([\d.]+)\)/.exec(v);
  if (!m) return v.length === 4 ? '#' + [...v.slice(1)].map((c) => c + c).join('') : v;
  const L = m[1] / 100, C = +m[2], H = (m[3] * Math.PI) / 180;
  return fromOklab([L, C * Math.cos(H), C * Math.sin(H)]).toLowerCase();
};
const DESIGN = {
  primary: '#059669', 'primary-light': '#d1fae5', 'primary-dark': '#047857', 'primary-50': '#eef2ff', 'primary-100': '#e0e7ff', 'primary-200': '#c7d5f8',
  'primary-300': '#9db5f0', 'primary-400': '#6f8fe6', 'primary-500': '#2154d6', 'primary-600': '#1d4dca', 'primary-700': '#1a3fa8',
  success: '#159a45', 'success-light': '#bbf7d0', 'success-dark': '#166534', 'success-200': '#bbf7d0', 'success-300': '#86efac', 'success-400': '#4ade80', 'success-500': '#159a45',
  error: '#ef4444', 'error-light': '#fecaca', 'error-dark': '#991b1b', warning: '#d97706',
};
const FAMILIES = /^(white|black|(gray|slate|stone|red|rose|pink|orange|amber|yellow|green|emerald|teal|cyan|sky|blue|indigo|violet|purple)-\d+)$/;
// Only the names the block and booklet code uses.
function usedNames() {
  const used = new Set();
  const walk = (dir) => {
    for (const e of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, e.name);
      if (e.isDirectory()) walk(full);
      else if (/\.tsx?$/.test(e.name)) for (const m of fs.readFileSync(full, 'utf8').matchAll(/(?<![\w-])(?:text|bg|border|ring|outline|fill|stroke|from|to|via|divide|placeholder|decoration|accent|caret|shadow)(?:-[trblxy])?-([a-z]+-\d{2,3}|white|black)\b|var\(--color-([a-z]+-\d{2,3})\)/g)) used.add(m[1] ?? m[2]);
    }
  };
  walk(path.join(ROOT, 'web/blocks'));
  walk(path.join(ROOT, 'web/booklet'));
  return used;
}
function namedPalette(theme, neutralsOf) {
  const out = {};
  const used = usedNames();
  const grey = { 50: 1, 100: 2, 200: 3, 300: 4, 400: 5, 500: 6, 600: 7, 700: 8, 800: 9, 900: 10 };
  for (const [name, value] of Object.entries(namedColours())) {
    if (!FAMILIES.test(name) || !used.has(name)) continue;
    const [fam, step] = name.split('-');
    if (name === 'white') out[name] = neutralsOf[0];
    else if (name === 'black') continue; // overlays stay dark
    else if (['gray', 'slate', 'stone'].includes(fam) && grey[step]) out[name] = neutralsOf[grey[step]];
    else out[name] = retint(oklchToHex(value), theme);
  }
  for (const [name, hex] of Object.entries(DESIGN)) {
    out[name] = name === 'error' || name === 'error-dark' ? markRed(hex, theme, retint(DESIGN['error-light'], theme)) : retint(hex, theme);
  }
  return out;
}

// The design tokens' own light values, as tokens.css defines them.
function readDesignTokens() {
  const css = fs.readFileSync(path.join(ROOT, 'web/assets/styles/tokens.css'), 'utf8');
  return Object.fromEntries([...css.matchAll(/--color-([a-z0-9-]+):\s*([^;]+);/g)].map((m) => [m[1], m[2].trim()]));
}

const decl = (prefix, map) => Object.entries(map).map(([k, v]) => `  --color-${prefix}${k}: ${v};`).join('\n');
/** The rule of a reader level ("1".."4": also its content's class) or booklet theme. */
export const sel = (id) => (/^\d$/.test(id) ? `[data-contrast="${id}"],\n.contrast-level-${id}` : `[data-contrast="${id}"]`);
const scope = (id) => (/^\d$/.test(id) ? `[data-contrast="${id}"] .block-colours,\n.contrast-level-${id} .block-colours` : `[data-contrast="${id}"] .block-colours`);

export const CONTRAST_CSS = 'web/assets/styles/contrast.css';
/** contrast.css with `body` as its part between the two marker comments (added at the end the first time). */
export function withMarkedPart(begin, end, body) {
  const css = fs.readFileSync(path.join(ROOT, CONTRAST_CSS), 'utf8');
  const part = `${begin}\n${body}${end}`;
  const from = css.indexOf(begin);
  const to = css.indexOf(end, from);
  if (from < 0 || to < 0) return `${css.trimEnd()}\n\n${part}\n`;
  return css.slice(0, from) + part + css.slice(to + end.length);
}
/** Writes what a tool's render() gives: file (from the root) -> text. */
export function writeFiles(files) {
  for (const [file, text] of Object.entries(files)) fs.writeFileSync(path.join(ROOT, file), text);
}

/** The colours a booklet page in a sequence's colour sets for itself (page-rules.ts, sequenceTheme). */
export const SEQUENCE_COLOURS = ['primary', 'primary-light', 'primary-dark'];

/** What this tool writes: file (from the root) -> text. */
export function render() {
  const light = `/* Block colours (generated by tools/block-palette.mjs). Blocks paint with
   these, never with literal colours; contrast.css re-tints them per theme. */
@theme static {
${decl('blk-', TOKENS)}
}
`;
  let themed = '';
  for (const [id, theme] of Object.entries(THEMES)) {
    const p = palette(theme);
    themed += `${sel(id)} {\n${decl('blk-', p)}\n}\n`;
    themed += `${scope(id)} {\n${decl('', namedPalette(theme, theme.neutrals))}\n}\n`;
  }
  // A booklet page in "normal" sits under whatever level the reader left on
  // the root: it takes the light values back (last, so it wins inside the block area too).
  const designLight = readDesignTokens();
  // The greys that draw the blocks' control borders are the border tokens,
  // as in every theme, so that they edge a control at 3:1.
  const edgeGreys = { 'gray-300': TOKENS.border, 'gray-400': TOKENS['border-strong'] };
  const lightNamed = Object.fromEntries(Object.keys(namedPalette(THEMES[1], THEMES[1].neutrals)).map((n) => [n, edgeGreys[n] ?? namedColours()[n] ?? designLight[n]]));
  themed += `[data-contrast="normal"] {\n${decl('blk-', TOKENS)}\n}\n`;
  // A page in a sequence's colour hands its primary colours down as --sequence-*: taking
  // the light values back must not take those from the blocks and the quiz.
  for (const name of SEQUENCE_COLOURS) if (name in lightNamed) lightNamed[name] = `var(--sequence-${name}, ${lightNamed[name]})`;
  themed += `[data-contrast="normal"] .block-colours {\n${decl('', lightNamed)}\n}\n`;
  return {
    'web/assets/styles/block-tokens.css': light,
    [CONTRAST_CSS]: withMarkedPart('/* BEGIN block palettes: generated by tools/block-palette.mjs */', '/* END block palettes */', themed),
  };
}
if (process.argv[1] === fileURLToPath(import.meta.url)) writeFiles(render());
