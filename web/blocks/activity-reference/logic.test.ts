// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { readReferencedPage, referenceIcon, referencePath } from './logic';

describe('reference icon', () => {
  it.each([
    ['newspaper', 'newspaper'],
    ['book', 'book-open'],
    ['eye', 'eye'],
    [undefined, 'eye'],
    ['star', 'eye'],
    ['constructor', 'eye'],
  ])('%j shows %j', (icon, shown) => {
    expect(referenceIcon(icon)).toBe(shown);
  });
});

describe('reference path', () => {
  it('joins the two slugs under the activities folder', () => {
    expect(referencePath('lengua-espanola', 'cuento-1')).toBe('/data/activities/lengua-espanola/cuento-1.json');
  });
  it.each([
    ['', 'a'],
    ['a', undefined],
    ['..', 'a'],
    ['.', 'a'],
    ['a', '../secreto'],
    ['a/b', 'c'],
    ['a', 'b\\c'],
    [3, 'a'],
  ])('refuses %j / %j', (booklet, target) => {
    expect(referencePath(booklet, target)).toBeNull();
  });
});

describe('referenced page', () => {
  const page = (content: unknown) => ({ id: 'p1', title: 'P', content });
  const text = { type: 'text', content: 'Hola' };
  it.each([
    ['an activity at the top level', { title: 'Cuento', pages: [page([text])] }, { blocks: [text], title: 'Cuento' }],
    ['an activity under content', { content: { title: 'Cuento', pages: [page([text])] } }, { blocks: [text], title: 'Cuento' }],
    ['content that is not an object', { content: 'x', pages: [page([text])] }, { blocks: [text], title: undefined }],
    ['an empty title', { title: '', pages: [page([])] }, { blocks: [], title: undefined }],
    ['only the first page', { pages: [page([text]), page([{ type: 'divider' }])] }, { blocks: [text], title: undefined }],
  ])('%s', (_name, document, result) => {
    expect(readReferencedPage(document)).toEqual(result);
  });
  it.each([
    ['not an object', '<html>'],
    ['null', null],
    ['a list', [page([text])]],
    ['no pages', { title: 'T' }],
    ['no first page', { pages: [] }],
    ['a first page without content', { pages: [{ id: 1 }] }],
  ])('%s is a failure', (_name, document) => {
    expect(readReferencedPage(document)).toBeNull();
  });
});
