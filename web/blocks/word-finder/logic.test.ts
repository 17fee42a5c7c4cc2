// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  FRESH_FINDER, answersClue, hintShown, listWordClip, pickWord, readWordFinder, selectClue,
  type FinderState, type WordFinderClue,
} from './logic';

const CLUES: WordFinderClue[] = [
  { text: 'Fruta amarilla', validAnswers: ['plátano', ' Banana '] },
  { text: 'Se bebe', validAnswers: ['leche'] },
];
const state = (fields: Partial<FinderState>): FinderState => ({ ...FRESH_FINDER, ...fields });

describe('answersClue', () => {
  it.each([
    ['plátano', true],
    [' PLÁTANO ', true],
    ['banana', true],
    ['platano', false],
    ['leche', false],
  ])('%j → %s', (word, right) => {
    expect(answersClue(word, CLUES[0])).toBe(right);
  });
});

describe('selectClue', () => {
  it.each([
    ['selects a clue', state({}), 0, state({ selectedClue: 0 })],
    ['a second press deselects', state({ selectedClue: 0 }), 0, state({})],
    ['another clue replaces the selection', state({ selectedClue: 0 }), 1, state({ selectedClue: 1 })],
    ['clears a shown wrong pick', state({ selectedClue: 0, wrongWord: 'pan' }), 1, state({ selectedClue: 1 })],
    ['an answered clue stays', state({ answersByClue: { 1: 'leche' } }), 1, state({ answersByClue: { 1: 'leche' } })],
  ])('%s', (_name, before, clue, after) => {
    expect(selectClue(before, clue)).toEqual(after);
  });
});

describe('pickWord', () => {
  it.each([
    ['no clue selected: listen', state({}), 'leche', { kind: 'listen' }],
    ['a wrong pick is showing: ignored', state({ selectedClue: 1, wrongWord: 'pan' }), 'leche', { kind: 'ignored' }],
    ['a used word: ignored', state({ selectedClue: 0, answersByClue: { 1: 'leche' } }), 'leche', { kind: 'ignored' }],
    ['right, not last', state({ selectedClue: 0 }), 'plátano',
      { kind: 'right', completes: false, state: state({ answersByClue: { 0: 'plátano' } }) }],
    ['right and last', state({ selectedClue: 1, answersByClue: { 0: 'banana' } }), 'leche',
      { kind: 'right', completes: true, state: state({ answersByClue: { 0: 'banana', 1: 'leche' } }) }],
    ['wrong keeps the clue', state({ selectedClue: 1 }), 'pan', { kind: 'wrong', state: state({ selectedClue: 1, wrongWord: 'pan' }) }],
  ])('%s', (_name, before, word, outcome) => {
    expect(pickWord(before, CLUES, word)).toEqual(outcome);
  });
});

describe('reading and helpers', () => {
  const record = readWordFinder({
    type: 'word-finder',
    listItems: ['pan', 'leche', 'pan2'],
    listItemAudioSrc: ['/pan.mp3', ''],
    clues: [{ text: 'Se bebe', validAnswers: ['leche'] }, null],
    hint: 'Mira bien',
  });

  it('defaults and dropped entries', () => {
    expect(record.successMessage).toBe('¡Encontraste todas las palabras!');
    expect(record.clues).toEqual([{ text: 'Se bebe', validAnswers: ['leche'], audioSrc: undefined }]);
    expect(record.listAudioTimestamps).toEqual([]);
  });

  it.each([
    ['pan', '/pan.mp3'],
    ['leche', undefined],
    ['pan2', undefined],
    ['queso', undefined],
  ])('clip of %s', (word, clip) => {
    expect(listWordClip(record, word)).toBe(clip);
  });

  it.each([
    [0, 2, true, false],
    [1, 2, true, true],
    [2, 2, true, false],
    [1, 2, false, false],
    [0, 0, true, false],
  ])('%i of %i answered, hint %s → %s', (answered, total, withHint, shown) => {
    const clues = Array.from({ length: total }, () => CLUES[0]);
    expect(hintShown({ ...record, clues, hint: withHint ? 'h' : undefined }, answered)).toBe(shown);
  });
});
