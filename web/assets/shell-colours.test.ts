// @vitest-environment node
// The shell (library, downloads, settings, help, login, menus) and the
// booklet's screens outside its pages paint with the shell tokens and the block
// tokens; every theme and reader level re-tints both, so each pair of colours
// they draw together must stay readable.
import { describe, expect, test } from 'vitest';
import { codeFiles, ratio, read } from './test-colours';

const BOOKLET_SCREENS = ['web/booklet/overview', 'web/booklet/screens'].flatMap(codeFiles);
const SHELL_CODE = [...codeFiles('web/shell'), ...codeFiles('web/shared'), ...BOOKLET_SCREENS].map(read).join('\n');
// A Tailwind palette colour, which no level re-tints (`text-slate-900`, `bg-white`, `border-primary`).
const PALETTE_CLASS =
  /(?<![\w-])(?:[a-z-]+:)*(?:text|bg|border|ring|outline|fill|stroke|from|via|to|divide|placeholder|decoration|accent|caret)-(?:white|black|primary(?:-[a-z0-9]+)?|(?:slate|gray|zinc|neutral|stone|red|orange|amber|yellow|lime|green|emerald|teal|cyan|sky|blue|indigo|violet|purple|fuchsia|pink|rose)-\d{2,3})(?![\w-])/g;
const SHELL_CSS = read('web/assets/styles/shell-tokens.css');
const BLOCK_CSS = read('web/assets/styles/block-tokens.css');
const CONTRAST_CSS = read('web/assets/styles/contrast.css');
const THEMES = ['1', '2', '3', '4', 'crema', 'oscuro', 'alto', 'amarillo'];

// "blk-text" / "shl-on-fill" -> value, from one rule body
const tokens = (body: string) => new Map([...body.matchAll(/--color-((?:blk|shl)-[a-z0-9-]+):\s*([^;]+);/g)].map((m) => [m[1], m[2].trim()]));
const themeBody = (css: string, id: string, prefix: string) => {
  const m = new RegExp(`\\[data-contrast="${id}"\\](?:,\\s*\\.contrast-level-${id})?\\s*\\{([^}]*--color-${prefix}-[^}]*)\\}`).exec(css);
  return m?.[1] ?? '';
};
const LIGHT_SHELL = tokens(/@theme static \{([^}]*)\}/.exec(SHELL_CSS)?.[1] ?? '');
const LIGHT_BLOCK = tokens(BLOCK_CSS);


// The colours the shell draws on one another: [foreground, background, at least].
const TEXT = 4.5;
const GRAPHIC = 3;
const PAIRS: [string, string, number][] = [
  ...['shl-slate-900', 'shl-slate-800', 'shl-slate-700', 'shl-slate-600', 'shl-slate-500', 'blk-navy', 'blk-primary-600', 'blk-emerald-700', 'blk-red-600', 'shl-brand-red']
    .map((t): [string, string, number] => [t, 'blk-surface', TEXT]),
  ...['blk-text-strong', 'blk-text-body', 'blk-text-soft', 'blk-text-muted'].flatMap((t): [string, string, number][] => [
    [t, 'blk-surface', TEXT],
    [t, 'blk-surface-raised', TEXT],
  ]),
  ['shl-slate-500', 'shl-slate-50', TEXT], // the search field's placeholder
  ['shl-slate-700', 'shl-slate-100', TEXT],
  ['blk-navy', 'shl-slate-50', TEXT],
  ['blk-navy', 'shl-slate-100', TEXT],
  ['blk-navy', 'blk-surface-raised', TEXT],
  ['blk-navy', 'shl-sun', TEXT],
  ...['blk-navy', 'shl-navy-light', 'blk-primary-600', 'blk-red-600', 'blk-wrong-strong', 'blk-emerald-700'].map((fill): [string, string, number] => ['shl-on-fill', fill, TEXT]),
  ['shl-emerald-800', 'shl-emerald-50', TEXT],
  ['blk-amber-900', 'blk-amber-50', TEXT],
  ['blk-amber-700', 'blk-amber-50', TEXT],
  ['blk-red-600', 'blk-red-50', TEXT],
  ['blk-right-strong', 'blk-green-50', TEXT],
  ['blk-right-strong', 'blk-right-soft', TEXT],
  ['blk-text-strong', 'blk-wrong-soft', TEXT],
  ['shl-on-leaf', 'shl-leaf', TEXT],
  ['shl-on-mint', 'shl-mint', TEXT],
  // Settings, help and the login, in Tailwind's palette names.
  ...['shl-gray-500', 'shl-gray-600', 'shl-gray-700', 'shl-gray-800', 'shl-gray-900', 'shl-red-600', 'shl-amber-800', 'shl-primary']
    .map((t): [string, string, number] => [t, 'blk-surface', TEXT]),
  ['shl-gray-600', 'shl-gray-100', TEXT],
  ['shl-gray-700', 'shl-gray-100', TEXT],
  ['blk-text-strong', 'shl-gray-100', TEXT],
  ['shl-gray-700', 'shl-gray-50', TEXT],
  ['shl-emerald-800', 'shl-emerald-50', TEXT],
  ['shl-amber-900', 'shl-amber-50', TEXT],
  ['shl-green-900', 'shl-green-50', TEXT],
  ['shl-on-fill', 'shl-primary', TEXT],
  ['blk-primary-600', 'shl-primary-50', GRAPHIC],
  ['shl-gray-300', 'blk-surface', GRAPHIC], // the login's text fields
  // The search field's edge. (Progress bars also say their figure in words.)
  ['shl-field-edge', 'shl-slate-50', GRAPHIC],
  ['shl-field-edge', 'blk-surface', GRAPHIC],
  // The booklet overview: its page ground, the activity cards and the banner (see BANNER).
  ...['shl-slate-900', 'shl-slate-500'].map((t): [string, string, number] => [t, 'shl-slate-50', TEXT]),
  ...['shl-primary', 'blk-emerald-700'].map((t): [string, string, number] => [t, 'blk-surface', TEXT]),
  ['shl-emerald-600', 'blk-surface', GRAPHIC],
];

