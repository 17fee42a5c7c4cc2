// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { blankMaxLength, checkLetter, isAccentNearMiss, isBlankAccepted, nextBlank, stripAccentMarks, type MailboxLine } from './logic';

const line = (answers: string[], acceptPatterns?: string[], template = 'x _'): MailboxLine => ({ template, answers, acceptPatterns });

describe('friendship-mailbox answer tests', () => {
  it.each([
    [line(['Ana']), 'ana', true, false],
    [line(['Ana']), '  Ana ', true, false],
    [line(['Ana']), 'Aná', false, true],
    [line(['está']), 'esta', false, true],
    [line(['está']), 'estas', false, false],
    [line(['Ana']), '   ', false, false],
    [line(['x'], ['amig']), 'mis amigos', true, false],
    [line(['x'], ['^(hola|buenas)$']), 'Hola', true, false],
    [line(['x'], ['^(hola|buenas)$']), 'hola amiga', false, false],
    [line(['x'], ['camión']), 'camion', false, true],
    [line(['Hola a todos.'], undefined, '___'), 'hola a todos', false, false],
    [line(['Hola a todos.'], undefined, '___'), ' Hola a todos. ', true, false],
  ])('%j with %j: accepted %s, near miss %s', (l, text, accepted, near) => {
    expect(isBlankAccepted(l, 0, text)).toBe(accepted);
    expect(isAccentNearMiss(l, 0, text)).toBe(near);
  });

  it('strips accents and sizes the fields', () => {
    expect(stripAccentMarks('Ñandú')).toBe('Nandu');
    expect(blankMaxLength(line(['Ana', 'x'], ['', 'a+']), 0)).toBe(3);
    expect(blankMaxLength(line(['Ana', 'x'], ['', 'a+']), 1)).toBe(20);
    expect(blankMaxLength(line(['Hola'], undefined, '___'), 0)).toBeUndefined();
  });
});

describe('checkLetter', () => {
  const letter = { lines: [line(['Ana', 'está'], undefined, '_ _'), line([], undefined, 'Hola'), line(['mar'])] };
  it.each([
    [[['Ana', ' '], [], ['mar']], { kind: 'empty', first: { line: 0, blank: 1 } }],
    [[['ana', 'está'], [], ['MAR']], { kind: 'right' }],
    [[['Ana', 'esta'], [], ['sol']], { kind: 'wrong', marks: new Map([[0, new Set([1])], [2, new Set([0])]]), nearMiss: true }],
    [[['Eva', 'está'], [], ['mar']], { kind: 'wrong', marks: new Map([[0, new Set([0])]]), nearMiss: false }],
  ])('%j', (values, result) => {
    expect(checkLetter(letter, values)).toEqual(result);
  });

  it('a bad pattern gives no result; a letter without answers is right', () => {
    expect(checkLetter({ lines: [line(['x'], ['('])] }, [['a']])).toEqual({ kind: 'invalid' });
    expect(checkLetter({ lines: [line([], undefined, 'Hola')] }, [[]])).toEqual({ kind: 'right' });
  });

  it('moves to the next enabled blank of the line, then of a later line with blanks', () => {
    const l = { lines: [line(['a', 'b'], undefined, '_ _'), line(['Todo.'], undefined, '___'), line([], undefined, 'x'), line(['c'])] };
    const all = () => true;
    expect(nextBlank(l, 0, 0, all)).toEqual({ line: 0, blank: 1 });
    expect(nextBlank(l, 0, 1, all)).toEqual({ line: 3, blank: 0 });
    expect(nextBlank(l, 3, 0, all)).toBeNull();
    // A disabled neighbour is passed over for the later lines.
    expect(nextBlank(l, 0, 0, (i, b) => !(i === 0 && b === 1))).toEqual({ line: 3, blank: 0 });
    expect(nextBlank(l, 0, 0, () => false)).toBeNull();
  });
});
