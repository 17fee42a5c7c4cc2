// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { allCorrect, NO_ANSWER, readMultipleChoiceQuiz, tapOption, type Answer } from './logic';

describe('reading the record', () => {
  it('keeps the questions and their options in order', () => {
    expect(readMultipleChoiceQuiz({
      type: 'multiple-choice-quiz',
      questions: [{ question: '¿Quién?', options: ['Ana', 3, 'Mimí'], correctAnswer: 'Mimí' }, null, { question: '¿Qué?' }],
    })).toEqual({
      prompt: undefined,
      questions: [
        { question: '¿Quién?', options: ['Ana', 'Mimí'], correctAnswer: 'Mimí' },
        { question: '¿Qué?', options: [], correctAnswer: undefined },
      ],
    });
  });

  it('a missing list is empty', () => {
    expect(readMultipleChoiceQuiz({ type: 'multiple-choice-quiz', prompt: 'Elige' })).toEqual({ prompt: 'Elige', questions: [] });
  });
});

describe('tapping an option', () => {
  const right: Answer = { selected: 'Mimí', status: 'correct' };
  it.each([
    ['the right option', NO_ANSWER, 'Mimí', 'Mimí', right],
    ['a wrong option', NO_ANSWER, 'Ana', 'Mimí', { selected: 'Ana', status: 'incorrect' }],
    ['another option while a wrong one shows', { selected: 'Ana', status: 'incorrect' }, 'Mimí', 'Mimí', right],
    ['an option differing only by accent', NO_ANSWER, 'Mimi', 'Mimí', { selected: 'Mimi', status: 'incorrect' }],
    ['an option differing only by case', NO_ANSWER, 'mimí', 'Mimí', { selected: 'mimí', status: 'incorrect' }],
    ['any option of a question already right', right, 'Ana', 'Mimí', right],
    ['any option when no answer is given', NO_ANSWER, 'Ana', undefined, { selected: 'Ana', status: 'incorrect' }],
  ] as [string, Answer, string, string | undefined, Answer][])('%s', (_name, answer, option, correct, after) => {
    expect(tapOption(answer, option, correct)).toEqual(after);
  });

  it('is done when every question is right, and at once without questions', () => {
    expect(allCorrect([])).toBe(true);
    expect(allCorrect([right, NO_ANSWER])).toBe(false);
  });
});
