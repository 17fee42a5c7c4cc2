// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  bookReading,
  categoryNumbering,
  cleanDialogueText,
  countWords,
  newspaperNumbering,
  readDocument,
  splitBookParagraphs,
  titleColorClass,
  wordOffsets,
} from './logic';

describe('word counting', () => {
  it.each([
    ['', 0],
    ['  ', 0],
    ['sol', 1],
    ['  el  sol\tsale\n', 3],
    ['— Hola amigo', 3],
  ])('%j has %i words', (text, n) => expect(countWords(text)).toBe(n));

  it('offsets add up the counts from the start', () => {
    expect(wordOffsets(3, [2, 0, 4])).toEqual([3, 5, 5]);
    expect(wordOffsets(0, [])).toEqual([]);
  });
});

describe('cleanDialogueText', () => {
  it.each([
    ['— Hola amigo', 'Hola amigo'],
    ['—¿Vienes?—dijo  Ana', '¿Vienes? dijo Ana'],
    ['  sin raya ', 'sin raya'],
  ])('%j → %j', (text, clean) => expect(cleanDialogueText(text)).toBe(clean));
});

describe('numbering', () => {
  it('a newspaper with a 3-word title and 5-word lead starts its first paragraph at 8', () => {
    const doc = readDocument({ icon: 'newspaper', title: 'Gran día soleado', leadText: 'uno dos tres cuatro cinco', paragraphs: ['a b', 'c'] });
    expect(newspaperNumbering(doc)).toEqual({ title: 0, lead: 3, paragraphs: [8, 10] });
  });

  it('a newspaper without lead runs paragraphs on after the title', () => {
    expect(newspaperNumbering(readDocument({ title: 'Uno dos', paragraphs: ['x'] })).paragraphs).toEqual([2]);
  });

  it('two categories of 2 and 3 items number the second name 3 and its items 4, 5, 6', () => {
    expect(categoryNumbering([{ name: 'Frutas', items: ['pera', 'uva'] }, { name: 'Animales', items: ['gato', 'perro', 'pez'] }])).toEqual([
      { name: 0, items: [1, 2] },
      { name: 3, items: [4, 5, 6] },
    ]);
  });

  it('a book numbers title, cleaned author line, narration, then dialogue without lone dashes', () => {
    const reading = bookReading(
      readDocument({ title: 'El lobo', authorLine: 'Por **Ana Ruiz**', paragraphs: ['Había una vez.', '— Hola amigo', 'Adiós'] }),
    );
    expect(reading.author).toBe('Por Ana Ruiz');
    expect(reading.narration).toEqual(['Había una vez.']);
    expect(reading.dialogue).toEqual(['Hola amigo', 'Adiós']);
    expect([reading.titleAt, reading.authorAt, reading.narrationAt, reading.dialogueAt]).toEqual([0, 2, [5], [8, 10]]);
  });

  it.each([
    [['a', 'b'], ['a', 'b'], []],
    [['a', '—b', 'c'], ['a'], ['—b', 'c']],
    [['—a'], [], ['—a']],
  ])('book split %j', (paragraphs, narration, dialogue) => {
    expect(splitBookParagraphs(paragraphs)).toEqual({ narration, dialogue });
  });
});

describe('reading the record', () => {
  it('drops fields of the wrong shape', () => {
    const doc = readDocument({ icon: 7, title: 'T', items: ['a', 3, 'b'], imageSrc: '', categories: [{ name: 'N' }, null], notebookStyle: 'yes' });
    expect(doc).toMatchObject({ icon: '', title: 'T', items: ['a', 'b'], imageSrc: undefined, categories: [{ name: 'N', items: [] }], notebookStyle: false });
    expect(readDocument(null).title).toBe('');
  });

  it.each([
    ['neutral', 'text-blk-text-strong'],
    ['red', 'text-blk-wrong-strong'],
    [undefined, 'text-blk-wrong-strong'],
  ])('title colour %s', (color, cls) => expect(titleColorClass(color)).toBe(cls));
});
