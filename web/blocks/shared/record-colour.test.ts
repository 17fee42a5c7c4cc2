// @vitest-environment node
import { describe, expect, test } from 'vitest';
import { onRecordColour, recordLuminance } from './record-colour';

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
