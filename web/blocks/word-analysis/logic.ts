// Questions about bank words, answered on word, number or Sí/No lines and checked together.
import type { ContentBlock } from '../../data/document-types';
import { boundedInt, recordItems, textOrEmpty as text } from '../shared/fields';

/** More answer lines than a card holds read as none. */
const MAX_LINES = 20;

export type Side = 'left' | 'right';
export type LineMark = 'correct' | 'incorrect';

export interface AnalysisQuestion {
  prompt: string;
  audioSrc?: string;
  expectedType: string;
  lineCount: number;
  expectedAnswers: string[];
}

export interface AnalysisCard {
  leftQuestions: AnalysisQuestion[];
  rightQuestions: AnalysisQuestion[];
}

export interface WordAnalysis {
  words: string[];
  cards: AnalysisCard[];
  wordAudio: Record<string, string>;
}

/** A question of the flat list with the address of its lines. */
export interface PlacedQuestion {
  card: number;
  side: Side;
  index: number;
  question: AnalysisQuestion;
}

export function normalizeAnalysisAnswer(text: string): string {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '').trim().toLowerCase();
}

export function lineKey(card: number, side: Side, question: number, line: number): string {
  return `${card}:${side}:${question}:${line}`;
}

function readQuestion(q: Record<string, unknown>): AnalysisQuestion {
  return {
    prompt: text(q.prompt),
    audioSrc: text(q.audioSrc) || undefined,
    expectedType: typeof q.expectedType === 'string' ? q.expectedType : 'word',
    lineCount: boundedInt(q.lineCount, { min: 0, max: MAX_LINES }) ?? 0,
    expectedAnswers: Array.isArray(q.expectedAnswers) ? q.expectedAnswers.map(text) : [],
  };
}

export function readWordAnalysis(block: ContentBlock): WordAnalysis {
  const audio = block.wordAudio && typeof block.wordAudio === 'object' ? (block.wordAudio as Record<string, unknown>) : {};
  const wordAudio: Record<string, string> = {};
  for (const [word, src] of Object.entries(audio)) if (typeof src === 'string' && src !== '') wordAudio[word] = src;
  return {
    words: Array.isArray(block.words) ? block.words.filter((w): w is string => typeof w === 'string') : [],
    cards: recordItems(block.cards).map((c) => ({
      leftQuestions: recordItems(c.leftQuestions).map(readQuestion),
      rightQuestions: recordItems(c.rightQuestions).map(readQuestion),
    })),
    wordAudio,
  };
}

export function flatQuestions(cards: AnalysisCard[]): PlacedQuestion[] {
  return cards.flatMap((card, c) => [
    ...card.leftQuestions.map((question, index) => ({ card: c, side: 'left' as const, index, question })),
    ...card.rightQuestions.map((question, index) => ({ card: c, side: 'right' as const, index, question })),
  ]);
}

const isWordQuestion = (q: AnalysisQuestion) => q.expectedType === 'word';

export function hasExpectedAnswers(cards: AnalysisCard[]): boolean {
  return flatQuestions(cards).some((p) => p.question.expectedAnswers.length > 0);
}

/** Bank words written on some word line, by normal form (the later of two equal forms wins). */
export function usedWords(words: string[], cards: AnalysisCard[], values: ReadonlyMap<string, string>): Set<string> {
  const bank = new Map<string, string>();
  words.forEach((word) => bank.set(normalizeAnalysisAnswer(word), word));
  const used = new Set<string>();
  for (const { card, side, index, question } of flatQuestions(cards)) {
    if (!isWordQuestion(question)) continue;
    for (let line = 0; line < question.lineCount; line++) {
      const form = normalizeAnalysisAnswer(values.get(lineKey(card, side, index, line)) ?? '');
      const word = form === '' ? undefined : bank.get(form);
      if (word !== undefined) used.add(word);
    }
  }
  return used;
}

export interface CheckResult {
  marks: Map<string, LineMark>;
  allRight: boolean;
  anyFilled: boolean;
}

export function checkAnswers(cards: AnalysisCard[], values: ReadonlyMap<string, string>): CheckResult {
  const marks = new Map<string, LineMark>();
  let allRight = true;
  let anyFilled = false;
  for (const { card, side, index, question } of flatQuestions(cards)) {
    const expected = question.expectedAnswers.map(normalizeAnalysisAnswer);
    if (expected.length === 0) continue;
    const form = (line: number) => normalizeAnalysisAnswer(values.get(lineKey(card, side, index, line)) ?? '');
    const mark = (line: number, right: boolean) => {
      marks.set(lineKey(card, side, index, line), right ? 'correct' : 'incorrect');
      if (!right) allRight = false;
    };
    if (isWordQuestion(question) && question.lineCount > 1) {
      const pool = expected.slice();
      for (let line = 0; line < question.lineCount; line++) {
        const value = form(line);
        if (value === '') {
          mark(line, false);
          continue;
        }
        anyFilled = true;
        const at = pool.indexOf(value);
        if (at >= 0) pool.splice(at, 1);
        mark(line, at >= 0);
      }
      continue;
    }
    for (let line = 0; line < question.lineCount; line++) {
      const value = form(line);
      if (value !== '') anyFilled = true;
      mark(line, value !== '' && value === (line < expected.length ? expected[line] : expected[0]));
    }
  }
  return { marks, allRight, anyFilled };
}

/** Every line of every question with expected answers is marked right. */
export function allMarkedRight(cards: AnalysisCard[], marks: ReadonlyMap<string, LineMark>): boolean {
  return flatQuestions(cards).every(({ card, side, index, question }) => {
    if (question.expectedAnswers.length === 0) return true;
    for (let line = 0; line < question.lineCount; line++) {
      if (marks.get(lineKey(card, side, index, line)) !== 'correct') return false;
    }
    return true;
  });
}

export function digitsOnly(value: string): string {
  return value.replace(/[^0-9]/g, '');
}

/** The words of a check that did not find every line right: how many are wrong, or that none was written. */
export function checkVerdict(marks: ReadonlyMap<string, LineMark>, anyFilled: boolean): string {
  if (!anyFilled) return 'Todavía no hay respuestas: escríbelas y vuelve a verificar.';
  const wrong = [...marks.values()].filter((mark) => mark === 'incorrect').length;
  return wrong === 1
    ? 'Una respuesta no es correcta: cambia la marcada en rojo y vuelve a verificar.'
    : `${wrong} respuestas no son correctas: cambia las marcadas en rojo y vuelve a verificar.`;
}

/** What a number line says when letters were typed into it: it keeps only figures. */
export const DIGITS_ONLY_NOTE = 'Escribe el número con cifras, por ejemplo 5.';
