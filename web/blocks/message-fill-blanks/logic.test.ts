// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { checkCard, lastCharacter, lineAlign, parseCard, readMessageFillBlanks, wordRuns, wrongCheckClips } from './logic';

const card = (template: string, answer: string) => ({ template, answer, ...parseCard(template, answer) });

describe('parseCard', () => {
  it.each([
    ['blanks numbered across lines', 'H_la\nA_a _', 'Hola\nAna y', ['o', 'n', 'y']],
    ['a shorter answer line expects the empty text', 'ab_\n_', 'ab\nx', ['', 'x']],
    ['a missing answer line expects the empty text', 'a\n_', 'a', ['']],
    ['no blanks', 'Hola', 'Hola', []],
  ])('%s', (_name, template, answer, expected) => {
    expect(parseCard(template, answer).expected).toEqual(expected);
  });

  it('keeps the other characters as text, one line per line feed', () => {
    const { lines } = parseCard('a_\nb', 'ax\nb');
    expect(lines).toEqual([[{ kind: 'text', text: 'a' }, { kind: 'blank', number: 0 }], [{ kind: 'text', text: 'b' }]]);
  });
});

describe('checkCard', () => {
  const c = card('_o_a', 'Hola');
  it.each([
    ['an empty blank stops the check', ['H', ''], { kind: 'empty', firstEmpty: 1 }],
    ['all right', ['H', 'l'], { kind: 'right' }],
    ['case counts', ['h', 'l'], { kind: 'wrong', wrong: [0] }],
    ['nothing is trimmed', ['H', ' '], { kind: 'wrong', wrong: [1] }],
  ])('%s', (_name, values, outcome) => {
    expect(checkCard(c, values)).toEqual(outcome);
  });

  it('accents count', () => {
    expect(checkCard(card('ma_á', 'mamá'), ['m'])).toEqual({ kind: 'right' });
    expect(checkCard(card('mam_', 'mamá'), ['a'])).toEqual({ kind: 'wrong', wrong: [0] });
  });

  it('a card without blanks is right at once', () => {
    expect(checkCard(card('Hola', 'Hola'), [])).toEqual({ kind: 'right' });
  });
});

describe('lineAlign', () => {
  it.each([
    [0, 1, 'right'],
    [0, 3, 'center'],
    [1, 3, 'left'],
    [2, 3, 'right'],
  ] as const)('line %i of %i: %s', (row, count, align) => {
    expect(lineAlign(row, count)).toBe(align);
  });
});

describe('wrongCheckClips', () => {
  it.each([
    ['hint clip: try again then the hint', { hint: 'h', hintAudioSrc: '/h.mp3' }, ['T', '/h.mp3']],
    ['hint text only: try again', { hint: 'h' }, ['T']],
    ['neither: check the red letters', {}, ['R']],
  ])('%s', (_name, record, clips) => {
    expect(wrongCheckClips(record, 'T', 'R')).toEqual(clips);
  });
});

it('lastCharacter keeps the last character or none', () => {
  expect([lastCharacter('ab'), lastCharacter(''), lastCharacter('ñ')]).toEqual(['b', '', 'ñ']);
});

it('readMessageFillBlanks defaults the success message', () => {
  const r = readMessageFillBlanks({ type: 'message-fill-blanks', cards: [{ template: '_', answer: 'a' }] } as unknown as ContentBlock);
  expect(r.successMessage).toBe('¡Correcto! Completaste todos los mensajes.');
  expect(r.cards[0].expected).toEqual(['a']);
});

describe('wordRuns', () => {
  it('keeps a word and its fields in one run, and each space in a run of its own', () => {
    const [line] = parseCard('¡Feliz cumplea_os!', '¡Feliz cumpleaños!').lines;
    const runs = wordRuns(line);
    expect(runs.map((r) => (r.space ? ' ' : r.pieces.map((p) => (p.kind === 'text' ? p.text : '_')).join('')))).toEqual(['¡Feliz', ' ', 'cumplea_os!']);
    expect(runs.map((r) => r.at)).toEqual([0, 6, 7]);
  });
});
