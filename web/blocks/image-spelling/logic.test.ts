// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { afterTyping, firstEmptyBox, lastCharacter, nextUnsolvedBelow, normalizeImageWord, readImageSpelling, rowMatches, wordBoxes } from './logic';

describe('image-spelling logic', () => {
  it.each([
    ['Ñandú', 'nandu'],
    ['PINGÜINO', 'pinguino'],
    ['árbol, rojo', 'arbol, rojo'],
    [' sol ', ' sol '],
  ])('normalizeImageWord(%j) is %j', (text, folded) => {
    expect(normalizeImageWord(text)).toBe(folded);
  });

  it.each([
    ['niño', ['n', 'i', 'ñ', 'o']],
    ['oso polar', ['o', 's', 'o', ' ', 'p', 'o', 'l', 'a', 'r']],
    ['café', ['c', 'a', 'f', 'é']],
  ])('%j has one box per character', (word, boxes) => {
    expect(wordBoxes(word)).toEqual(boxes);
  });

  it.each([
    [['n', 'i', 'n', 'o'], 'niño', true],
    [['N', 'I', 'Ñ', 'O'], 'niño', true],
    [['o', 's', 'o', 'p', 'o'], 'oso p', false],
    [['n', 'i', 'n', 'a'], 'niño', false],
  ])('%j matches %j: %s', (row, word, same) => {
    expect(rowMatches(row, word)).toBe(same);
  });

  it.each([
    [['a', '', ''], 0, { kind: 'focus', box: 1 }],
    [['', 'b', ''], 1, { kind: 'focus', box: 2 }],
    // Filled out of order: the last empty box judges wherever it is.
    [['a', 'b', 'c'], 0, { kind: 'judge' }],
    [['', 'b', 'c'], 2, { kind: 'none' }],
    [['a', '', 'c'], 1, { kind: 'none' }],
  ])('after typing in %j at box %i: %j', (row, box, step) => {
    expect(afterTyping(row, box)).toEqual(step);
  });

  it.each([
    ['abc', 'c'],
    ['', ''],
    ['añ', 'ñ'],
  ])('a box given %j keeps %j', (text, kept) => {
    expect(lastCharacter(text)).toBe(kept);
  });

  it('hands the focus only to rows below', () => {
    expect(nextUnsolvedBelow(['idle', 'correct', 'correct', 'incorrect'], 1)).toBe(3);
    expect(nextUnsolvedBelow(['idle', 'correct'], 1)).toBe(-1);
    expect(firstEmptyBox(['a', '', ''])).toBe(1);
    expect(firstEmptyBox(['a', 'b'])).toBe(0);
  });

  it('reads the items with their defaults', () => {
    const record = readImageSpelling({ type: 'image-spelling', items: [{ word: 'sol', imageSrc: '/sol.png' }, { imageSrc: '/x.png' }], imageFit: 'fill' });
    expect(record.items).toEqual([{ word: 'sol', imageSrc: '/sol.png', audioSrc: undefined }]);
    expect(record.imageFit).toBe('contain');
    expect(record.successMessage).toBe('¡Escribiste correctamente todas las palabras!');
  });
});
