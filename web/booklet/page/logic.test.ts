// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ActivityPage, ContentBlock } from '../../data/document-types';
import {
  activityPercent,
  badgeText,
  coverTitle,
  isCoverPage,
  nextAudioSpeed,
  RAINBOW_COLORS,
  rainbowChars,
  rainbowWords,
  speedText,
  STAR_CLIP_PATH,
  STAR_POINTS,
  labelWidthFor,
  starBoxFor,
  titlePieces,
  titleWords,
} from './logic';

function page(content: ContentBlock[]): ActivityPage {
  return { id: 'p1', title: 'Título', content };
}

describe('nextAudioSpeed', () => {
  it.each([
    [0.5, 0.75],
    [0.75, 1],
    [1, 1.5],
    [1.5, 0.5],
    [1.2, 1.5], // nearest 1
    [1.1, 1.5], // nearest 1, set with the settings slider
    [2, 0.5], // nearest 1.5
    [1.25, 1.5], // tie between 1 and 1.5: the slower one
    [0.625, 0.75], // tie between 0.5 and 0.75: the slower one
    [0.1, 0.75], // nearest 0.5
  ])('%s -> %s', (speed, next) => {
    expect(nextAudioSpeed(speed)).toBe(next);
  });
});

describe('speedText and activityPercent', () => {
  it.each([
    [0.5, '0.5'],
    [0.75, '0.75'],
    [1, '1'],
    [1.5, '1.5'],
    [1.2000000000000002, '1.2'],
  ])('speed %s shows as %s', (speed, text) => {
    expect(speedText(speed)).toBe(text);
  });

  it.each([
    [3, 12, 25],
    [12, 12, 100],
    [1, 0, 0], // a booklet without activities must not give NaN
  ])('activity %s of %s sits at %s', (n, total, percent) => {
    expect(activityPercent(n, total)).toBe(percent);
  });
});

describe('badgeText', () => {
  const sub = (label?: unknown): ContentBlock => ({ type: 'sub-activity', label, children: [] });
  it.each<[string, string | undefined, ContentBlock[], string | null]>([
    ['the activity label wins over a block label', 'B', [sub('A')], 'B'],
    ['without the label field, the first named sub-activity', undefined, [sub(''), sub('C'), sub('D')], 'C'],
    ['an empty activity label shows no badge', '', [sub('A')], null],
    ['no label and no sub-activity', undefined, [{ type: 'text', content: 'x' }], null],
    ['only top-level blocks count', undefined, [{ type: 'section', children: [sub('E')] }], null],
    ['a label that is not text does not count', undefined, [sub(7), sub('F')], 'F'],
  ])('%s', (_, label, content, expected) => {
    expect(badgeText(page(content), label)).toBe(expected);
  });

  it('reads a page without a block list as having none', () => {
    expect(badgeText({ id: 1, title: 't' } as unknown as ActivityPage, undefined)).toBeNull();
  });
});

