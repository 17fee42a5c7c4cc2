// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  arrowColor, hintShown, initial, leftPicture, pairColor, readMatchingPairs, swapped,
} from './logic';

describe('reading a matching-pairs record', () => {
  it.each([
    ['missing pairs', {}, []],
    ['not a list', { pairs: 'x' }, []],
    ['entries without both texts are left out', { pairs: [{ left: 'a' }, null, { left: 'b', right: 'B' }] }, ['b']],
  ])('%s', (_name, fields, lefts) => {
    expect(readMatchingPairs({ type: 'matching-pairs', ...fields }).pairs.map((p) => p.left)).toEqual(lefts);
  });

  it('keeps the optional fields and drops empty ones', () => {
    const record = readMatchingPairs({
      type: 'matching-pairs',
      pairs: [{ left: 'gato', right: 'Gato', leftAudioSrc: '/g.mp3', leftImageSrc: '' }],
      hint: '',
      hintAudioSrc: '/h.mp3',
    });
    expect(record.pairs[0]).toMatchObject({ left: 'gato', right: 'Gato', leftAudioSrc: '/g.mp3', leftImageSrc: undefined });
    expect(record.hint).toBeUndefined();
    expect(record.hintAudioSrc).toBe('/h.mp3');
  });
});

describe('hint rule', () => {
  it.each([
    ['no hint text', undefined, 2, 0, 3, false],
    ['one miss', 'Mira', 1, 0, 3, false],
    ['two misses', 'Mira', 2, 1, 3, true],
    ['complete', 'Mira', 4, 3, 3, false],
  ])('%s', (_name, hint, misses, found, total, shown) => {
    expect(hintShown(hint, misses, found, total)).toBe(shown);
  });
});

describe('colours', () => {
  it.each([
    [0, 'violet', 'var(--color-blk-indigo-500)'],
    [2, 'sky', 'var(--color-blk-cyan-500)'],
    [5, 'orange', 'var(--color-blk-violet-500)'],
    [6, 'violet', 'var(--color-blk-indigo-500)'],
  ])('found index %i', (k, palette, arrow) => {
    expect(pairColor(k).name).toBe(palette);
    expect(arrowColor({ id: 0, fromIdx: 0, toIdx: 0, correct: true, colorIdx: k })).toBe(arrow);
  });

  it('a wrong arrow is red whatever its index', () => {
    expect(arrowColor({ id: 0, fromIdx: 0, toIdx: 0, correct: false, colorIdx: 3 })).toBe('var(--color-blk-wrong)');
  });
});

describe('small helpers', () => {
  it('exchanges two entries in a copy', () => {
    const list = ['a', 'b', 'c'];
    expect(swapped(list, 0, 2)).toEqual(['c', 'b', 'a']);
    expect(list).toEqual(['a', 'b', 'c']);
  });

  it.each([
    [{ left: 'a', right: 'A', leftImageSrc: '/l.png', rightImageSrc: '/r.png' }, '/l.png'],
    [{ left: 'a', right: 'A', rightImageSrc: '/r.png' }, '/r.png'],
    [{ left: 'a', right: 'A' }, undefined],
  ])('top-row picture %#', (pair, src) => {
    expect(leftPicture(pair)).toBe(src);
  });

  it('the initial is a whole character', () => {
    expect(initial('Ñandú')).toBe('Ñ');
    expect(initial('')).toBe('');
  });
});
