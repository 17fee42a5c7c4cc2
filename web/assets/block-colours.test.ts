// @vitest-environment node
// Blocks, booklet pages, the shell and the book screens paint with theme colour
// tokens only, and every theme and reader level re-tints the block tokens into
// a readable palette.
import { describe, expect, test } from 'vitest';
import { codeFiles, luminance, ratio, read } from './test-colours';
import { USED_UP, WHEN_DISABLED } from '../blocks/shared/disabled-look';
import { HUE_CARDS } from '../blocks/shared/hue-cards';
import { DEFAULT_PALETTE, PAINTED_EDGE, colourName, colourWords } from '../blocks/grid-coloring/logic';
import { CHOSEN_LOOK, FOUND_LOOK } from '../blocks/word-search/logic';
import { RAINBOW_COLORS } from '../booklet/page/logic';

// The folders whose code may name no literal colour, one a line.
const COLOUR_FOLDERS = [
  'web/blocks',
  'web/booklet',
  'web/shell',
  'web/shared',
  'web/book',
];
const CODE = COLOUR_FOLDERS.flatMap(codeFiles);

// Also inside a utility's arbitrary value (`shadow-[0_2px_rgb(0_0_0/0.3)]`).
const LITERAL = /#[0-9a-fA-F]{3,8}(?![0-9a-zA-Z])|(?<![a-zA-Z])(?:rgba?|hsla?)\(/g;

// name -> value of every token in one rule body
const declarations = (body: string) => new Map([...body.matchAll(/--color-blk-([a-z0-9-]+):\s*([^;]+);/g)].map((m) => [m[1], m[2].trim()]));
const LIGHT = declarations(read('web/assets/styles/block-tokens.css'));
const CONTRAST = read('web/assets/styles/contrast.css');
const THEMES = ['1', '2', '3', '4', 'crema', 'oscuro', 'alto', 'amarillo'];
const themed = (id: string) => {
  const m = new RegExp(`\\[data-contrast="${id}"\\](?:,\\s*\\.contrast-level-${id})?\\s*\\{([^}]*--color-blk-[^}]*)\\}`).exec(CONTRAST);
  return declarations(m?.[1] ?? '');
};

// The design's own colours, as the block area of a theme re-tints them.
const designDeclarations = (body: string) => new Map([...body.matchAll(/--color-([a-z][a-z0-9-]*):\s*([^;]+);/g)].map((m) => [m[1], m[2].trim()]));
const LIGHT_DESIGN = designDeclarations(read('web/assets/styles/tokens.css'));
const themedDesign = (id: string) => {
  const m = new RegExp(`\\[data-contrast="${id}"\\] \\.block-colours(?:,\\s*\\.contrast-level-${id} \\.block-colours)?\\s*\\{([^}]*)\\}`).exec(CONTRAST);
  return designDeclarations(m?.[1] ?? '');
};

describe('block colour code', () => {
  test('no literal colour in block, booklet, shell or book code', () => {
    const found = CODE.flatMap((file) =>
      read(file)
        .split('\n')
        .flatMap((line, i) => (line.match(LITERAL) ? [`${file}:${i + 1}: ${line.trim().slice(0, 100)}`] : [])),
    );
    expect(found).toEqual([]);
  });

  test('every block token the code names is defined', () => {
    const names = new Set(CODE.flatMap((file) => [...read(file).matchAll(/(?:-blk-|--color-blk-)([a-z0-9]+(?:-[a-z0-9]+)*)/g)].map((m) => m[1])));
    // A utility with an opacity suffix or a variant names the token before it.
    const unknown = [...names].filter((n) => !LIGHT.has(n) && !LIGHT.has(n.replace(/\/\d+$/, '')));
    expect(unknown).toEqual([]);
    expect(names.size).toBeGreaterThan(50);
  });
});

