// @vitest-environment node
import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const dir = `${dirname(fileURLToPath(import.meta.url))}/`;
const sheet = [
  readFileSync(`${dir}styles.css`, 'utf8'),
  ...readdirSync(`${dir}styles`).map((file) => readFileSync(`${dir}styles/${file}`, 'utf8')),
].join('\n');

describe('style sheet', () => {
  it.each([
    'ds-login-in-l', 'ds-login-in-r', 'ds-login-swap', 'ds-shelf-bob', 'fade-in', 'fade-out', 'slide-in-right',
    'slide-out-right', 'slide-in-left', 'slide-out-left', 'aul-progress-shimmer', 'shake', 'fade-in-up',
    'gentle-bounce', 'highlight-pulse', 'slide-up-full', 'fab-pop-in', 'eval-neon-glow',
  ])('defines the keyframes %s exactly once', (name) => {
    expect(sheet.match(new RegExp(`@keyframes ${name} \\{`, 'g'))).toHaveLength(1);
  });

  it('imports every part and keeps the thirty-seven font faces (eleven colour emoji subsets, two of the interface\'s emoji)', () => {
    for (const file of readdirSync(`${dir}styles`)) expect(sheet).toContain(`@import './styles/${file}';`);
    expect(sheet.match(/@font-face/g)).toHaveLength(37);
  });

  // The glow steps a property only the halo reads, so nothing is repainted or
  // composited every frame while it runs.
  it('the evaluation glow steps the halo\'s opacity property and nothing else', () => {
    const body = sheet.match(/@keyframes eval-neon-glow \{([\s\S]*?)\n\}/)?.[1] ?? '';
    const properties = new Set([...body.matchAll(/\{\s*([\w-]+):/g)].map((match) => match[1]));
    expect([...properties]).toEqual(['--eval-glow']);
    expect(sheet).toMatch(/\.eval-body-shine::before \{[^}]*opacity: var\(--eval-glow, 1\);/);
  });

  it('declares the five contrast levels for the attribute and the class', () => {
    for (const level of [1, 2, 3, 4]) {
      expect(sheet).toContain(`[data-contrast="${level}"],\n.contrast-level-${level} {`);
    }
    expect(sheet).toContain(':root,\n.contrast-level-0 {');
  });
});

// Every source file of the interface but the tests.
function interfaceSources(folder = join(dir, '..')): Array<{ file: string; text: string }> {
  return readdirSync(folder, { withFileTypes: true }).flatMap((entry) => {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) return interfaceSources(path);
    if (!/\.(tsx?|css)$/.test(entry.name) || /\.test\.tsx?$/.test(entry.name)) return [];
    return [{ file: path, text: readFileSync(path, 'utf8') }];
  });
}

