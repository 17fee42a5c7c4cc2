// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { resetAudioManagerForTests } from '../../shared/audio/audio-manager';
import { FakeAudio, installFakeAudio } from '../../shared/audio/fake-audio';
import {
  checkFeedback, CLIP_WAIT_MS, DEFAULT_SUCCESS_MESSAGE, playAfterClip, positionLetter, readNameSelection, splitPicks, toggleSelection,
} from './logic';

describe('readNameSelection', () => {
  it('fills the defaults; any variant but "radio" is chips', () => {
    const r = readNameSelection({ type: 'name-selection', names: ['Ana', 'Beto'], correctAnswers: ['Ana'], prompt: '¿Cuál?', variant: 'lista' });
    expect(r).toMatchObject({ selectCount: 1, variant: 'chips', letterPrefix: false, successMessage: DEFAULT_SUCCESS_MESSAGE });
    expect(readNameSelection({ type: 'name-selection', correctAnswers: ['A', 'B', 'C'], selectCount: 2, variant: 'radio' })).toMatchObject({
      selectCount: 2, variant: 'radio',
    });
  });
});

it.each([[0, 'a.'], [1, 'b.'], [25, 'z.']])('row %i is lettered %s', (index, letter) => {
  expect(positionLetter(index)).toBe(letter);
});

describe('toggleSelection', () => {
  it.each([
    ['deselects a selected name', ['Ana', 'Eva'], 'Ana', 2, ['Eva']],
    ['replaces the selection when one is left to find', ['Ana'], 'Eva', 1, ['Eva']],
    ['adds while fewer than toFind are picked', ['Ana'], 'Eva', 2, ['Ana', 'Eva']],
    ['ignores the click when toFind are picked', ['Ana', 'Eva'], 'Luis', 2, ['Ana', 'Eva']],
    ['adds to an empty selection', [], 'Ana', 1, ['Ana']],
  ])('%s', (_name, selected, name, toFind, expected) => {
    expect(toggleSelection(selected, name, toFind)).toEqual(expected);
  });
});

it('splits picks into right and wrong', () => {
  expect(splitPicks(['Ana', 'Luis', 'Eva'], ['Eva', 'Ana'])).toEqual({ right: ['Ana', 'Eva'], wrong: ['Luis'] });
});

describe('checkFeedback', () => {
  const record = { hint: 'Mira la primera letra', hintAudioSrc: '/pista.mp3', successMessageAudioSrc: undefined };
  it.each([
    ['right without a clip of its own', record, false, 1, { src: '/bien.mp3' }],
    ['right with its own clip', { ...record, successMessageAudioSrc: '/exito.mp3' }, false, 3, { src: '/exito.mp3' }],
    ['wrong at the first check', record, true, 1, { src: '/otra-vez.mp3', followUp: undefined }],
    ['wrong from the second check on', record, true, 2, { src: '/otra-vez.mp3', followUp: '/pista.mp3' }],
    ['wrong without a hint text', { ...record, hint: undefined }, true, 2, { src: '/otra-vez.mp3', followUp: undefined }],
  ])('%s', (_name, rec, wrong, checks, expected) => {
    expect(checkFeedback(rec, wrong, checks, '/otra-vez.mp3', '/bien.mp3')).toEqual(expected);
  });
});

describe('playAfterClip', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    installFakeAudio();
    resetAudioManagerForTests();
  });
  afterEach(() => vi.useRealTimers());
  const played = () => FakeAudio.created.map((a) => a.src);
  const nameClip = () => new FakeAudio('/nombre.mp3') as unknown as HTMLAudioElement;

  it('plays at once without a name clip', () => {
    playAfterClip(null, '/bien.mp3', 1, undefined, () => 1);
    expect(played()).toEqual(['/bien.mp3']);
  });

  it('waits for the name clip to end, and plays once', () => {
    const clip = nameClip();
    playAfterClip(clip, '/bien.mp3', 1, undefined, () => 1);
    expect(played()).toEqual(['/nombre.mp3']);
    clip.dispatchEvent(new Event('ended'));
    clip.dispatchEvent(new Event('ended'));
    expect(played()).toEqual(['/nombre.mp3', '/bien.mp3']);
  });

  it.each([
    ['a newer check began', 2, 0],
    ['the clip did not end in time', 1, CLIP_WAIT_MS],
  ])('drops the feedback when %s', (_name, latest, wait) => {
    const clip = nameClip();
    playAfterClip(clip, '/bien.mp3', 1, undefined, () => latest);
    vi.advanceTimersByTime(wait);
    clip.dispatchEvent(new Event('ended'));
    expect(played()).toEqual(['/nombre.mp3']);
  });
});
