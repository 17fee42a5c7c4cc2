// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  type ClassifiablePhrase,
  type PhraseAnswers,
  isClassificationWhole,
  judgeClassification,
  labelButtonLook,
  phraseRowColor,
  readPhraseContent,
  withLabel,
} from './phrase-classification-logic';

const phrases: ClassifiablePhrase[] = [
  { id: 1, text: 'a', correctLabel: 'Inicio' },
  { id: 2, text: 'b', correctLabel: 'Medio' },
  { id: 'c', text: 'c', correctLabel: 3 },
];

function answers(...pairs: [ClassifiablePhrase['id'], ClassifiablePhrase['id']][]): PhraseAnswers {
  return pairs.reduce<PhraseAnswers>((map, [phrase, label]) => withLabel(map, phrase, label), new Map());
}

describe('withLabel', () => {
  it('replaces an earlier choice for the same phrase and leaves the original alone', () => {
    const first = answers([1, 'Inicio']);
    const second = withLabel(first, 1, 'Final');
    expect([...second]).toEqual([[1, 'Final']]);
    expect([...first]).toEqual([[1, 'Inicio']]);
  });

  it('keeps the number 1 and the text "1" as two phrases', () => {
    expect(answers([1, 'x'], ['1', 'y']).size).toBe(2);
  });
});

describe('isClassificationWhole', () => {
  it.each([
    ['nothing chosen', answers(), phrases, false],
    ['one phrase relabelled twice', answers([1, 'Medio'], [1, 'Final']), phrases, false],
    ['two of three', answers([1, 'Inicio'], [2, 'Medio']), phrases, false],
    ['all three', answers([1, 'Inicio'], [2, 'Medio'], ['c', 3]), phrases, true],
    ['an empty list', answers(), [], false],
  ])('%s → %s', (_name, given, list, expected) => {
    expect(isClassificationWhole(given, list)).toBe(expected);
  });
});

describe('judgeClassification', () => {
  it.each([
    ['every label right', answers([1, 'Inicio'], [2, 'Medio'], ['c', 3]), true],
    ['one label wrong', answers([1, 'Inicio'], [2, 'Final'], ['c', 3]), false],
    ['a number label given as text', answers([1, 'Inicio'], [2, 'Medio'], ['c', '3']), false],
    ['a phrase without a label', answers([1, 'Inicio'], [2, 'Medio']), false],
  ])('%s → %s', (_name, given, expected) => {
    expect(judgeClassification(given, phrases)).toBe(expected);
  });

  it('is wrong whatever is chosen when a correct label names no label', () => {
    const odd: ClassifiablePhrase[] = [{ id: 1, text: 'a', correctLabel: 'Ninguno' }];
    expect(judgeClassification(answers([1, 'Inicio']), odd)).toBe(false);
  });
});

describe('phraseRowColor', () => {
  it.each([
    [0, 'var(--color-book-purple-600)'],
    [1, 'var(--color-book-rose-800)'],
    [2, 'var(--color-book-pink-400)'],
    [3, 'var(--color-book-amber-400)'],
    [4, 'var(--color-book-sky-400)'],
    [5, 'var(--color-book-purple-600)'],
  ])('row %i is %s', (index, colour) => {
    expect(phraseRowColor(index)).toBe(colour);
  });
});

describe('labelButtonLook', () => {
  const row = 'var(--color-book-pink-400)';
  it.each([
    ['open, not chosen', { chosen: false, judged: false, right: false }, { fill: 'var(--color-book-surface)', border: row, text: 'var(--color-book-ink)' }],
    ['open, chosen', { chosen: true, judged: false, right: false }, { fill: 'var(--color-book-primary-600)', border: 'var(--color-book-primary-700)', text: 'var(--color-book-on-deep)' }],
    ['judged, chosen and right', { chosen: true, judged: true, right: true }, { fill: 'var(--color-book-green-700)', border: 'var(--color-book-green-800)', text: 'var(--color-book-on-deep)' }],
    ['judged, chosen and wrong', { chosen: true, judged: true, right: false }, { fill: 'var(--color-book-red-600)', border: 'var(--color-book-red-700)', text: 'var(--color-book-on-deep)' }],
    ['judged, not chosen', { chosen: false, judged: true, right: false }, { fill: 'var(--color-book-surface-soft)', border: row, text: 'var(--color-book-ink-muted)' }],
  ])('%s', (_name, state, look) => {
    expect(labelButtonLook({ ...state, rowColor: row })).toEqual(look);
  });
});

describe('readPhraseContent', () => {
  it('gives empty lists for a record without them', () => {
    expect(readPhraseContent({ instructions: 'x' })).toMatchObject({ instructions: 'x', phrases: [], labels: [] });
    expect(readPhraseContent(undefined)).toMatchObject({ phrases: [], labels: [] });
  });
});
