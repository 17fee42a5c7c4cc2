// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { canCheck, checkMessages, firstWrong, nextBlank, pickerMarks, readChatPunctuation } from './logic';

describe('pickerMarks', () => {
  it.each([
    ['¿', ['¡', '¿']],
    ['¡', ['¡', '¿']],
    ['!', ['!', '?']],
    ['?', ['!', '?']],
    ['.', ['¡', '¿', '!', '?']],
    [undefined, ['¡', '¿', '!', '?']],
  ])('expected %s offers %j', (expected, marks) => {
    expect(pickerMarks(expected)).toEqual(marks);
  });
});

describe('nextBlank', () => {
  const counts = [2, 1, 0, 2];
  const all = () => true;
  it.each([
    ['next blank of the same message', all, 0, 0, { message: 0, blank: 1 }],
    ['first blank of the next message', all, 0, 1, { message: 1, blank: 0 }],
    ['skips a message without blanks', all, 1, 0, { message: 3, blank: 0 }],
    ['none after the last', all, 3, 1, null],
    ['skips disabled blanks of later messages', (m: number, k: number) => !(m === 3 && k === 0), 1, 0, { message: 3, blank: 1 }],
    ['a disabled next blank of the same message goes to later messages', (m: number, k: number) => !(m === 0 && k === 1), 0, 0, { message: 1, blank: 0 }],
    ['never back to earlier messages', (m: number) => m === 0, 1, 0, null],
  ])('%s', (_name, enabled, m, k, expected) => {
    expect(nextBlank(counts, enabled, m, k)).toEqual(expected);
  });
});

describe('checkMessages', () => {
  const chat = readChatPunctuation({
    type: 'chat-punctuation',
    messages: [
      { sender: 'A', side: 'left', template: '_Hola_', answers: ['¡', '!'] },
      { sender: 'B', side: 'right', template: '_Qué tal_', answers: ['¿', '?'] },
      { sender: 'A', template: 'Bien', answers: [] },
    ],
  } as unknown as ContentBlock);

  it('solves right messages, records wrong blanks, keeps earlier solved ones', () => {
    const r = checkMessages(chat.messages, [['¡', '?'], ['¿', '?'], []], new Set());
    expect([...r.solved]).toEqual([1, 2]);
    expect([...r.wrong.get(0)!]).toEqual([1]);
    const again = checkMessages(chat.messages, [['¡', '!'], ['', ''], []], r.solved);
    expect([...again.solved].sort()).toEqual([0, 1, 2]);
    expect(again.wrong.size).toBe(0);
  });

  it('a letter is wrong and nothing is trimmed', () => {
    const r = checkMessages(chat.messages, [['a', '!'], [' ', '?'], []], new Set());
    expect([...r.wrong.entries()].map(([m, s]) => [m, [...s]])).toEqual([[0, [0]], [1, [0]]]);
  });

  it('reads sides, pieces and defaults', () => {
    expect(chat.messages.map((m) => [m.mine, m.pieces.length - 1])).toEqual([[false, 2], [true, 2], [false, 0]]);
    expect(chat.hint).toBe('Revisa los signos marcados en rojo e inténtalo de nuevo.');
    expect(chat.successMessage).toBe('¡Correcto! Completaste todos los signos.');
  });
});

it('canCheck needs every unsolved message filled', () => {
  expect(canCheck([['¡', ''], ['?']], new Set())).toBe(false);
  expect(canCheck([['¡', ''], ['?']], new Set([0]))).toBe(true);
  expect(canCheck([], new Set())).toBe(true);
});

it('firstWrong takes the first message in order and its lowest blank', () => {
  expect(firstWrong(new Map([[2, new Set([1])], [1, new Set([3, 2])]]))).toEqual({ message: 1, blank: 2 });
  expect(firstWrong(new Map())).toBeNull();
});
