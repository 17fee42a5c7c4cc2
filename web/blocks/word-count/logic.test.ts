// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  clearIfStillWrong,
  correctCount,
  DEFAULT_SUCCESS_MESSAGE,
  freshRows,
  nextOpenRow,
  readWordCount,
  typeDigit,
  type RowState,
} from './logic';

const idle: RowState = { value: '', status: 'idle' };
const right = (value: string): RowState => ({ value, status: 'correct' });
const wrong = (value: string): RowState => ({ value, status: 'incorrect' });

describe('readWordCount', () => {
  it.each([
    [undefined, 'sign'],
    ['sign', 'sign'],
    ['card', 'card'],
    ['arrow', 'arrow'],
    ['wood', 'sign'],
    [3, 'sign'],
  ])('variant %s reads as %s', (variant, expected) => {
    expect(readWordCount({ type: 'word-count', items: [], variant }).variant).toBe(expected);
  });

  it('reads items in order, keeps the answer as stored and defaults the message', () => {
    const record = readWordCount({
      type: 'word-count',
      items: [{ phrase: 'sol sol', answer: 2, audioSrc: '/a.mp3' }, { phrase: 'mar', answer: '1' }, null],
    });
    expect(record.items).toEqual([
      { phrase: 'sol sol', answer: 2, audioSrc: '/a.mp3' },
      { phrase: 'mar', answer: '1', audioSrc: undefined },
      { phrase: '', answer: undefined, audioSrc: undefined },
    ]);
    expect(record.successMessage).toBe(DEFAULT_SUCCESS_MESSAGE);
    expect(readWordCount({ type: 'word-count' }).items).toEqual([]);
  });
});

describe('typeDigit', () => {
  const answers = [3, 0, 12, '2'];
  it.each([
    ['right digit', [idle], 0, '3', 'right', right('3')],
    ['only the last character counts', [idle], 0, '53', 'right', right('3')],
    ['zero is an answer too', [idle, idle], 1, '0', 'right', right('0')],
    ['wrong digit', [idle], 0, '4', 'wrong', wrong('4')],
    ['emptied field', [wrong('4')], 0, '', 'cleared', idle],
    ['ten or more is never met', [idle, idle, idle], 2, '1', 'wrong', wrong('1')],
    ['an answer stored as text is never met', [idle, idle, idle, idle], 3, '2', 'wrong', wrong('2')],
  ] as const)('%s', (_name, rows, index, typed, judgement, state) => {
    const result = typeDigit(rows, answers, index, typed);
    expect(result.judgement).toBe(judgement);
    expect(result.rows[index]).toEqual(state);
  });

  it.each(['a', '3a', ' ', '-', '٣'])('refuses %j and changes nothing', (typed) => {
    const rows = [wrong('4')];
    const result = typeDigit(rows, answers, 0, typed);
    expect(result.judgement).toBe('ignored');
    expect(result.rows).toEqual(rows);
  });
});

describe('row helpers', () => {
  it('clears a row only while it is still wrong', () => {
    const rows = [wrong('1'), right('2'), idle];
    expect(clearIfStillWrong(rows, 0)).toEqual([idle, right('2'), idle]);
    expect(clearIfStillWrong(rows, 1)).toBe(rows);
    expect(clearIfStillWrong(rows, 2)).toBe(rows);
  });

  it.each([
    [[idle, idle, idle], 0, 1],
    [[idle, right('1'), idle], 0, 2],
    [[idle, idle, right('1')], 1, null],
    [[idle, idle, idle], 2, null],
  ] as const)('next open row of %j after %i is %s', (rows, index, expected) => {
    expect(nextOpenRow(rows, index)).toBe(expected);
  });

  it('counts correct rows', () => {
    expect(correctCount([right('1'), wrong('2'), idle, right('3')])).toBe(2);
    expect(freshRows(2)).toEqual([idle, idle]);
  });
});
