// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { turnedPageWords } from './turned-page';

describe('the words said for a turned page', () => {
  it.each([
    [1, 5, 'Letra cursiva', 'Página 2 de 5: Letra cursiva'],
    [0, 3, '  Las   vocales\n', 'Página 1 de 3: Las vocales'],
    [2, 3, undefined, 'Página 3 de 3'],
    [2, 3, ' ', 'Página 3 de 3'],
    [1, 4, 'Página 2', 'Página 2 de 4'],
    [1, 4, 'Página 3', 'Página 2 de 4: Página 3'],
  ])('page %i of %i titled %j', (index, count, title, words) => {
    expect(turnedPageWords(index, count, title)).toBe(words);
  });
});
