// @vitest-environment node
// The book screens (reader, panels, glossary, details, book activities) paint
// with the book tokens of book-tokens.css, written by tools/book-palette.mjs;
// every reader level and booklet theme re-tints them into a readable palette.
import fs from 'node:fs';
import path from 'node:path';
import { describe, expect, test } from 'vitest';
import { ROOT, codeFiles, luminance, ratio, read } from './test-colours';

const SHEET = read('web/assets/styles/book-tokens.css');
const CONTRAST = read('web/assets/styles/contrast.css');
const THEMES = ['1', '2', '3', '4', 'crema', 'oscuro', 'alto', 'amarillo'];
const declarations = (body: string) => new Map([...body.matchAll(/--color-book-([a-z0-9-]+):\s*([^;]+);/g)].map((m) => [m[1], m[2].trim()]));
const LIGHT = declarations(/@theme static \{([^}]*)\}/.exec(SHEET)?.[1] ?? '');
// The same in every palette: shadows and the colours a book's own text asks for.
const FIXED = ['shadow', 'on-record-dark', 'on-record-light', 'record-box'];
// Only under a level or theme: a book's page text keeps its own colours under the normal ones.
const PAGE = ['page-text', 'page-backing', 'page-halo'];
// The roles of the activities and screens: they take the level's reading palette.
const ROLES = [
  'ink', 'ink-soft', 'ink-muted', 'surface', 'surface-soft', 'surface-dim', 'line', 'line-soft', 'track', 'accent', 'accent-purple',
  'blue-fill', 'blue-line', 'blue-ink', 'green-fill', 'green-fill-hover', 'green-line', 'green-ink', 'orange-line', 'orange-fill',
  'purple-line', 'purple-line-soft', 'right', 'wrong',
];
const VERDICTS = ['right', 'wrong'];

// What the book screens draw on what, texts and then lines: [foreground,
// background, at least]; GROUND is the level's grounds.
const TEXT = 4.5;
const LARGE = 3;
const GRAPHIC = 3;
const GROUND = 'ground';
const TEXTS: [string, string, number][] = [
  ['ink', 'surface', TEXT],
  ['ink', 'surface-soft', TEXT],
  ['ink-soft', 'surface', TEXT],
  ['ink-soft', 'surface-dim', TEXT],
  ['ink-muted', 'surface', TEXT],
  ['ink-muted', 'surface-soft', TEXT],
  ['accent-purple', 'surface', TEXT],
  ['blue-ink', 'blue-fill', TEXT],
  ['green-ink', 'green-fill', TEXT],
  ['green-ink', 'green-fill-hover', TEXT],
  ['page-text', 'page-backing', TEXT],
  ...['ink', 'ink-soft', 'ink-muted', 'accent', 'wrong'].map((t): [string, string, number] => [t, GROUND, TEXT]),
  // The verdict word is large text (32 px and up).
  ['right', GROUND, LARGE],
];
const LINES: [string, string, number][] = [
  ...['line', 'line-soft', 'blue-line', 'orange-line', 'purple-line', 'purple-line-soft'].map((t): [string, string, number] => [t, 'surface', GRAPHIC]),
  ['line-soft', 'surface-dim', GRAPHIC],
  ['blue-line', 'blue-fill', GRAPHIC],
  ['green-line', 'green-fill', GRAPHIC],
  ['orange-line', 'orange-fill', GRAPHIC],
  // The activity progress bar's fill on its track.
  ['primary-500', 'track', GRAPHIC],
];

/** The pairs under `min`, with their ratio; GROUND stands for each of `grounds`. */
function lowPairs(pairs: [string, string, number][], grounds: string[], get: (name: string) => string) {
  return pairs
    .flatMap(([fg, bg, min]) => (bg === GROUND ? grounds : [bg]).map((b) => [fg, b, Math.round(ratio(get(fg), get(b)) * 100) / 100, min] as const))
    .filter(([, , r, min]) => r < min);
}

describe('book colour code', () => {
  test('every book token the code names is defined', () => {
    const names = new Set(
      codeFiles('web/book').flatMap((file) =>
        [...read(file).matchAll(/(?:(?:bg|text|border|ring|outline|from|to|via|shadow)-book-|--color-book-)([a-z0-9]+(?:-[a-z0-9]+)*)/g)].map((m) => m[1]),
      ),
    );
    expect([...names].filter((n) => !LIGHT.has(n) && !PAGE.includes(n))).toEqual([]);
    expect(names.size).toBeGreaterThan(40);
  });

  test('the book colours are the generated tokens alone: no other book colour property is defined or named', () => {
    // Left: the book's own record values (theme colours, text spacing and weight, picture saturation) and the slider's fill.
    const other = /--book-(?!color-(?:primary|accent)\b|text-|image-saturation\b|slider-fill\b)[a-z0-9-]+/g;
    const files = [...codeFiles('web/book'), ...fs.readdirSync(path.join(ROOT, 'web/assets/styles')).map((f) => `web/assets/styles/${f}`)];
    expect(files.flatMap((file) => [...read(file).matchAll(other)].map((m) => `${file}: ${m[0]}`))).toEqual([]);
  });

  test("the roles have light values; the page colours have none, so a book's own colours show", () => {
    expect(ROLES.filter((n) => !LIGHT.has(n))).toEqual([]);
    expect(PAGE.filter((n) => LIGHT.has(n))).toEqual([]);
  });
});

