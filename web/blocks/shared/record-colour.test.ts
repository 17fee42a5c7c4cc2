// @vitest-environment node
import fs from 'node:fs';
import path from 'node:path';
import { describe, expect, test } from 'vitest';
import { DARK_INK_LUMINANCE, inkGround, onRecordColour, recordInk, recordLuminance, whiteTextFill } from './record-colour';

describe('text on a record colour', () => {
  test.each([
    ['#ffffff', 'var(--color-blk-on-record-dark)'],
    ['#FDE047', 'var(--color-blk-on-record-dark)'],
    ['#f59e0b', 'var(--color-blk-on-record-dark)'],
    ['#1d4ed8', 'var(--color-blk-on-record-light)'],
    ['#000', 'var(--color-blk-on-record-light)'],
    ['#dc2626', 'var(--color-blk-on-record-light)'],
  ])('%s takes %s', (colour, text) => {
    expect(onRecordColour(colour)).toEqual({ '--on-record': text });
  });

  test('a colour that is not a hex value names nothing, and the theme falls back to its text', () => {
    expect(onRecordColour('red')).toEqual({});
    expect(onRecordColour('var(--color-blk-info)')).toEqual({});
    expect(recordLuminance('#12345')).toBeNull();
  });
});

// The colour mixed in sRGB with `percent` of black (0) or white (255), rounded to 8 bits as painted.
const mixed = (colour: string, towards: number, percent: number) => {
  const hex = colour.replace('#', '');
  return `#${[0, 2, 4]
    .map((i) => parseInt(hex.slice(i, i + 2), 16))
    .map((v) => Math.round(v + (towards - v) * (percent / 100)))
    .map((v) => v.toString(16).padStart(2, '0'))
    .join('')}`;
};

describe('a fill white text reads on', () => {
  const whiteOn = (colour: string, black: number) => 1.05 / (recordLuminance(mixed(colour, 0, black))! + 0.05);

  test.each(['#2F7D38', '#1F6F96', '#9A3412', '#6D28D9', '#B45309', '#047857', '#000000'])(
    '%s already carries white and stays as it is',
    (colour) => {
      expect(whiteTextFill(colour)).toBe(colour);
    },
  );

  test.each(['#FDE68A', '#3B82F6', '#22C55E', '#D97706', '#FFFFFF', '#0EA5E9'])(
    '%s is darkened with the least black that makes white read at 4.5:1',
    (colour) => {
      const m = /^color-mix\(in srgb, (#[0-9A-F]{6}), black (\d+)%\)$/.exec(whiteTextFill(colour));
      expect(m?.[1]).toBe(colour);
      const black = Number(m![2]);
      expect(whiteOn(colour, black)).toBeGreaterThanOrEqual(4.5);
      expect(whiteOn(colour, black - 2)).toBeLessThan(4.5);
    },
  );

  test('a colour it cannot judge stays as it is', () => {
    expect(whiteTextFill('rebeccapurple')).toBe('rebeccapurple');
  });
});

describe('a ground for the ink a colour takes', () => {
  const darkOn = (ground: string) => (recordLuminance(ground)! + 0.05) / (DARK_INK_LUMINANCE + 0.05);
  const whiteOn = (ground: string) => 1.05 / (recordLuminance(ground)! + 0.05);

  test('the dark ink it reckons with is the theme token every theme keeps', () => {
    const css = fs.readFileSync(path.resolve(__dirname, '../../assets/styles/block-tokens.css'), 'utf8');
    const token = /--color-blk-on-record-dark:\s*(#[0-9a-f]{6})/i.exec(css)![1];
    expect(recordLuminance(token)).toBeCloseTo(DARK_INK_LUMINANCE, 4);
  });

  // Mid-tones that neither ink reads on at 4.5:1, each side of where the ink turns.
  test.each([
    ['#8B5CF6', 'light', 0],
    ['#6366F1', 'light', 0],
    ['#2E8B57', 'light', 0],
    ['#A855F7', 'dark', 255],
    ['#E04848', 'dark', 255],
  ])('%s moves just far enough for its %s ink', (colour, ink, towards) => {
    expect(recordInk(colour)).toBe(`var(--color-blk-on-record-${ink})`);
    const reads = ink === 'light' ? whiteOn : darkOn;
    expect(reads(colour)).toBeLessThan(4.5);
    const m = /^color-mix\(in srgb, (#[0-9A-F]{6}), (black|white) (\d+)%\)$/.exec(inkGround(colour));
    expect(m?.slice(1, 3)).toEqual([colour, towards === 0 ? 'black' : 'white']);
    const percent = Number(m![3]);
    expect(reads(mixed(colour, towards, percent))).toBeGreaterThanOrEqual(4.5);
    // A few percent less would not do: the margin kept for rounding is small.
    expect(reads(mixed(colour, towards, percent - 3))).toBeLessThan(4.5);
  });

  test.each(['#2F7D38', '#1F6F96', '#9A3412', '#B45309', '#047857', '#3B82F6', '#EF4444', '#FDE68A', '#22C55E', 'rebeccapurple'])(
    '%s already reads under its ink and stays as it is',
    (colour) => {
      expect(inkGround(colour)).toBe(colour);
    },
  );
});