// The overview's banner: the booklet green at 9 % over the surface (color-mix in sRGB).
const BANNER_TEXTS = ['shl-slate-900', 'shl-slate-600', 'shl-emerald-800'];
const mix = (a: string, b: string, share: number) =>
  '#' + [1, 3, 5].map((i) => Math.round(parseInt(a.slice(i, i + 2), 16) * share + parseInt(b.slice(i, i + 2), 16) * (1 - share)).toString(16).padStart(2, '0')).join('');

describe('shell colour code', () => {
  test('every token the shell names is defined', () => {
    const named = new Set([...SHELL_CODE.matchAll(/(?<![\w])-?-?(?:color-)?((?:shl|blk)-[a-z0-9]+(?:-[a-z0-9]+)*)/g)].map((m) => m[1].replace(/\/\d+$/, '')));
    const unknown = [...named].filter((n) => !LIGHT_SHELL.has(n) && !LIGHT_BLOCK.has(n));
    expect(unknown).toEqual([]);
    expect([...named].filter((n) => n.startsWith('shl-')).length).toBeGreaterThan(10);
  });

  test('the booklet screens outside its pages name no palette colour the levels leave alone', () => {
    const found = BOOKLET_SCREENS.flatMap((file) => [...read(file).matchAll(PALETTE_CLASS)].map((m) => `${file}: ${m[0]}`));
    expect(found).toEqual([]);
  });

  test('every pair the shell draws names defined tokens', () => {
    const missing = PAIRS.flat().filter((t) => typeof t === 'string' && !LIGHT_SHELL.has(t) && !LIGHT_BLOCK.has(t));
    expect(missing).toEqual([]);
  });
});

describe.each(THEMES)('shell palette of theme "%s"', (id) => {
  const shell = tokens(themeBody(SHELL_CSS, id, 'shl'));
  const palette = new Map([...tokens(themeBody(CONTRAST_CSS, id, 'blk')), ...shell]);

  test('re-tints every shell token', () => {
    expect([...LIGHT_SHELL.keys()].filter((n) => !shell.has(n))).toEqual([]);
  });

  test('texts reach 4.5:1 and the search field edge 3:1 on what they sit on', () => {
    const low = PAIRS.map(([fg, bg, min]) => [fg, bg, Math.round(ratio(palette.get(fg) ?? '', palette.get(bg) ?? '') * 100) / 100, min] as const).filter(
      ([, , r, min]) => !(r >= min),
    );
    expect(low).toEqual([]);
  });

  test('the booklet overview\'s banner texts reach 4.5:1 on the banner', () => {
    const banner = mix(palette.get('blk-emerald-700') ?? '', palette.get('blk-surface') ?? '', 0.09);
    const low = BANNER_TEXTS.map((t) => [t, Math.round(ratio(palette.get(t) ?? '', banner) * 100) / 100] as const).filter(([, r]) => !(r >= TEXT));
    expect(low).toEqual([]);
  });
});