describe('font properties', () => {
  const uses = interfaceSources().flatMap(({ file, text }) =>
    [...text.matchAll(/var\(\s*(--font-[\w-]+)/g)].map((match) => ({ file, name: match[1] })),
  );

  // An undefined property makes the whole font-family declaration invalid in
  // WebKit, and the text silently inherits its parent's face.
  it('every font property the interface uses is defined in the style sheet', () => {
    expect(uses.length).toBeGreaterThan(0);
    const undefinedUses = uses.filter(({ name }) => !new RegExp(`^\\s*${name}:`, 'm').test(sheet));
    expect(undefinedUses).toEqual([]);
  });

  it('every use of a font property names a fallback inside var()', () => {
    const bare = interfaceSources().flatMap(({ file, text }) =>
      [...text.matchAll(/var\(\s*--font-[\w-]+\s*\)/g)].map((match) => `${file}: ${match[0]}`),
    );
    expect(bare).toEqual([]);
  });

  // A weight no face holds is faked by WebKit (a smeared regular), and every
  // weight from semibold up then looks alike.
  it('each family declares the weights its files hold: one variable face, or one static face a weight', () => {
    const faces = [...sheet.matchAll(/font-family: '([\w-]+)';\s*font-style: normal;\s*font-weight: ([\d ]+);\s*font-display: swap;\s*src: url\('\.\/fonts\/([\w-]+)\.woff2'\)/g)];
    const weights: Record<string, string[]> = {};
    for (const [, family, weight, file] of faces) (weights[family] ??= []).push(`${weight} ${file}`);
    expect(weights).toMatchObject({
      geist: ['400 800 geist-0', '400 800 geist-1'],
      montserrat: ['100 900 montserrat-0', '100 900 montserrat-1'],
      fredoka: ['400 600 fredoka-0', '400 600 fredoka-1'],
      lexend: ['300 700 lexend-0', '300 700 lexend-1'],
      quicksand: ['300 700 quicksand-0', '300 700 quicksand-1'],
      andika: ['400 andika-0', '400 andika-1', '700 andika-2', '700 andika-3'],
      atkinson: ['400 atkinson-0', '400 atkinson-1', '700 atkinson-2', '700 atkinson-3'],
      caveat: ['700 caveat-0', '700 caveat-1'],
    });
  });

  it.each([
    ['dancing-script', '--font-dancing-script'],
    ['patrick-hand', '--font-patrick-hand'],
  ])('bundles the %s face and names it in %s', (family, property) => {
    expect(sheet).toContain(`src: url('./fonts/${family}-0.woff2') format('woff2');`);
    expect(sheet).toContain(`src: url('./fonts/${family}-1.woff2') format('woff2');`);
    expect(sheet).toMatch(new RegExp(`${property}: '${family}', 'noto-color-emoji', cursive;`));
  });

  it('bundles the colour emoji subsets and names them right after the face in every font property', () => {
    for (let i = 0; i <= 10; i++) expect(sheet).toContain(`src: url('./fonts/noto-color-emoji-${i}.woff2') format('woff2');`);
    const stacks = [...sheet.matchAll(/^\s*(--font-[\w-]+): ('[\w-]+'), ([^;]+);/gm)];
    expect(stacks.length).toBeGreaterThan(5);
    for (const [, property, , rest] of stacks) expect(`${property}: ${rest}`).toMatch(/^--font-[\w-]+: 'noto-color-emoji', /);
  });

  // An emoji added to the interface's code would otherwise load a whole subset
  // (and its picture document) the first time it shows.
  it('the small emoji faces hold every emoji the interface draws (tools/make-interface-emoji.sh cuts them)', () => {
    const faces = [...sheet.matchAll(/noto-color-emoji-ui-\d+\.woff2'\) format\('woff2'\);\s*unicode-range: ([^;]+);/g)];
    expect(faces).toHaveLength(2);
    const ranges = faces.flatMap((face) => face[1].split(',').map((range) => range.trim().slice(2).split('-').map((hex) => parseInt(hex, 16))));
    const covered = (code: number) => ranges.some(([from, to = from]) => code >= from && code <= to);
    const drawn = new Set(interfaceSources().flatMap(({ text }) => [...text.matchAll(/\p{Emoji_Presentation}/gu)].map((match) => match[0])));
    expect(drawn.size).toBeGreaterThan(5);
    expect([...drawn].filter((emoji) => !covered(emoji.codePointAt(0)!))).toEqual([]);
  });
});

describe('focus ring', () => {
  const luminance = (hex: string) => {
    const [r, g, b] = [1, 3, 5].map((i) => {
      const c = parseInt(hex.slice(i, i + 2), 16) / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const ratio = (a: string, b: string) => {
    const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
    return (hi + 0.05) / (lo + 0.05);
  };
  const contrastSheet = readFileSync(`${dir}styles/contrast.css`, 'utf8');
  const palettes = [...contrastSheet.matchAll(/\n([^{}\n][^{}]*)\{([^}]*--contrast-bg:[^}]*)\}/g)].map(([, selector, body]) => {
    const value = (name: string) => body.match(new RegExp(`${name}:\\s*(#[0-9A-Fa-f]{6})`))?.[1];
    return { selector: selector.trim(), bg: value('--contrast-bg'), card: value('--contrast-card-bg'), ring: value('--focus-ring'), halo: value('--focus-ring-halo') };
  });

  it('every palette names a ring and a halo that stand apart from each other and from its backgrounds', () => {
    expect(palettes.length).toBe(9);
    for (const { selector, bg, card, ring, halo } of palettes) {
      expect({ selector, ring, halo }).toEqual({ selector, ring: expect.any(String), halo: expect.any(String) });
      expect(ratio(ring!, halo!), selector).toBeGreaterThanOrEqual(3);
      for (const beside of [bg!, card!]) expect(Math.max(ratio(ring!, beside), ratio(halo!, beside)), selector).toBeGreaterThanOrEqual(3);
      expect(ratio(ring!, bg!), `${selector}: the ring itself on the page`).toBeGreaterThanOrEqual(3);
    }
  });

  it('draws it on every focus-visible control, unlayered so no utility hides it', () => {
    expect(contrastSheet).toMatch(/\n:focus-visible \{\n\s*outline: 3px solid var\(--focus-ring/);
    expect(contrastSheet).not.toMatch(/@layer[^{]*\{[^}]*:focus-visible/);
  });

  it('no component says it removes the outline that the ring draws', () => {
    const web = join(dir, '..');
    const sources = (readdirSync(web, { recursive: true }) as string[]).filter((f) => /\.tsx?$/.test(f) && !/\.test\./.test(f));
    const saying = sources.filter((f) => /(^|[\s'"`:])outline-none(?![\w-])/.test(readFileSync(join(web, f), 'utf8')));
    expect(saying).toEqual([]);
  });
});

describe('icons of the reading area', () => {
  const reading = readFileSync(`${dir}styles/reading.css`, 'utf8');
  const grows = (size: string) => reading.includes(`.reading-root svg.lucide[width="${size}"] { width: calc(${size}px * var(--reading-scale, 1));`);

  // A size with no rule of its own stays put while the letters beside it grow.
  it('every size that a block or widget draws a lucide icon at grows with the letters', () => {
    const folders = ['blocks', 'shared'].map((f) => join(dir, '..', f));
    const sizes = new Map<string, string>();
    for (const { file, text } of folders.flatMap((folder) => interfaceSources(folder))) {
      if (!text.includes("from 'lucide-react'")) continue;
      for (const [, value] of text.matchAll(/\bsize=\{([^}]*)\}/g)) {
        for (const [size] of value.matchAll(/\b\d+\b/g)) sizes.set(size, file);
      }
    }
    expect(sizes.size).toBeGreaterThan(5);
    expect([...sizes].filter(([size]) => !grows(size)).map(([size, file]) => `${size} (${file})`)).toEqual([]);
  });
});

describe('text sizes of the reading area', () => {
  const reading = readFileSync(`${dir}styles/reading.css`, 'utf8');
  const escaped = (cls: string) => cls.replace(/[:.[\]]/g, (c) => `\\${c}`);

  // The reading area's own size rules outrank every utility: a wider screen's
  // size without a rule of its own there loses to the narrow one at every width.
  it('every wider-screen text size the blocks and pages ask for has its rule there', () => {
    const folders = ['blocks', 'shared', 'booklet'].map((f) => join(dir, '..', f));
    const used = new Map<string, string>();
    for (const { file, text } of folders.flatMap((folder) => interfaceSources(folder))) {
      for (const [cls] of text.matchAll(/\b(?:sm|md|lg|xl):text-(?:xs|sm|base|lg|xl|[2-6]xl|\[[0-9.]+(?:px|rem)\])(?![\w-])/g)) used.set(cls, file);
    }
    expect(used.size).toBeGreaterThan(5);
    expect([...used].filter(([cls]) => !reading.includes(`.reading-root .${escaped(cls)} {`)).map(([cls, file]) => `${cls} (${file})`)).toEqual([]);
  });
});

// A rule whose last step is only a place among siblings ("> :not(:last-child)",
// as the space and divide utilities write) is tried against every element, and
// marks every parent so WebKit stops sharing styles between siblings: styling a
// booklet page of 20 blocks took a third more time with a dozen such rules.
describe('rules for a place among siblings', () => {
  const sources = interfaceSources();

  it('no class asks for the space or divide utilities', () => {
    const uses = sources
      .filter(({ file }) => /\.tsx?$/.test(file))
      .flatMap(({ file, text }) => [...text.matchAll(/(?<![\w-])(?:[\w-]+:)*-?(?:space-[xy]-|divide-)[\w./[\]-]+/g)].map((m) => `${m[0]} (${file})`));
    expect(uses).toEqual([]);
  });

  it('no selector ends in a bare sibling position', () => {
    const bare = /(?:^|[\s>+~(,])\*?(?::not\()?:(?:first-child|last-child|only-child|nth-[\w-]+\([^)]*\)|first-of-type|last-of-type)\)?\s*(?:[,{)]|$)/m;
    const found = sources
      .filter(({ file }) => file.endsWith('.css'))
      .flatMap(({ file, text }) => text.split('\n').filter((line) => !line.trim().startsWith('/*') && line.includes('{') && bare.test(line)).map((line) => `${line.trim()} (${file})`));
    expect(found).toEqual([]);
  });
});

describe('motion', () => {
  // Only a running download's meter moves for as long as it tells something;
  // word separation's guide marker is taken away after a few seconds (stopped
  // on its own, its last frame moved the page under a focused gap).
  it('nothing moves on its own without end, but the meter of a running download and the word-separation guide', () => {
    const endless = interfaceSources().flatMap(({ file, text }) =>
      text.split('\n').filter((line) => /infinite/.test(line) && !/^\s*(\/\/|\/?\*)/.test(line)).map((line) => `${file.slice(dir.length - 7)}: ${line.trim()}`),
    );
    expect(endless).toEqual([
      expect.stringMatching(/word-separation-block\.tsx: .*gentle-bounce_1\.2s_ease-in-out_infinite/),
      expect.stringMatching(/download-progress-meter\.tsx: .*aul-progress-shimmer/),
    ]);
  });
});
