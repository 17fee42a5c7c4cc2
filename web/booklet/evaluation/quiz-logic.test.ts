// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { EvaluationQuestion } from '../../data/document-types';
import {
  advanceQuiz,
  answerQuestion,
  hasPassed,
  initialQuizState,
  isAnswered,
  optionLetter,
  optionLook,
  progressPercent,
  questionsOf,
  scoreOf,
  scorePercent,
  type QuizState,
} from './quiz-logic';

const q = (correctIndex: number, options = ['a', 'b', 'c']): EvaluationQuestion => ({ prompt: '?', options, correctIndex });

describe('judging an answer', () => {
  it.each([
    ['the right option', q(1), 1, 'correct'],
    ['another option', q(1), 0, 'incorrect'],
    ['the first option when it is right', q(0), 0, 'correct'],
    ['an index past the options', q(3), 2, 'incorrect'],
    ['a negative index', q(-1), 0, 'incorrect'],
    ['an index without options', q(0, []), 0, 'incorrect'],
  ] as const)('%s', (_case, question, pressed, status) => {
    const state = answerQuestion(initialQuizState(1), [question], pressed);
    expect(state.statuses).toEqual([status]);
    expect(state.chosen).toBe(pressed);
  });

  it('the first choice is final', () => {
    const once = answerQuestion(initialQuizState(2), [q(1), q(0)], 0);
    expect(answerQuestion(once, [q(1), q(0)], 1)).toBe(once);
  });

  it.each([
    ['no question', initialQuizState(0), []],
    ['a finished quiz', { ...initialQuizState(1), finished: true }, [q(0)]],
  ] as const)('with %s nothing happens', (_case, state, questions) => {
    expect(answerQuestion(state as QuizState, [...questions], 0)).toBe(state);
  });
});

describe('moving through the quiz', () => {
  it('steps to the next question with nothing chosen, then to the results', () => {
    const questions = [q(0), q(1)];
    let state = answerQuestion(initialQuizState(2), questions, 0);
    state = advanceQuiz(state, 2);
    expect(state).toEqual({ current: 1, chosen: null, statuses: ['correct', 'unanswered'], finished: false });
    expect(isAnswered(state)).toBe(false);
    state = advanceQuiz(answerQuestion(state, questions, 2), 2);
    expect(state.finished).toBe(true);
    expect(state.current).toBe(1);
    expect(scoreOf(state)).toBe(1);
  });

  it('an activity without questions has an empty list', () => {
    expect(questionsOf({})).toEqual([]);
    expect(advanceQuiz(initialQuizState(0), 0).finished).toBe(false);
  });
});

describe('scoring', () => {
  it.each([
    [7, 10, 70, true],
    [2, 3, 67, false],
    [139, 200, 70, true],
    [0, 4, 0, false],
    [1, 1, 100, true],
    [1, 8, 13, false],
    [0, 0, 0, false],
  ])('%i of %i is %i%%, passed %s', (score, total, percent, passed) => {
    expect(scorePercent(score, total)).toBe(percent);
    expect(hasPassed(scorePercent(score, total))).toBe(passed);
  });
});

describe('progress fill', () => {
  it.each([
    [0, false, 4, 0],
    [0, true, 4, 25],
    [3, true, 4, 100],
    [1, false, 3, 100 / 3],
    [0, false, 0, 0],
  ])('question %i answered %s of %i fills %f%%', (current, answered, total, width) => {
    expect(progressPercent(current, answered, total)).toBeCloseTo(width);
  });
});

describe('option buttons', () => {
  it.each([
    [false, false, false, 'idle'],
    [false, true, true, 'idle'],
    [true, true, true, 'right'],
    [true, false, true, 'right'],
    [true, true, false, 'wrong'],
    [true, false, false, 'faded'],
  ] as const)('answered %s, selected %s, right %s looks %s', (answered, selected, right, look) => {
    expect(optionLook(answered, selected, right)).toBe(look);
  });

  it.each([[0, 'A'], [1, 'B'], [25, 'Z']])('option %i is lettered %s', (index, letter) => {
    expect(optionLetter(index)).toBe(letter);
  });
});