describe.each(THEMES)('block palette of theme "%s"', (id) => {
  const palette = themed(id);
  const get = (name: string) => palette.get(name) ?? '';
  // Classes come from the light design: pale colours are grounds, deep ones carry text.
  const hues = [...LIGHT].filter(([name, v]) => /^#/.test(v) && /-\d+$|^(right|wrong|accent|info|warning)/.test(name));
  const pale = hues.filter(([, v]) => luminance(v) >= 0.6).map(([n]) => n);
  const deep = hues.filter(([, v]) => luminance(v) < 0.3).map(([n]) => n);
  const family = (n: string) => n.replace(/-(\d+|soft|strong)$/, '');

  test('re-tints every token', () => {
    expect([...LIGHT.keys()].filter((n) => !palette.has(n))).toEqual([]);
  });

  test.each([
    ['text-strong', 'text', 'text-body', 'text-soft', 'text-muted'],
  ])('text on every surface reaches 4.5:1', (...texts) => {
    const low = texts.flatMap((t) =>
      ['surface', 'surface-sunken', 'surface-raised'].map((s) => [t, s, ratio(get(t), get(s))] as const).filter(([, , r]) => r < 4.5),
    );
    expect(low).toEqual([]);
  });

  test('borders that carry meaning reach 3:1 and the word read aloud stays marked', () => {
    expect(ratio(get('border'), get('surface'))).toBeGreaterThanOrEqual(3);
    expect(ratio(get('border-strong'), get('surface'))).toBeGreaterThanOrEqual(3);
    expect(ratio(get('on-spoken'), get('spoken'))).toBeGreaterThanOrEqual(4.5);
  });

  test('deep colours read on the surface and on the pale colours of their family', () => {
    const low = deep.flatMap((d) =>
      ['surface', ...pale.filter((p) => family(p) === family(d))]
        .map((g) => [d, g, Math.round(ratio(get(d), get(g)) * 100) / 100] as const)
        .filter(([, , r]) => r < 4.5),
    );
    expect(low).toEqual([]);
  });

  test('right and wrong stay apart: each reads on the surface, and their hues differ', () => {
    for (const state of ['right', 'wrong', 'accent']) expect(ratio(get(state), get('surface'))).toBeGreaterThanOrEqual(3);
    for (const state of ['right-strong', 'wrong-strong']) expect(ratio(get(state), get('surface'))).toBeGreaterThanOrEqual(4.5);
    const hue = (hex: string) => {
      const [r, g, b] = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
      return { green: g - Math.max(r, b), red: r - Math.max(g, b) };
    };
    expect(hue(get('right')).green).toBeGreaterThan(0);
    expect(hue(get('wrong')).red).toBeGreaterThan(0);
  });
});

// A control's border, and the green or red edge of an answer, show where the
// control is at 3:1 from the block's grounds, in the light design as in
// every theme.
describe.each([['light', LIGHT] as const, ...THEMES.map((id) => [id, themed(id)] as const)])('the edges of "%s"', (_id, palette) => {
  test.each(['border', 'border-strong', 'right', 'wrong'])('%s stands at 3:1 on every surface', (edge) => {
    const get = (name: string) => palette.get(name) ?? '';
    const low = ['surface', 'surface-sunken', 'surface-raised'].map((g) => [g, Math.round(ratio(get(edge), get(g)) * 100) / 100] as const).filter(([, r]) => r < 3);
    expect(low).toEqual([]);
  });
});

// The grid's default paints are offered by name ("Color amarillo"): in the
// light design and every theme each reads as its name, and stands at 3:1
// from the surface, by itself or by its edge (a swatch not chosen is edged
// with paint-edge) where its own colour is too light for that surface.
describe.each([['light', LIGHT] as const, ...THEMES.map((id) => [id, themed(id)] as const)])('the named paints of "%s"', (_id, palette) => {
  const get = (name: string) => palette.get(name) ?? '';
  const words = colourWords(DEFAULT_PALETTE);
  const paints = DEFAULT_PALETTE.map((colour, i) => [words[i], /^var\(--color-blk-([a-z0-9-]+)\)$/.exec(colour)?.[1] ?? colour] as const);

  test('each reads as its name', () => {
    expect(paints.map(([word, token]) => [word, colourName(get(token))])).toEqual(paints.map(([word]) => [word, word]));
  });

  test('each stands at 3:1 from the surface, by itself or by its edge', () => {
    const edge = get('paint-edge');
    const low = paints.filter(
      ([, token]) => ratio(get(token), get('surface')) < 3 && !(ratio(edge, get('surface')) >= 3 && ratio(get(token), edge) >= 3),
    );
    expect(low).toEqual([]);
  });
});

// A hint after a wrong answer says the marks are red ("Revisa las letras en
// rojo."): in the light design and every theme they are, not a pale pink.
describe.each([['light', LIGHT, LIGHT_DESIGN] as const, ...THEMES.map((id) => [id, themed(id), themedDesign(id)] as const)])('the wrong-answer marks of "%s"', (_id, palette, design) => {
  test.each([
    ['wrong', () => palette.get('wrong')],
    ['wrong-strong', () => palette.get('wrong-strong')],
    ['error', () => design.get('error')],
    ['error-dark', () => design.get('error-dark')],
  ])('%s reads as red', (_name, colour) => {
    expect(colourName(colour() ?? '')).toBe('rojo');
  });
});

// A booklet page in "normal" sits under whatever level the reader left on the
// root, and must show the light design all the same.
test('every letter of a rainbow title reads at 4.5:1 on the page card', () => {
  const colour = (value: string) => LIGHT.get(/--color-blk-([a-z0-9-]+)/.exec(value)?.[1] ?? '') ?? value;
  const card = LIGHT.get('surface')!;
  expect(RAINBOW_COLORS.map((c) => [c, ratio(colour(c), card)] as const).filter(([, r]) => !(r >= 4.5))).toEqual([]);
});

describe('a booklet page in "normal"', () => {
  const rule = (css: string, selector: string) =>
    new Map([...(new RegExp(`${selector.replace(/[[\]."]/g, '\\$&')}\\s*\\{([^}]*)\\}`).exec(css)?.[1] ?? '').matchAll(/(--[a-z0-9-]+):\s*([^;]+);/g)].map((m) => [m[1], m[2].trim()]));
  const lightOf = (css: string) => rule(css, '@theme static');

  test.each([
    ['block tokens', 'web/assets/styles/block-tokens.css', CONTRAST],
    ['shell tokens', 'web/assets/styles/shell-tokens.css', read('web/assets/styles/shell-tokens.css')],
  ])('takes every one of the %s back at its light value', (_name, lightFile, themedCss) => {
    const light = lightOf(read(lightFile));
    const normal = rule(themedCss, '[data-contrast="normal"]');
    expect(light.size).toBeGreaterThan(50);
    expect([...light].filter(([name, value]) => normal.get(name) !== value)).toEqual([]);
  });

  test('takes the palette names of the block area back too, after every level re-tints them', () => {
    const normal = rule(CONTRAST, '[data-contrast="normal"] .block-colours');
    const level = rule(CONTRAST, '.contrast-level-3 .block-colours');
    expect([...level.keys()].filter((name) => !normal.has(name))).toEqual([]);
    expect(CONTRAST.lastIndexOf('[data-contrast="normal"] .block-colours')).toBeGreaterThan(CONTRAST.lastIndexOf('[data-contrast="amarillo"] .block-colours'));
  });
});

// A control that cannot be used now is greyed, not faded: in the light design
// and every theme its text reads at 4.5:1 on its ground, and its edge stands
// at 3:1 from the block's surface.
describe.each([
  ['while disabled', WHEN_DISABLED],
  ['used up', USED_UP],
])('the look of a control %s', (_name, look) => {
  const token = (kind: string) => new RegExp(`(?:^|[\\s:])${kind}-blk-([a-z0-9-]+)`).exec(look)?.[1] ?? '';
  const [ground, text, edge] = [token('bg'), token('text'), token('(?:inset-ring|border)')];

  test.each([['light', LIGHT] as const, ...THEMES.map((id) => [id, themed(id)] as const)])('reads in "%s"', (_id, palette) => {
    const get = (name: string) => palette.get(name) ?? '';
    expect([ground, text, edge].every((n) => LIGHT.has(n))).toBe(true);
    expect(ratio(get(text), get(ground))).toBeGreaterThanOrEqual(4.5);
    expect(ratio(get(edge), get('surface'))).toBeGreaterThanOrEqual(3);
  });
});

// A grid cell that is painted, found or chosen stands apart from a blank one
// by its edge, at 3:1 from the block's surface, whatever its fill, in the
// light design and every theme.
describe.each([
  ['painted grid cell', PAINTED_EDGE],
  ['found letter', FOUND_LOOK],
  ['chosen letter', CHOSEN_LOOK],
])('the edge of a %s', (_name, look) => {
  const edge = /(?:^|\s)inset-ring-blk-([a-z0-9-]+)/.exec(look)?.[1] ?? '';

  test.each([['light', LIGHT] as const, ...THEMES.map((id) => [id, themed(id)] as const)])('stands out in "%s"', (_id, palette) => {
    expect(LIGHT.has(edge)).toBe(true);
    expect(ratio(palette.get(edge) ?? '', palette.get('surface') ?? '')).toBeGreaterThanOrEqual(3);
  });
});

// A card told apart by its hue keeps an edge at 3:1 from the block's surface,
// and its words read on its own ground, in the light design and every theme.
describe.each(Object.entries(HUE_CARDS))('the %s card', (_hue, look) => {
  const token = (kind: string) => new RegExp(`(?:^|\\s)${kind}-blk-([a-z0-9-]+)`).exec(look)?.[1] ?? '';
  const [ground, text, edge] = [token('bg'), token('text'), token('border')];

  test.each([['light', LIGHT] as const, ...THEMES.map((id) => [id, themed(id)] as const)])('stands out in "%s"', (_id, palette) => {
    const get = (name: string) => palette.get(name) ?? '';
    expect([ground, text, edge].every((n) => LIGHT.has(n))).toBe(true);
    expect(ratio(get(edge), get('surface'))).toBeGreaterThanOrEqual(3);
    expect(ratio(get(text), get(ground))).toBeGreaterThanOrEqual(4.5);
  });
});
