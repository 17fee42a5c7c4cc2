// @vitest-environment node
import { describe, expect, it } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import {
  boardWords, canRevealAnswer, canShowHint, correctClip, DEFAULT_CHALKBOARD_SUCCESS, FRESH_STATE, highlightSet,
  initialStates, isCorrectAnswer, isTargetWord, readChalkboard, revealAnswer, spokenBoardWord, submitAnswer,
  type ChalkboardExercise, type ExerciseState,
} from './logic';

const exercise = (over: Partial<ChalkboardExercise> = {}): ChalkboardExercise => ({
  id: 1, prompt: '¿Quién ladra?', validAnswers: ['perro', 'el perro'], ...over,
});

describe('isCorrectAnswer', () => {
  it.each([
    [' Perro ', true],
    ['PERRO', true],
    ['el perro', true],
    ['el  perro', false],
    ['pérro', false],
    ['perro.', false],
    ['', false],
  ])('%j -> %s', (typed, right) => expect(isCorrectAnswer(typed, ['perro', 'El perro'])).toBe(right));
});

describe('isTargetWord', () => {
  const targets = new Set(['casa', 'Luna']);
  it.each([
    ['casa', true],
    ['casa.', true],
    ['casa?', true],
    ['casa!', true],
    ['casa..', false],
    ['¿casa', false],
    ['"casa"', false],
    ['Casa', false],
    ['Luna,', true],
    ['luna', false],
  ])('%j -> %s', (word, target) => expect(isTargetWord(word, targets)).toBe(target));
});

describe('boardWords', () => {
  it.each([
    ['  El  perro\tladra ', ['El', 'perro', 'ladra']],
    ['', []],
  ])('%j', (line, words) => expect(boardWords(line)).toEqual(words));
});

describe('highlightSet', () => {
  const a = exercise({ id: 'a', highlightTargets: ['perro'] });
  const b = exercise({ id: 'b' });
  const solved: ExerciseState = { ...FRESH_STATE, status: 'correct' };
  it.each([
    ['nothing solved', null, {}, []],
    ['last solved with targets', 'a', { a: solved }, ['perro']],
    ['last solved no longer correct', 'a', { a: FRESH_STATE }, []],
    ['last solved without targets clears the earlier ones', 'b', { a: solved, b: solved }, []],
  ])('%s', (_, last, states, expected) =>
    expect([...highlightSet([a, b], states as Record<string, ExerciseState>, last)]).toEqual(expected));
});

describe('spokenBoardWord', () => {
  const stamps = [{ start: 0, end: 1, line: 0, index: 2 }, { start: 1, end: 2 }];
  it.each([
    [0, { line: 0, index: 2 }],
    [1, null],
    [null, null],
    [5, null],
  ])('entry %j', (active, word) => expect(spokenBoardWord(stamps, active)).toEqual(word));
});

describe('hint and answer buttons', () => {
  it.each([
    [1, false, false, true, false, false],
    [2, false, false, true, true, false],
    [2, false, false, false, false, false],
    [3, true, false, true, false, false],
    [4, false, false, true, true, true],
    [4, true, true, true, false, false],
  ])('attempts %i, hint shown %s, answer shown %s, has hint %s -> hint %s, answer %s', (attempts, showHint, showAnswer, hasHint, hint, answer) => {
    const state: ExerciseState = { ...FRESH_STATE, attempts, showHint, showAnswer };
    const e = exercise({ hint: hasHint ? 'Hace guau' : undefined });
    expect(canShowHint(e, state)).toBe(hint);
    expect(canRevealAnswer(state)).toBe(answer);
  });

  it('neither once the exercise is correct', () => {
    const state: ExerciseState = { ...FRESH_STATE, attempts: 9, status: 'correct' };
    expect(canShowHint(exercise({ hint: 'x' }), state)).toBe(false);
    expect(canRevealAnswer(state)).toBe(false);
  });
});

describe('submitting and revealing', () => {
  it('a right answer keeps the text as typed; a wrong one counts an attempt', () => {
    const e = exercise();
    const right = submitAnswer(initialStates([e]), e, ' Perro ');
    expect(right.correct).toBe(true);
    expect(right.states['1']).toMatchObject({ status: 'correct', inputValue: ' Perro ', attempts: 0 });
    const wrong = submitAnswer(initialStates([e]), e, 'gato');
    expect(wrong.correct).toBe(false);
    expect(wrong.states['1']).toMatchObject({ status: 'incorrect', inputValue: 'gato', attempts: 1 });
  });

  it('revealing solves with the first valid answer', () => {
    const e = exercise();
    expect(revealAnswer(initialStates([e]), e)['1']).toMatchObject({ status: 'correct', showAnswer: true, inputValue: 'perro' });
  });

  it.each([
    [{ successMessageAudioSrc: '/s.mp3', audioOnCorrect: '/c.mp3' }, '/s.mp3'],
    [{ audioOnCorrect: '/c.mp3' }, '/c.mp3'],
    [{}, '/praise.mp3'],
  ])('clip of a right answer %j', (over, clip) => expect(correctClip(exercise(over), '/praise.mp3')).toBe(clip));
});

describe('readChalkboard', () => {
  it('fills the defaults and drops exercises without an id', () => {
    const block: ContentBlock = {
      type: 'chalkboard-exercises',
      chalkboard: { lines: ['Mi casa.'] },
      exercises: [{ id: 'a', prompt: 'P', validAnswers: ['x'] }, { prompt: 'sin id', validAnswers: ['y'] }],
    };
    const record = readChalkboard(block);
    expect(record.lines).toEqual(['Mi casa.']);
    expect(record.exercises.map((e) => e.id)).toEqual(['a']);
    expect(record.successMessage).toBe(DEFAULT_CHALKBOARD_SUCCESS);
    expect(readChalkboard({ type: 'chalkboard-exercises' })).toMatchObject({ lines: [], exercises: [] });
  });
});
