// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { answerName, missingLetterInSentenceName, missingLetterName, missingName, missingWordName, placeWords, withGaps } from './field-names';

describe('answerName', () => {
  it.each([
    ['¿Cuántos niños viajan?', 0, 'Respuesta a: ¿Cuántos niños viajan?'],
    ['  ¿Qué fruta\n gusta más? ', 2, 'Respuesta a: ¿Qué fruta gusta más?'],
    ['', 1, 'Respuesta 2'],
    [undefined, 0, 'Respuesta 1'],
  ])('%j (index %i) names the field %s', (question, index, name) => {
    expect(answerName(question, index)).toBe(name);
  });
});

describe('missingLetterName', () => {
  it.each([
    [['f', '_', 'c', 'h', 'a'], 1, 'Letra 2 de f_cha'],
    [['ca', '_', 'a'], 1, 'Letra 3 de ca_a'],
    [['s', '_', 'lud', '_'], 3, 'Letra 6 de s_lud_'],
    [['_', 'ñandú'], 0, 'Letra 1 de _ñandú'],
  ])('%j, gap at piece %i: %s', (parts, at, name) => {
    expect(missingLetterName(parts, at)).toBe(name);
  });
});

describe('missingLetterInSentenceName', () => {
  it.each([
    [['La ', '_', 'asa es roja.'], 1, 'Letra 1 de _asa'],
    [['Mi m', '_', 'm', '_', '.'], 3, 'Letra 4 de m_m_'],
    [['¡', '_', 'ola!'], 1, 'Letra 1 de _ola'],
    [['_'], 0, 'Letra 1 de _'],
  ])('%j, gap at piece %i: %s', (parts, at, name) => {
    expect(missingLetterInSentenceName(parts, at)).toBe(name);
  });
});

describe('missingWordName', () => {
  it.each([
    [['La', null], 0, 'Palabra faltante en: La …'],
    [[null, 'y', null], 1, 'Palabra faltante 2 en: … y …'],
    [['El ', null, ' de  hoy'], 0, 'Palabra faltante en: El … de hoy'],
  ])('%j, gap %i: %s', (parts, at, name) => {
    expect(missingWordName(parts, at)).toBe(name);
  });
  it('ends with where the line stands', () => {
    expect(missingWordName(['La', null], 0, 'arriba a la izquierda')).toBe('Palabra faltante en: La …, arriba a la izquierda');
  });
});

describe('missingName of a line written with its gaps', () => {
  it.each([
    ['Signo faltante', ['', 'Hola, Lucía', ''], 1, 'Signo faltante 2 en: … Hola, Lucía …'],
    ['Palabra faltante', ['Te ', ' mucho.'], 0, 'Palabra faltante en: Te … mucho.'],
    ['Palabra faltante', ['Las uvas estaban ', '.'], 0, 'Palabra faltante en: Las uvas estaban ….'],
    ['Palabra faltante', ['¿Quieres ', ' conmigo?'], 0, 'Palabra faltante en: ¿Quieres … conmigo?'],
    ['Palabra faltante', ['', '', ''], 1, 'Palabra faltante 2 en: … …'],
  ])('%s in %j, gap %i: %s', (what, pieces, at, name) => {
    expect(missingName(what, withGaps(pieces), at)).toBe(name);
  });
});

describe('placeWords', () => {
  it.each([
    ['top', 'left', 'arriba a la izquierda'],
    ['bottom', 'centre', 'abajo en el centro'],
    ['middle', 'right', 'en el medio a la derecha'],
    ['middle', 'centre', 'en el centro'],
  ] as const)('%s %s: %s', (row, column, words) => {
    expect(placeWords(row, column)).toBe(words);
  });
});
