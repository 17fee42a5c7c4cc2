// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { isComplete, judgeLine, lineLabel, readFreeWriting, type Verdict } from './logic';

const read = (fields: Record<string, unknown>) => readFreeWriting({ type: 'free-writing', ...fields } as unknown as ContentBlock);

describe('judgeLine by position', () => {
  const record = read({ lineCount: 3, expectedAnswers: ['perro', ['gato', 'michi']] });
  it.each([
    [['Perro', '', ''], 0, 'right'],
    [['', 'MICHI', ''], 1, 'right'],
    [['gato', '', ''], 0, 'wrong'],
    [['perro.', '', ''], 0, 'wrong'],
    [['   ', '', ''], 0, null],
    [['', '', 'loro'], 2, null],
  ] as const)('%j line %i: %s', (texts, line, verdict) => {
    expect(judgeLine(record, texts, [null, null, null], line)).toBe(verdict);
  });
});

describe('judgeLine in set mode', () => {
  const record = read({ lineCount: 3, matchMode: 'set', expectedAnswers: ['sol', ['luna', 'lunita']] });
  it.each([
    ['an answer already right on another line is wrong', ['sol', 'Sol', ''], ['right', null, null], 1, 'wrong'],
    ['the same answer on a line not yet right is fine', ['sol', 'sol', ''], ['wrong', null, null], 1, 'right'],
    ['two alternatives of one entry both count', ['luna', 'lunita', ''], ['right', null, null], 1, 'right'],
    ['not in the pool', ['mar', '', ''], [null, null, null], 0, 'wrong'],
  ] as const)('%s', (_name, texts, verdicts, line, verdict) => {
    expect(judgeLine(record, texts, verdicts as unknown as Verdict[], line)).toBe(verdict);
  });
});

describe('readFreeWriting', () => {
  it('labels from a two-line placeholder, without underscores; no placeholder then', () => {
    const r = read({ lineCount: 3, placeholder: 'Nombre: ____\nEdad:___  ' });
    expect(r.labels).toEqual(['Nombre:', 'Edad:', undefined]);
    expect(r.placeholder).toBe('');
  });

  it.each([
    [{ lineCount: 2 }, 'Escribe aquí…', 2],
    [{ lineCount: 2, placeholder: 'Tu nombre' }, 'Tu nombre', 2],
    [{ paragraph: true, lineCount: 5 }, 'Escribe tu párrafo aquí…', 1],
  ])('%j: placeholder %j, %i lines', (fields, placeholder, lines) => {
    const r = read(fields);
    expect([r.placeholder, r.lines]).toEqual([placeholder, lines]);
  });

  it('an empty answer list is ungraded; rows are at least three', () => {
    const r = read({ paragraph: true, lineCount: 1, expectedAnswers: [] });
    expect([r.graded, r.rows]).toEqual([false, 3]);
  });

  it('lineLabel', () => {
    expect([lineLabel(' ___ '), lineLabel(undefined), lineLabel(' Edad __')]).toEqual([undefined, undefined, 'Edad']);
  });
});

describe('isComplete', () => {
  it.each([
    ['graded: every line right', { lineCount: 2, expectedAnswers: ['a', 'b'] }, ['a', 'b'], ['right', 'right'], true],
    ['graded: one wrong', { lineCount: 2, expectedAnswers: ['a', 'b'] }, ['a', 'c'], ['right', 'wrong'], false],
    ['ungraded: every line holds text', { lineCount: 2 }, ['x', 'y'], [null, null], true],
    ['ungraded: a blank line', { lineCount: 2 }, ['x', '  '], [null, null], false],
  ] as const)('%s', (_name, fields, texts, verdicts, done) => {
    expect(isComplete(read(fields), texts, verdicts as unknown as Verdict[])).toBe(done);
  });
});