describe.each(THEMES)('book palette of theme "%s"', (id) => {
  const m = new RegExp(`\\[data-contrast="${id}"\\](?:,\\s*\\.contrast-level-${id})?\\s*\\{([^}]*)\\}`).exec(SHEET);
  const palette = declarations(m?.[1] ?? '');
  const get = (name: string) => (name.startsWith('#') ? name : (palette.get(name) ?? ''));
  // The level's own grounds, from its reading palette.
  const reading = new RegExp(`\\[data-contrast="${id}"\\][^{]*\\{([^}]*--contrast-bg:[^}]*)\\}`).exec(CONTRAST)?.[1] ?? '';
  const grounds = ['contrast-bg', 'contrast-card-bg'].map((n) => new RegExp(`--${n}:\\s*([^;]+);`).exec(reading)?.[1].trim() ?? '');
  const reader = (name: string) => new RegExp(`--${name}:\\s*([^;]+);`).exec(reading)?.[1].trim() ?? '';
  const tokens = [...LIGHT].filter(([n]) => !FIXED.includes(n) && n !== 'on-deep' && !ROLES.includes(n));
  // Classes come from the light design: deep shades carry text or sit under
  // `on-deep` text, mid ones are lines and rings, pale ones grounds.
  const deep = tokens.filter(([, v]) => luminance(v) < 0.3).map(([n]) => n);
  const mid = tokens.filter(([, v]) => luminance(v) >= 0.3 && luminance(v) < 0.6).map(([n]) => n);
  const pale = tokens.filter(([, v]) => luminance(v) >= 0.6).map(([n]) => n);
  const family = (n: string) => n.replace(/-\d+$/, '');
  const low = (pairs: [string, string][], min: number) =>
    pairs.map(([a, b]) => [a, b, Math.round(ratio(get(a), get(b)) * 100) / 100] as const).filter(([, , r]) => r < min);

  test('re-tints every token and keeps the fixed ones', () => {
    expect(grounds.every((g) => /^#[0-9a-f]{6}$/i.test(g))).toBe(true);
    expect([...LIGHT.keys(), ...PAGE].filter((n) => !palette.has(n))).toEqual([]);
    for (const n of FIXED) expect(get(n)).toBe(LIGHT.get(n));
  });

  test('the roles and the page text take the colours of the level\'s reading palette', () => {
    const colours = new Set([...reading.matchAll(/--(?:contrast|reader)-[a-z-]+:\s*([^;]+);/g)].map((m) => m[1].trim()));
    expect(ROLES.filter((n) => !VERDICTS.includes(n) && !colours.has(get(n)))).toEqual([]);
    expect(PAGE.map(get)).toEqual([reader('reader-text'), reader('reader-bg'), reader('reader-bg')]);
  });

  test('every pair the book screens draw reads', () => {
    expect(lowPairs([...TEXTS, ...LINES], grounds, get)).toEqual([]);
  });

  test('deep colours read at 4.5:1 on the grounds, on the pale colours of their family and under on-deep text', () => {
    const pairs = deep.flatMap((d): [string, string][] => [
      ...grounds.map((g): [string, string] => [d, g]),
      ...pale.filter((p) => family(p) === family(d)).map((p): [string, string] => [d, p]),
      ['on-deep', d],
    ]);
    expect(low(pairs, 4.5)).toEqual([]);
  });

  test('lines and rings reach 3:1 on the grounds', () => {
    expect(low(mid.flatMap((n) => grounds.map((g): [string, string] => [n, g])), 3)).toEqual([]);
  });

  test('right stays green and wrong stays red', () => {
    const hue = (hex: string) => {
      const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
      return { green: g - Math.max(r, b), red: r - Math.max(g, b) };
    };
    for (const n of ['green-500', 'green-700', 'green-800', 'right']) expect(hue(get(n)).green).toBeGreaterThan(0);
    for (const n of ['red-500', 'red-600', 'red-700', 'wrong']) expect(hue(get(n)).red).toBeGreaterThan(0);
  });
});

// The normal colours stay as the design drew them: its pale lines are its own,
// but every text the roles draw reads.
describe('the roles under the normal colours', () => {
  const reading = /\[data-contrast="normal"\][^{]*\{([^}]*--contrast-bg:[^}]*)\}/.exec(CONTRAST)?.[1] ?? '';
  const grounds = ['contrast-bg', 'contrast-card-bg'].map((n) => new RegExp(`--${n}:\\s*([^;]+);`).exec(reading)?.[1].trim() ?? '');

  test('every text pair reads', () => {
    expect(grounds.every((g) => /^#[0-9a-f]{6}$/i.test(g))).toBe(true);
    const get = (name: string) => (name.startsWith('#') ? name : (LIGHT.get(name) ?? ''));
    expect(lowPairs(TEXTS.filter(([fg]) => !PAGE.includes(fg)), grounds, get)).toEqual([]);
  });
});
