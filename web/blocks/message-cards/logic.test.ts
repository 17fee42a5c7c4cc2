// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { cardLines, readCards, splitRows } from './logic';

const card = (date: string, recipient: string, body: string, signature: string) =>
  readCards([{ date, recipient, body, signature }])[0];

describe('cardLines', () => {
  it.each([
    ['numbers run across the four texts', card('Lima 3 mayo', 'Hola Ana', 'Ven hoy', 'Luis'), [[0, 3], [3, 2], [5, 2], [7, 1]]],
    ['an empty date takes no numbers', card('', 'Hola Ana', 'Ven', 'Luis'), [[0, 0], [0, 2], [2, 1], [3, 1]]],
    ['line breaks and double spaces make no words', card('Hoy', 'Hola', 'Ven\n a  mi   casa', 'Luis'), [[0, 1], [1, 1], [2, 4], [6, 1]]],
  ])('%s', (_name, c, expected) => {
    expect(cardLines(c).map((l) => [l.offset, l.words.length])).toEqual(expected);
  });

  it('keeps the words themselves', () => {
    expect(cardLines(card('a', 'b', ' Ven\n  ya ', 'c'))[2].words).toEqual(['Ven', 'ya']);
  });
});

describe('readCards', () => {
  it('defaults missing fields and drops non-records', () => {
    expect(readCards([{ date: 'x', audioSrc: '' }, null, 3])).toEqual([
      { date: 'x', recipient: '', body: '', signature: '', audioSrc: undefined, audioTimestamps: [] },
    ]);
    expect(readCards(undefined)).toEqual([]);
  });
});

describe('splitRows', () => {
  it.each([
    [1, 1, 0],
    [2, 2, 0],
    [5, 2, 3],
  ])('%i cards: %i in the first row, %i stacked', (n, first, rest) => {
    const rows = splitRows(Array.from({ length: n }, (_, i) => i));
    expect([rows.first.length, rows.rest.length]).toEqual([first, rest]);
  });
});
