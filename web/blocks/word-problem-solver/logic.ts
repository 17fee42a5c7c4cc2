// Word problems: what is known, what is wanted and a full answer, compared
// with the expected sentence after forgiving case, accents and spacing.
import type { ContentBlock } from '../../data/document-types';
import { isBlank, optionalText, readFrameFields } from '../shared/math-frame/logic';
import type { Verdict } from '../shared/number-answers/logic';
import { foldAnswer } from '../shared/feedback';

export const DEFAULT_WORD_PROBLEM_SUCCESS = '¡Excelente! Resolviste todos los problemas.';

export interface WordProblem {
  label?: string;
  statement: string;
  imageSrc?: string;
  /** Without one any filled answer is right. */
  expectedAnswer?: string;
}

export interface WordProblemRecord {
  prompt?: string;
  problems: WordProblem[];
  /** "all": known, wanted and answer; otherwise the answer only. */
  askAll: boolean;
  knownLabel: string;
  wantedLabel: string;
  answerLabel: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readWordProblem(block: ContentBlock): WordProblemRecord {
  const frame = readFrameFields(block);
  const problems = Array.isArray(block.problems) ? block.problems : [];
  return {
    prompt: optionalText(block.prompt),
    problems: problems.map((entry): WordProblem => {
      const p = typeof entry === 'object' && entry !== null ? (entry as Record<string, unknown>) : {};
      return {
        label: optionalText(p.label),
        statement: typeof p.statement === 'string' ? p.statement : '',
        imageSrc: optionalText(p.imageSrc),
        expectedAnswer: optionalText(p.expectedAnswer),
      };
    }),
    askAll: (block.showFields ?? 'all') === 'all',
    knownLabel: optionalText(block.knownLabel) ?? '¿Qué se conoce?',
    wantedLabel: optionalText(block.wantedLabel) ?? '¿Qué se quiere averiguar?',
    answerLabel: optionalText(block.answerLabel) ?? 'Respuesta completa',
    successMessage: frame.successMessage ?? DEFAULT_WORD_PROBLEM_SUCCESS,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

export interface ProblemAnswers {
  known: string;
  wanted: string;
  answer: string;
  verdict: Verdict;
}

export const EMPTY_PROBLEM: ProblemAnswers = { known: '', wanted: '', answer: '', verdict: 'none' };

/** "Verificar" needs the answer, and with every field asked the other two as well. */
export function canCheckProblem(p: ProblemAnswers, askAll: boolean): boolean {
  if (isBlank(p.answer)) return false;
  return !askAll || (!isBlank(p.known) && !isBlank(p.wanted));
}

export function judgeProblemAnswer(answer: string, expected: string | undefined): 'right' | 'wrong' {
  if (expected === undefined) return 'right';
  return foldAnswer(answer) === foldAnswer(expected) ? 'right' : 'wrong';
}

/** Any edit of one of the three texts takes the verdict back to none. */
export function editProblem(p: ProblemAnswers, field: 'known' | 'wanted' | 'answer', text: string): ProblemAnswers {
  return { ...p, [field]: text, verdict: 'none' };
}

/** Solved when every problem is right; no problems, solved at once. */
export const allProblemsRight = (count: number, answers: readonly ProblemAnswers[]): boolean =>
  Array.from({ length: count }, (_, i) => answers[i]?.verdict === 'right').every(Boolean);
