// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { LETTER_TILE_STYLES, readLetterTiles } from './logic';

describe('letter tiles', () => {
  it.each([
    ['vowel', 'vowel'],
    ['consonant', 'consonant'],
    ['default', 'default'],
    ['other', 'default'],
    [undefined, 'default'],
  ])('variant %j draws %s tiles', (variant, style) => {
    expect(readLetterTiles({ type: 'letter-tiles', variant }).variant).toBe(style);
  });

  it('keeps letters in order and a missing list empty', () => {
    expect(readLetterTiles({ type: 'letter-tiles', letters: ['m', 'a'] }).letters).toEqual(['m', 'a']);
    expect(readLetterTiles({ type: 'letter-tiles' }).letters).toEqual([]);
    expect(LETTER_TILE_STYLES.default).toContain('gray');
  });
});
