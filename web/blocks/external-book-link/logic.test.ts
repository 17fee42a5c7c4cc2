// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BOOK_PORTAL_BASE_URL, bookFrameUrl, readExternalBookLink } from './logic';

describe('bookFrameUrl', () => {
  it.each([
    ['el-pollito', `${BOOK_PORTAL_BASE_URL}/books/el-pollito/`],
    ['cuento de sol', `${BOOK_PORTAL_BASE_URL}/books/cuento%20de%20sol/`],
    // Already encoded dots stay one literal segment.
    ['%2e%2e', `${BOOK_PORTAL_BASE_URL}/books/%252e%252e/`],
    [undefined, null],
    ['', null],
    ['.', null],
    ['..', null],
    ['a/b', null],
    ['a\\b', null],
    ['x?y=1', null],
    [42, null],
  ])('%j → %j', (slug, url) => {
    expect(bookFrameUrl(slug)).toBe(url);
  });
});

describe('readExternalBookLink', () => {
  it.each([
    ['all fields', { label: 'La yuca', bookSlug: 'yuca', coverImageSrc: '/yuca.webp' },
      { label: 'La yuca', frameUrl: `${BOOK_PORTAL_BASE_URL}/books/yuca/`, coverImageSrc: '/yuca.webp' }],
    ['nothing optional', { bookSlug: 'yuca' }, { label: undefined, frameUrl: `${BOOK_PORTAL_BASE_URL}/books/yuca/`, coverImageSrc: undefined }],
  ])('%s', (_name, fields, expected) => {
    expect(readExternalBookLink({ type: 'external-book-link', ...fields })).toEqual(expected);
  });
});
