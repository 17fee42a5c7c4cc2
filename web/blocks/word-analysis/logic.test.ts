// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { allMarkedRight, checkAnswers, digitsOnly, lineKey, normalizeAnalysisAnswer, readWordAnalysis, usedWords, type AnalysisCard } from './logic';

const q = (expectedType: string, lineCount: number, expectedAnswers: string[]) => ({ prompt: 'P', expectedType, lineCount, expectedAnswers });
const card = (left: ReturnType<typeof q>[], right: ReturnType<typeof q>[] = []): AnalysisCard[] => [{ leftQuestions: left, rightQuestions: right }];
const values = (...entries: [string, string][]) => new Map(entries);
const L = (question: number, line: number) => lineKey(0, 'left', question, line);

describe('normal form', () => {
  it.each([
    [' Sí ', 'si'],
    ['AÑO', 'ano'],
    ['pingüino', 'pinguino'],
  ])('%j → %j', (text, form) => expect(normalizeAnalysisAnswer(text)).toBe(form));
  it('numbers keep only digits', () => expect(digitsOnly('1a2-')).toBe('12'));
});

describe('checking', () => {
  it.each([
    ['three words in any order', card([q('word', 3, ['sol', 'mar', 'pan'])]), [[L(0, 0), 'Pan'], [L(0, 1), 'sol'], [L(0, 2), 'MAR']], ['correct', 'correct', 'correct'], true, true],
    ['the same word twice counts once', card([q('word', 2, ['sol', 'mar'])]), [[L(0, 0), 'sol'], [L(0, 1), 'sol']], ['correct', 'incorrect'], false, true],
    ['two lines, three expected, any two', card([q('word', 2, ['sol', 'mar', 'pan'])]), [[L(0, 0), 'pan'], [L(0, 1), 'sol']], ['correct', 'correct'], true, true],
    ['number as text: 07 is not 7', card([q('number', 1, ['7'])]), [[L(0, 0), '07']], ['incorrect'], false, true],
    ['one expected answer for two yes/no lines', card([q('yesno', 2, ['Sí'])]), [[L(0, 0), 'Sí'], [L(0, 1), 'No']], ['correct', 'incorrect'], false, true],
    ['accent and tilde fall away', card([q('word', 1, ['año'])]), [[L(0, 0), 'ano']], ['correct'], true, true],
    ['all empty: wrong in silence', card([q('word', 2, ['a', 'b']), q('number', 1, ['3'])]), [], ['incorrect', 'incorrect'], false, false],
  ])('%s', (_name, cards, entries, lineMarks, allRight, anyFilled) => {
    const result = checkAnswers(cards, values(...(entries as [string, string][])));
    expect(lineMarks.map((_, line) => result.marks.get(L(0, line)))).toEqual(lineMarks);
    expect(result.allRight).toBe(allRight);
    expect(result.anyFilled).toBe(anyFilled);
  });

  it('free questions carry no marks and never block completion', () => {
    const cards = card([q('word', 1, [])], [q('word', 1, ['sol'])]);
    const result = checkAnswers(cards, values([lineKey(0, 'right', 0, 0), 'sol']));
    expect(result.marks.size).toBe(1);
    expect(allMarkedRight(cards, result.marks)).toBe(true);
  });
});

describe('used words', () => {
  it('word lines mark chips by normal form; number and yes/no lines never do', () => {
    const cards = card([q('word', 1, []), q('number', 1, []), q('yesno', 1, [])], [q('other', 1, [])]);
    const used = usedWords(['Árbol', 'sí', '3', 'casa'], cards, values([L(0, 0), 'ARBOL'], [L(1, 0), '3'], [L(2, 0), 'Sí'], [lineKey(0, 'right', 0, 0), 'casa']));
    expect([...used]).toEqual(['Árbol']);
  });
});

describe('reading', () => {
  it('defaults the type to word and tolerates missing fields', () => {
    const record = readWordAnalysis({ type: 'word-analysis', cards: [{ leftQuestions: [{ prompt: 'x' }] }] });
    expect(record.words).toEqual([]);
    expect(record.cards[0].leftQuestions[0]).toMatchObject({ expectedType: 'word', lineCount: 0, expectedAnswers: [] });
    expect(record.cards[0].rightQuestions).toEqual([]);
  });
});
