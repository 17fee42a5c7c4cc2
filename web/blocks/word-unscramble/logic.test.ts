// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  clearIfWrong, DEFAULT_UNSCRAMBLE_SUCCESS, emptyCells, judgeLetter, nextOpenCell, readWordUnscramble, solvedCount,
  type Cells, type LetterCell,
} from './logic';

const idle: LetterCell = { value: '', status: 'idle' };
const ok = (value: string): LetterCell => ({ value, status: 'correct' });

describe('reading the record', () => {
  it('keeps items with an answer, in order, with the default message', () => {
    const record = readWordUnscramble({
      type: 'word-unscramble',
      items: [{ scrambled: 'topa', answer: 'pato', audioSrc: '/pato.mp3' }, { scrambled: 'x' }, null, { answer: 'sol', audioSrc: '' }],
    });
    expect(record).toEqual({
      items: [{ scrambled: 'topa', answer: 'pato', audioSrc: '/pato.mp3' }, { scrambled: '', answer: 'sol', audioSrc: undefined }],
      successMessage: DEFAULT_UNSCRAMBLE_SUCCESS,
    });
  });

  it('a missing list is an empty exercise; a message of its own replaces the default', () => {
    expect(readWordUnscramble({ type: 'word-unscramble', successMessage: '¡Bravo!' })).toEqual({ items: [], successMessage: '¡Bravo!' });
  });

  it('gives one idle empty cell per character of each answer', () => {
    expect(emptyCells([{ scrambled: '', answer: 'ñu' }, { scrambled: '', answer: 'sol' }])).toEqual([[idle, idle], [idle, idle, idle]]);
  });
});

describe('judging a letter', () => {
  it.each([
    ['the right letter', 'pato', 'p', 'correct', ok('p')],
    ['a capital of the right letter', 'pato', 'P', 'correct', ok('p')],
    ['a right letter against a capital in the answer', 'Pato', 'p', 'correct', ok('p')],
    ['a wrong letter, kept as typed', 'pato', 'X', 'incorrect', { value: 'X', status: 'incorrect' }],
    ['an unaccented vowel for an accented one', 'árbol', 'a', 'incorrect', { value: 'a', status: 'incorrect' }],
    ['an accented vowel for an unaccented one', 'arbol', 'á', 'incorrect', { value: 'á', status: 'incorrect' }],
    ['a paste, judged by its last character', 'pato', 'xyp', 'correct', ok('p')],
    ['a paste ending wrong', 'pato', 'px', 'incorrect', { value: 'x', status: 'incorrect' }],
    ['an emptied field', 'pato', '', 'cleared', idle],
  ])('%s', (_name, answer, typed, outcome, cell) => {
    const judged = judgeLetter(emptyCells([{ scrambled: '', answer }]), answer, 0, 0, typed);
    expect(judged.outcome).toBe(outcome);
    expect(judged.cells[0][0]).toEqual(cell);
  });

  it('touches only the judged cell and leaves the input unchanged', () => {
    const cells = emptyCells([{ scrambled: '', answer: 'sol' }, { scrambled: '', answer: 'mar' }]);
    const judged = judgeLetter(cells, 'mar', 1, 2, 'r');
    expect(judged.cells).toEqual([[idle, idle, idle], [idle, idle, ok('r')]]);
    expect(cells[1][2]).toEqual(idle);
  });

  it.each([
    ['a cell still wrong is emptied', { value: 'x', status: 'incorrect' } as LetterCell, idle],
    ['a cell typed again meanwhile is left', ok('s'), ok('s')],
    ['an emptied cell stays empty', idle, idle],
  ])('when the wrong-letter time is up, %s', (_name, cell, after) => {
    expect(clearIfWrong([[cell]], 0, 0)[0][0]).toEqual(after);
  });
});

describe('progress and focus', () => {
  const x: LetterCell = { value: 'x', status: 'incorrect' };
  const cells: Cells = [
    [ok('s'), ok('o'), ok('l')],
    [ok('m'), idle, ok('r'), x],
    [idle, ok('u')],
  ];

  it('counts the words whose letters are all right', () => {
    expect(solvedCount(cells)).toBe(1);
    expect(solvedCount([])).toBe(0);
  });

  it.each([
    ['the next open cell of the same word, skipping right ones', 1, 0, [1, 1]],
    ['a wrong cell counts as open', 1, 2, [1, 3]],
    ['past the end of the word, the first open cell of a later word', 1, 3, [2, 0]],
    ['from the first word', 0, 2, [1, 1]],
    ['never back to earlier words: nothing after the last cell', 2, 1, null],
  ])('%s', (_name, item, position, target) => {
    expect(nextOpenCell(cells, item, position)).toEqual(target);
  });
});
