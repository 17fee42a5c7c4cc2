// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { allCorrect, changeNumber, clearIfFlagged, digitLimit, EMPTY_FIELD, pressEnter, readSentenceOrdering, type NumberField } from './logic';

describe('reading the record', () => {
  it('keeps the sentences in order and their positions as given', () => {
    expect(readSentenceOrdering({
      type: 'sentence-ordering', prompt: 'Numera',
      items: [{ text: 'Uno', correctPosition: 2 }, 'x', { text: 'Dos', correctPosition: '1' }],
    })).toEqual({ prompt: 'Numera', items: [{ text: 'Uno', correctPosition: 2 }, { text: 'Dos', correctPosition: '1' }] });
  });

  it('a missing list is empty and an empty prompt is none', () => {
    expect(readSentenceOrdering({ type: 'sentence-ordering', prompt: '' })).toEqual({ prompt: undefined, items: [] });
  });

  it.each([[0, 1], [1, 1], [9, 1], [10, 2], [99, 2], [100, 3]])('%i items take %i digit(s)', (count, digits) => {
    expect(digitLimit(count)).toBe(digits);
  });
});

describe('typing a number', () => {
  it.each([
    ['the right number locks', '2', 2, 1, { value: '2', status: 'correct' }],
    ['a wrong number is kept unflagged', '3', 2, 1, { value: '3', status: 'idle' }],
    ['letters and signs are dropped', 'a2.', 2, 1, { value: '2', status: 'correct' }],
    ['only signs empty the field', 'a-', 2, 1, EMPTY_FIELD],
    ['an emptied field is idle', '', 2, 1, EMPTY_FIELD],
    ['two digits where two are allowed', '12', 12, 2, { value: '12', status: 'correct' }],
    ['a leading zero counts', '05', 5, 2, { value: '05', status: 'correct' }],
    ['a position given as text never matches', '1', '1', 1, { value: '1', status: 'idle' }],
  ])('%s', (_name, text, position, limit, field) => {
    expect(changeNumber(text, position, limit)).toEqual(field);
  });

  it.each([
    ['a second digit where one is allowed', '12', 1],
    ['a third digit where two are allowed', '123', 2],
    ['digits beyond the limit hidden among letters', '1x2', 1],
  ])('refuses %s', (_name, text, limit) => {
    expect(changeNumber(text, 5, limit)).toBeNull();
  });
});

describe('pressing Enter', () => {
  it.each([
    ['a wrong number is flagged and stays visible', { value: '3', status: 'idle' }, 2, { value: '3', status: 'incorrect' }],
    ['an empty field is left', EMPTY_FIELD, 2, EMPTY_FIELD],
    ['a right field is left', { value: '2', status: 'correct' }, 2, { value: '2', status: 'correct' }],
    ['a position given as text flags any number', { value: '1', status: 'idle' }, '1', { value: '1', status: 'incorrect' }],
  ] as [string, NumberField, unknown, NumberField][])('%s', (_name, field, position, after) => {
    expect(pressEnter(field, position)).toEqual(after);
  });

  it.each([
    [{ value: '3', status: 'incorrect' }, EMPTY_FIELD],
    [{ value: '4', status: 'idle' }, { value: '4', status: 'idle' }],
    [{ value: '2', status: 'correct' }, { value: '2', status: 'correct' }],
  ] as [NumberField, NumberField][])('when the time is up, %j becomes %j', (field, after) => {
    expect(clearIfFlagged(field)).toEqual(after);
  });

  it('is done when every sentence is right, and at once without sentences', () => {
    expect(allCorrect([])).toBe(true);
    expect(allCorrect([{ value: '1', status: 'correct' }, { value: '3', status: 'idle' }])).toBe(false);
  });
});
