// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { imageRowColumns, readImageRow } from './logic';

describe('imageRowColumns', () => {
  it.each([
    [0, 1],
    [1, 1],
    [2, 2],
    [3, 3],
    [4, 3],
    [7, 3],
  ])('%i pictures give %i columns', (count, columns) => {
    expect(imageRowColumns(count)).toBe(columns);
  });
});

describe('readImageRow', () => {
  it.each([
    ['no list', {}, []],
    ['an empty list', { images: [] }, []],
    ['pictures with and without alt', { images: [{ src: '/a.png', alt: 'Un árbol' }, { src: '/b.png' }] },
      [{ src: '/a.png', alt: 'Un árbol' }, { src: '/b.png', alt: undefined }]],
    ['non-record entries', { images: [null, 'x', { src: '/c.png', alt: 'C' }] }, [{ src: '/c.png', alt: 'C' }]],
  ])('%s', (_name, fields, expected) => {
    expect(readImageRow({ type: 'image-row', ...fields })).toEqual(expected);
  });
});
