// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { numberArticle, pictureParagraph, readNewspaper, splitWords } from './logic';

const record = (extra: Record<string, unknown> = {}) =>
  readNewspaper({
    date: 'Lunes 3 marzo',
    headline: 'Gran feria del libro',
    paragraphs: [{ text: 'La  feria\nabrió hoy.' }, { text: 'Hubo cuentos.', bold: true }, { text: 'Fin.' }],
    imageSrc: '/feria.png',
    imageCaption: 'Niños leyendo en la feria',
    closing: 'Redacción escolar',
    ...extra,
  });

describe('splitWords', () => {
  it.each([
    ['  uno   dos ', ['uno', 'dos']],
    ['a\nb\tc', ['a', 'b', 'c']],
    ['a\u00a0b', ['a', 'b']],
    ['', []],
    ['   ', []],
  ])('%j', (text, words) => {
    expect(splitWords(text)).toEqual(words);
  });
});

describe('numberArticle', () => {
  it('numbers date, headline, paragraphs and closing in order; the caption takes none', () => {
    const article = numberArticle(record());
    expect(article.date.offset).toBe(0);
    expect(article.headline.offset).toBe(3);
    expect(article.paragraphs.map((p) => p.offset)).toEqual([7, 11, 13]);
    expect(article.paragraphs[0].words).toEqual(['La', 'feria', 'abrió', 'hoy.']);
    expect(article.closing).toEqual({ words: ['Redacción', 'escolar'], offset: 14 });
  });

  it('has no closing part when the closing is empty', () => {
    expect(numberArticle(record({ closing: '' })).closing).toBeNull();
  });
});

describe('pictureParagraph', () => {
  it.each([
    [undefined, 0],
    [0, 0],
    [2, 2],
    [3, null],
    [-1, null],
    [1.5, null],
  ])('imageAfterParagraph %s → %s', (at, expected) => {
    expect(pictureParagraph(record(at === undefined ? {} : { imageAfterParagraph: at }))).toBe(expected);
  });

  it('is null without a picture or without paragraphs', () => {
    expect(pictureParagraph(record({ imageSrc: undefined }))).toBeNull();
    expect(pictureParagraph(record({ paragraphs: [] }))).toBeNull();
  });
});
