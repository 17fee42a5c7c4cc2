// @vitest-environment node
// The book screens (reader, panels, glossary, details, book activities) paint
// with the book tokens of book-tokens.css, written by tools/book-palette.mjs;
// every reader level and booklet theme re-tints them into a readable palette.
import { describe, expect, test } from 'vitest';
import { codeFiles, luminance, ratio, read } from './test-colours';

const SHEET = read('web/assets/styles/book-tokens.css');
const CONTRAST = read('web/assets/styles/contrast.css');
const THEMES = ['1', '2', '3', '4', 'crema', 'oscuro', 'alto', 'amarillo'];
const declarations = (body: string) => new Map([...body.matchAll(/--color-book-([a-z0-9-]+):\s*([^;]+);/g)].map((m) => [m[1], m[2].trim()]));
const LIGHT = declarations(/@theme static \{([^}]*)\}/.exec(SHEET)?.[1] ?? '');
// The same in every palette: shadows and the colours a book's own text asks for.
const FIXED = ['shadow', 'on-record-dark', 'on-record-light', 'record-box'];

describe('book colour code', () => {
  test('every book token the code names is defined', () => {
    const names = new Set(
      codeFiles('web/book').flatMap((file) =>
        [...read(file).matchAll(/(?:(?:bg|text|border|ring|outline|from|to|via|shadow)-book-|--color-book-)([a-z0-9]+(?:-[a-z0-9]+)*)/g)].map((m) => m[1]),
      ),
    );
    expect([...names].filter((n) => !LIGHT.has(n))).toEqual([]);
    expect(names.size).toBeGreaterThan(40);
  });
});

describe.each(THEMES)('book palette of theme "%s"', (id) => {
  const m = new RegExp(`\\[data-contrast="${id}"\\](?:,\\s*\\.contrast-level-${id})?\\s*\\{([^}]*)\\}`).exec(SHEET);
  const palette = declarations(m?.[1] ?? '');
  const get = (name: string) => (name.startsWith('#') ? name : (palette.get(name) ?? ''));
  // The level's own grounds, from its reading palette.
  const reading = new RegExp(`\\[data-contrast="${id}"\\][^{]*\\{([^}]*--contrast-bg:[^}]*)\\}`).exec(CONTRAST)?.[1] ?? '';
  const grounds = ['contrast-bg', 'contrast-card-bg'].map((n) => new RegExp(`--${n}:\\s*([^;]+);`).exec(reading)?.[1].trim() ?? '');
  const tokens = [...LIGHT].filter(([n]) => !FIXED.includes(n) && n !== 'on-deep');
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
    expect([...LIGHT.keys()].filter((n) => !palette.has(n))).toEqual([]);
    for (const n of FIXED) expect(get(n)).toBe(LIGHT.get(n));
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
    for (const n of ['green-500', 'green-700', 'green-800']) expect(hue(get(n)).green).toBeGreaterThan(0);
    for (const n of ['red-500', 'red-600', 'red-700']) expect(hue(get(n)).red).toBeGreaterThan(0);
  });
});
