// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { BookContent } from '../../data/document-types';
import {
  pageTextBackground,
  bookActivitiesPath,
  bookGlossaryPath,
  initialPageIndex,
  pastLastPageTarget,
} from './reader-logic';

describe('initialPageIndex', () => {
  it.each([
    ['last', 12, 11],
    ['last', 0, 0],
    ['first', 12, 0],
    [null, 12, 0],
    [undefined, 1, 0],
  ])('resume=%s with %s pages -> %s', (resume, count, index) => {
    expect(initialPageIndex(resume, count)).toBe(index);
  });
});

describe('pastLastPageTarget', () => {
  const book = (terms: number, items: number) =>
    ({
      glossary: { title: 'Glosario', terms: Array.from({ length: terms }, (_, i) => ({ id: i })) },
      activities: { title: '', description: '', items: Array.from({ length: items }, (_, i) => ({ id: i })) },
    }) as unknown as BookContent;
  it.each([
    [2, 3, 'glossary'],
    [2, 0, 'glossary'],
    [0, 3, 'activities'],
    [0, 0, null],
  ])('%s terms and %s activities -> %s', (terms, items, target) => {
    expect(pastLastPageTarget(book(terms, items))).toBe(target);
  });

  it('names the routes of the glossary and the activities', () => {
    expect(bookGlossaryPath('la-yuca')).toBe('/leer/la-yuca/glosario');
    expect(bookActivitiesPath('la-yuca')).toBe('/leer/la-yuca/actividades');
  });
});

describe('pageTextBackground', () => {
  it.each([
    [0, 0, 0],
    [0, 40, 40],
    [1, 100, 100],
    [3, 0, 100],
    [3, 40, 100],
    [4, 20, 20],
  ])('level %i with opacity %i → %i', (level, opacity, shown) => {
    expect(pageTextBackground(level, opacity)).toBe(shown);
  });
});