describe('starBoxFor', () => {
  /** Whether a point (in the box's pixels) is inside the star drawn over a box of this size. */
  function insideStar([x, y]: [number, number], width: number, height: number): boolean {
    const star = STAR_POINTS.map(([px, py]) => [(px * width) / 100, (py * height) / 100]);
    let within = false;
    for (let i = 0, j = star.length - 1; i < star.length; j = i++) {
      const [xi, yi] = star[i];
      const [xj, yj] = star[j];
      if (yi > y !== yj > y && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) within = !within;
    }
    return within;
  }

  // Half extents of texts in pixels, as the badge measures them: a letter, two
  // short words one a line, a word of 14 letters on one line at the default and
  // the largest size, six words one a line, a tall narrow column.
  it.each([
    ['a letter', 6, 11],
    ['"Para pensar"', 30, 20],
    ['"Autoevaluación"', 70, 10],
    ['"Autoevaluación", largest letters and spacing', 160, 16],
    ['"Trabajo en equipo con mi familia"', 32, 60],
    ['a column of short words', 8, 90],
  ])('%s: every point of the text stays inside the star, no more than twice as wide as tall', (_, halfWidth, halfHeight) => {
    const { width, height } = starBoxFor(halfWidth, halfHeight);
    const [cx, cy] = [width / 2, height / 2];
    // The text's outline, corners and points along its edges (the star is not convex).
    const outline: [number, number][] = [];
    for (let t = 0; t <= 1; t += 0.05) {
      const x = cx - halfWidth + 2 * halfWidth * t;
      const y = cy - halfHeight + 2 * halfHeight * t;
      outline.push([x, cy - halfHeight], [x, cy + halfHeight], [cx - halfWidth, y], [cx + halfWidth, y]);
    }
    expect(outline.filter((p) => !insideStar(p, width, height))).toEqual([]);
    expect(Math.max(width / height, height / width)).toBeLessThanOrEqual(2 + 1e-9);
    // Not needlessly big: a text of no more than twice its height takes a fair share of the box.
    if (Math.max(halfWidth / halfHeight, halfHeight / halfWidth) <= 2) expect((4 * halfWidth * halfHeight) / (width * height)).toBeGreaterThan(0.2);
  });

  // Widths in layout pixels: the label's own, the star round it, the row's.
  it.each([
    ['a star that fits its row keeps its label whole', 320, 595, 600, null],
    ['a star as wide as its row keeps its label whole', 320, 330, 330, null],
    ['"Autoevaluación" at the largest letters in a narrow window', 320, 595, 330, 177],
    ['a row not laid out yet', 320, 595, 0, null],
    ['however narrow the row, the label keeps a pixel', 320, 595, 1, 1],
  ])('%s', (_, textWidth, starWidth, room, expected) => {
    expect(labelWidthFor(textWidth, starWidth, room)).toBe(expected);
  });

  it('draws the star from its points', () => {
    expect(STAR_CLIP_PATH).toMatch(/^polygon\(50% 0%, 61% 11%, .* 39% 11%\)$/);
    expect(STAR_CLIP_PATH.split(',')).toHaveLength(STAR_POINTS.length);
  });
});

describe('isCoverPage', () => {
  it('is decided by the first block only', () => {
    expect(isCoverPage(page([{ type: 'sequence-cover' }, { type: 'text' }]))).toBe(true);
    expect(isCoverPage(page([{ type: 'text' }, { type: 'sequence-cover' }]))).toBe(false);
    expect(isCoverPage(page([]))).toBe(false);
  });
});

describe('coverTitle', () => {
  it.each([
    ['a cover: its title words, marks and extra spaces left out', [{ type: 'sequence-cover', sequenceTitle: ' Los {{números}}  del 1 ' }], 'Los números del 1'],
    ['a cover without a title', [{ type: 'sequence-cover', sequenceTitle: '  ' }], undefined],
    ['a cover block that does not open the page', [{ type: 'text' }, { type: 'sequence-cover', sequenceTitle: 'Los números' }], undefined],
  ])('%s', (_, content, name) => {
    expect(coverTitle(page(content))).toBe(name);
  });
});

describe('rainbow letters', () => {
  const colors = (chars: { color: string | null }[]) => chars.map((c) => c.color);

  it('without timings, spaces take no colour step: "la casa" uses colours 1 to 6', () => {
    const chars = rainbowChars('la casa');
    expect(chars.map((c) => c.char).join('')).toBe('la casa');
    expect(colors(chars)).toEqual([...RAINBOW_COLORS.slice(0, 2), null, ...RAINBOW_COLORS.slice(2, 6)]);
  });

  it('with timings, each space advances the colour: "casa" takes colours 4 to 7', () => {
    const words = rainbowWords(['la', 'casa']);
    expect(colors(words[0])).toEqual(RAINBOW_COLORS.slice(0, 2));
    expect(colors(words[1])).toEqual(RAINBOW_COLORS.slice(3, 7));
  });

  it('wraps after the eighth colour', () => {
    expect(colors(rainbowChars('abcdefghij')).slice(8)).toEqual(RAINBOW_COLORS.slice(0, 2));
    expect(colors(rainbowWords(['abcdefg', 'hi'])[1])).toEqual([RAINBOW_COLORS[0], RAINBOW_COLORS[1]]);
  });

  it('cuts titles at runs of whitespace', () => {
    expect(titleWords('  La   casa\tde\nPepe ')).toEqual(['La', 'casa', 'de', 'Pepe']);
    expect(titleWords('')).toEqual([]);
  });

  it('cuts a title into words and the whitespace between them, keeping it as it comes', () => {
    const pieces = titlePieces(' La  casa\tde');
    expect(pieces).toEqual([
      { text: ' ', word: false },
      { text: 'La', word: true },
      { text: '  ', word: false },
      { text: 'casa', word: true },
      { text: '\t', word: false },
      { text: 'de', word: true },
    ]);
    expect(titlePieces('')).toEqual([]);
  });
});
