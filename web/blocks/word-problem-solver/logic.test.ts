// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  allProblemsRight, canCheckProblem, DEFAULT_WORD_PROBLEM_SUCCESS, editProblem, EMPTY_PROBLEM, judgeProblemAnswer,
  readWordProblem,
} from './logic';

describe('judging an answer', () => {
  const expected = 'Le quedan 5 lápices.';
  it.each([
    ['le quedan 5 lapices.', 'right'],
    ['LE QUEDAN  5 LÁPICES.', 'right'],
    ['Le quedan 5 lápices', 'wrong'],
    ['Le quedan cinco lápices.', 'wrong'],
    ['Le quedan 6 lápices.', 'wrong'],
  ] as const)('%j is %s', (answer, verdict) => {
    expect(judgeProblemAnswer(answer, expected)).toBe(verdict);
  });

  it('ñ counts as n', () => {
    expect(judgeProblemAnswer('nino', 'niño')).toBe('right');
  });

  it('without an expected answer any answer is right', () => {
    expect(judgeProblemAnswer('lo que sea', undefined)).toBe('right');
  });
});

describe('the check button', () => {
  const filled = { known: 'Tenía 8', wanted: 'Cuántos quedan', answer: 'Quedan 5.', verdict: 'none' as const };
  it.each([
    [filled, true, true],
    [{ ...filled, known: '  ' }, true, false],
    [{ ...filled, wanted: '' }, true, false],
    [{ ...filled, known: '', wanted: '' }, false, true],
    [{ ...filled, answer: ' \n' }, false, false],
    [{ ...filled, answer: '' }, true, false],
  ])('%j with every field asked %s: %s', (answers, askAll, enabled) => {
    expect(canCheckProblem(answers, askAll)).toBe(enabled);
  });

  it('an edit of any text takes the verdict back to none', () => {
    const wrong = { ...filled, verdict: 'wrong' as const };
    expect(editProblem(wrong, 'answer', 'Quedan 3.')).toEqual({ ...filled, answer: 'Quedan 3.', verdict: 'none' });
    expect(editProblem(wrong, 'known', 'x').verdict).toBe('none');
  });

  it('solved when every problem is right; with none at once', () => {
    const right = { ...EMPTY_PROBLEM, verdict: 'right' as const };
    expect(allProblemsRight(0, [])).toBe(true);
    expect(allProblemsRight(2, [right])).toBe(false);
    expect(allProblemsRight(2, [right, { ...right, verdict: 'wrong' }])).toBe(false);
    expect(allProblemsRight(2, [right, right])).toBe(true);
  });
});

describe('the record', () => {
  it('takes its defaults', () => {
    expect(readWordProblem({ type: 'word-problem-solver' })).toEqual({
      prompt: undefined,
      problems: [],
      askAll: true,
      knownLabel: '¿Qué se conoce?',
      wantedLabel: '¿Qué se quiere averiguar?',
      answerLabel: 'Respuesta completa',
      successMessage: DEFAULT_WORD_PROBLEM_SUCCESS,
      successMessageAudioSrc: undefined,
    });
  });

  it.each([['all', true], ['answer', false], ['', false]])('showFields %j asks every field: %s', (showFields, askAll) => {
    expect(readWordProblem({ type: 'word-problem-solver', showFields }).askAll).toBe(askAll);
  });

  it('reads each problem, empty expected answers as none', () => {
    const record = readWordProblem({
      type: 'word-problem-solver',
      problems: [{ label: 'A', statement: 'Ana tiene 8.', imageSrc: '/a.png', expectedAnswer: 'Quedan 5.' }, { statement: 'Otro', expectedAnswer: '' }],
    });
    expect(record.problems).toEqual([
      { label: 'A', statement: 'Ana tiene 8.', imageSrc: '/a.png', expectedAnswer: 'Quedan 5.' },
      { label: undefined, statement: 'Otro', imageSrc: undefined, expectedAnswer: undefined },
    ]);
  });
});
