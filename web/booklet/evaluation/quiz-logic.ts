// The evaluation quiz as plain state transitions, so judging, scoring and the
// order of steps can be checked without rendering anything.
import type { EvaluationQuestion, FasciculoActivity } from '../../data/document-types';

export type AnswerStatus = 'unanswered' | 'correct' | 'incorrect';

export interface QuizState {
  current: number;
  /** Option chosen on the current question, or null before answering. */
  chosen: number | null;
  statuses: AnswerStatus[];
  finished: boolean;
}

/** How an option button looks. */
export type OptionLook = 'idle' | 'right' | 'wrong' | 'faded';

/** The pass mark, compared with the rounded percentage. */
export const PASS_PERCENT = 70;

export function questionsOf(activity: Pick<FasciculoActivity, 'questions'>): EvaluationQuestion[] {
  return activity.questions ?? [];
}

/** Options of a question; a record without a list has none. */
export function optionsOf(question: EvaluationQuestion | undefined): string[] {
  return Array.isArray(question?.options) ? question.options : [];
}

export function initialQuizState(total: number): QuizState {
  return { current: 0, chosen: null, statuses: Array<AnswerStatus>(total).fill('unanswered'), finished: false };
}

export function isRightOption(question: EvaluationQuestion, index: number): boolean {
  // A correctIndex outside the options matches no button, so every answer is wrong.
  return index === question.correctIndex && index >= 0 && index < optionsOf(question).length;
}

export function isAnswered(state: QuizState): boolean {
  return (state.statuses[state.current] ?? 'unanswered') !== 'unanswered';
}

/** The first choice is final: later presses, or presses without a question, change nothing. */
export function answerQuestion(state: QuizState, questions: EvaluationQuestion[], index: number): QuizState {
  const question = questions[state.current];
  if (state.finished || !question || isAnswered(state)) return state;
  const statuses = state.statuses.slice();
  statuses[state.current] = isRightOption(question, index) ? 'correct' : 'incorrect';
  return { ...state, chosen: index, statuses };
}

export function isLastQuestion(state: QuizState, total: number): boolean {
  return state.current >= total - 1;
}

/** The footer's step: the next question, or the results after the last one. */
export function advanceQuiz(state: QuizState, total: number): QuizState {
  if (state.finished || total === 0) return state;
  if (isLastQuestion(state, total)) return { ...state, finished: true };
  return { ...state, current: state.current + 1, chosen: null };
}

export function scoreOf(state: QuizState): number {
  return state.statuses.filter((s) => s === 'correct').length;
}

/** Width of the progress fill in percent: the current question counts once it is answered. */
export function progressPercent(current: number, answered: boolean, total: number): number {
  if (total <= 0) return 0;
  return ((current + (answered ? 1 : 0)) / total) * 100;
}

/** Rounded to the nearest whole number, halves up (139 of 200 gives 70). */
export function scorePercent(score: number, total: number): number {
  if (total <= 0) return 0;
  // Multiplying first keeps exact halves exact (0.695 * 100 is not 69.5 in floating point).
  return Math.round((score * 100) / total);
}

export function hasPassed(percent: number): boolean {
  return percent >= PASS_PERCENT;
}

export function optionLetter(index: number): string {
  return String.fromCharCode(65 + index);
}

export function optionLook(isAnswered: boolean, isSelected: boolean, isCorrect: boolean): OptionLook {
  if (!isAnswered) return 'idle';
  if (isCorrect) return 'right';
  return isSelected ? 'wrong' : 'faded';
}
