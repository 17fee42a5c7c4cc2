// @vitest-environment node
import { describe, expect, test } from 'vitest';
import { onRecordColour, recordLuminance, whiteTextFill } from './record-colour';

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

describe('a fill white text reads on', () => {
  // White's contrast on the colour mixed in sRGB with `black` percent of black, rounded to 8 bits as painted.
  const whiteOn = (colour: string, black: number) => {
    const hex = colour.replace('#', '');
    const mixed = [0, 2, 4]
      .map((i) => Math.round(parseInt(hex.slice(i, i + 2), 16) * (1 - black / 100)))
      .map((v) => v.toString(16).padStart(2, '0'))
      .join('');
    return 1.05 / (recordLuminance(`#${mixed}`)! + 0.05);
  };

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
