// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { canCheck, canClear, cardLook, hintShown, isRightSelection, readImageSelection, toggleLabel, wrongCheckClips } from './logic';

describe('reading the record', () => {
  it.each([
    ['complete', { prompt: 'P', options: [{ label: 'a', imageSrc: '/a.png' }], correctAnswers: ['a'] }, true],
    ['selectCount other than the answers', { prompt: 'P', options: [{ label: 'a', imageSrc: '/a.png' }], correctAnswers: ['a'], selectCount: 2 }, false],
    ['no prompt', { options: [{ label: 'a', imageSrc: '/a.png' }], correctAnswers: ['a'] }, false],
    ['no options', { prompt: 'P', correctAnswers: ['a'] }, false],
    ['no answers', { prompt: 'P', options: [{ label: 'a', imageSrc: '/a.png' }] }, false],
  ])('%s → workable %s', (_name, fields, workable) => {
    expect(readImageSelection({ type: 'image-selection', ...fields }).workable).toBe(workable);
  });

  it('defaults selectCount to the number of answers and the message to the standard one', () => {
    const record = readImageSelection({ type: 'image-selection', prompt: 'P', options: [], correctAnswers: ['a', 'b'] });
    expect(record.selectCount).toBe(2);
    expect(record.successMessage).toBe('¡Respuesta correcta!');
  });
});

describe('toggle', () => {
  it.each([
    [[], 'a', 2, ['a']],
    [['a'], 'a', 2, []],
    [['a'], 'b', 2, ['a', 'b']],
    [['a', 'b'], 'c', 2, ['a', 'b']],
    [['a', 'b'], 'b', 2, ['a']],
  ])('%j + %s (count %i) → %j', (selected, label, count, next) => {
    expect(toggleLabel(selected, label, count)).toEqual(next);
  });
});

describe('judging', () => {
  it.each([
    [['a', 'b'], ['b', 'a'], true],
    [['a', 'c'], ['a', 'b'], false],
    [['a'], ['a', 'b'], false],
    [[], [], true],
  ])('%j against %j → %s', (selected, correct, right) => {
    expect(isRightSelection(selected, correct)).toBe(right);
  });

  it.each([
    ['first check', 1, [VOICE_TRY_AGAIN]],
    ['second check', 2, [VOICE_TRY_AGAIN, '/pista.mp3']],
    ['third check', 3, [VOICE_TRY_AGAIN, '/pista.mp3']],
  ])('wrong %s plays %j', (_name, checks, clips) => {
    expect(wrongCheckClips({ hint: 'Mira', hintAudioSrc: '/pista.mp3' }, checks)).toEqual(clips);
  });

  it('a hint clip without hint text never plays', () => {
    expect(wrongCheckClips({ hintAudioSrc: '/pista.mp3' }, 3)).toEqual([VOICE_TRY_AGAIN]);
  });
});

describe('derived flags', () => {
  it.each([
    [['a', 'b'], 'selecting', true, false],
    [['a'], 'selecting', false, true],
    [[], 'selecting', false, false],
    [['a', 'b'], 'incorrect', false, false],
  ] as const)('%j in %s: check %s, clear %s', (selected, phase, check, clear) => {
    expect(canCheck(selected, 2, phase)).toBe(check);
    expect(canClear(selected, 2, phase)).toBe(clear);
  });

  it.each([
    ['Mira', 1, 'selecting', false],
    ['Mira', 2, 'selecting', true],
    ['Mira', 2, 'incorrect', false],
    [undefined, 3, 'selecting', false],
  ] as const)('hint %s after %i checks in %s → %s', (hint, checks, phase, shown) => {
    expect(hintShown({ hint }, checks, phase)).toBe(shown);
  });

  it.each([
    ['a picked right card when correct', 'a', 'correct', { isSelected: true, isCorrectReveal: true, isIncorrectReveal: false, disabled: true }],
    ['an unpicked card when correct', 'c', 'correct', { isSelected: false, isCorrectReveal: false, isIncorrectReveal: false, disabled: true }],
    ['a picked right card when wrong', 'a', 'incorrect', { isSelected: true, isCorrectReveal: false, isIncorrectReveal: false, disabled: true }],
    ['a picked wrong card when wrong', 'x', 'incorrect', { isSelected: true, isCorrectReveal: false, isIncorrectReveal: true, disabled: true }],
    ['a picked card while selecting', 'x', 'selecting', { isSelected: true, isCorrectReveal: false, isIncorrectReveal: false, disabled: false }],
  ] as const)('%s', (_name, label, phase, look) => {
    expect(cardLook(label, ['a', 'x'], ['a', 'b'], phase)).toEqual(look);
  });
});
