// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  activeWordIndex,
  arrowsEnabled,
  definitionPieces,
  clipScrollTop,
  glossaryFontSizes,
  glossaryPlacePath,
  glossaryTotalPlaces,
} from './glossary-logic';

const STAMPS = [
  { start: 0, end: 0.6 },
  { start: 0.7, end: 1.0 },
  { start: 1.1, end: 1.5 },
];
const term = { id: 7, wordTimestamps: STAMPS };

describe('activeWordIndex', () => {
  it.each([
    [0.3, 0],
    [0.8, 1],
    [1.5, 2],
    [0.65, null],
    [0, null],
    [-1, null],
    [2, null],
  ])('at %s s the entry is %s', (time, expected) => {
    expect(activeWordIndex(term, 7, time)).toBe(expected);
  });

  it('lights nothing for a term that is not playing or has no timestamps', () => {
    expect(activeWordIndex(term, null, 0.3)).toBeNull();
    expect(activeWordIndex(term, 8, 0.3)).toBeNull();
    expect(activeWordIndex({ id: 7, wordTimestamps: [] }, 7, 0.3)).toBeNull();
    expect(activeWordIndex({ id: 7, wordTimestamps: undefined as never }, 7, 0.3)).toBeNull();
  });
});

describe('definitionPieces', () => {
  it('cuts at single spaces, keeping the empty piece of a double space', () => {
    expect(definitionPieces('una raíz comestible')).toEqual(['una', 'raíz', 'comestible']);
    expect(definitionPieces('raíz  comestible')).toEqual(['raíz', '', 'comestible']);
    expect(definitionPieces('')).toEqual([]);
  });
});

describe('glossary places', () => {
  it('sizes its texts from the text size with their floors', () => {
    expect(glossaryFontSizes(26)).toEqual({ title: 32, number: 24, word: 24, definition: 20, help: 16, header: 16 });
    expect(glossaryFontSizes(40)).toEqual({ title: 46, number: 38, word: 38, definition: 34, help: 30, header: 30 });
    expect(glossaryFontSizes(10)).toEqual({ title: 32, number: 20, word: 20, definition: 18, help: 16, header: 16 });
  });

  it.each([
    [1, 3, true, { previous: true, next: true }],
    [1, 2, true, { previous: true, next: false }],
    [0, 1, true, { previous: false, next: false }],
    [1, 3, false, { previous: false, next: false }],
  ])('page %s of %s with handler %s', (current, total, canChange, expected) => {
    expect(arrowsEnabled(current, total, canChange)).toEqual(expected);
  });

  it('leads back to the last page and on to the activities', () => {
    expect(glossaryTotalPlaces(0)).toBe(2);
    expect(glossaryTotalPlaces(4)).toBe(3);
    expect(glossaryPlacePath('la-yuca', 0)).toBe('/leer/la-yuca?resume=last');
    expect(glossaryPlacePath('la-yuca', 2)).toBe('/leer/la-yuca/actividades');
  });
});

describe('clipScrollTop', () => {
  // A view 700 px high; a term row 150 px high with its clip of 360 px under it.
  const term = (top: number) => ({ top, bottom: top + 150 });
  const clip = (top: number, height = 360) => ({ top: top + 150, bottom: top + 150 + height });
  it.each([
    ['leaves a clip already in view where it is', 100, 200, 200, 100],
    ['scrolls the least that shows the clip whole, its row still in view', 0, 600, 600, 410],
    ['brings a row above the view back with its clip', 900, 600, 600, 600],
    ['shows the clip whole and what fits of its row when both do not fit', 0, 600, 600, 700, 650],
    ['shows a clip taller than the view from its top', 0, 600, 600, 750, 800],
    ['scrolls back to a first row that stood partly above', 50, 0, 0, 0],
  ])('%s', (_, scrollTop, termTop, clipTop, expected, clipHeight = 360) => {
    expect(clipScrollTop(scrollTop, 700, term(termTop), clip(clipTop, clipHeight))).toBe(expected);
  });
});
