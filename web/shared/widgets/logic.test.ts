// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { NO_PAGE_AUDIO } from '../audio/page-audio';
import { readAlongWords, splitRedMarks } from './inline-marks';
import { chooseParagraphClip, chooseReadAlongClip } from './read-along';
import { shuffle } from './shuffle';
import { opensWithPraise } from './success-pattern';
import { sampleWordIndex, wordIndexAt } from './word-timing';

describe('shuffle', () => {
  it.each([[[]], [[7]], [[1, 2, 3, 4, 5]]])('returns a new list with the same elements: %j', (items) => {
    const out = shuffle(items);
    expect(out).not.toBe(items);
    expect([...out].sort()).toEqual([...items].sort());
  });

  it('leaves its input alone and swaps by the drawn positions', () => {
    const items = ['a', 'b', 'c'];
    // r = 0 always: i=2 swaps with 0, then i=1 swaps with 0.
    expect(shuffle(items, () => 0)).toEqual(['b', 'c', 'a']);
    expect(items).toEqual(['a', 'b', 'c']);
  });
});

describe('word timing', () => {
  const words = [{ start: 0.5, end: 0.9 }, { start: 1.2, end: 1.6 }];
  it.each([
    [0.3, null], [0.5, 0], [1.0, 0], [1.2, 1], [1.6, 1], [1.7, null],
  ])('at %s s the word is %s', (t, index) => {
    expect(wordIndexAt(words, t)).toBe(index);
  });

  it.each([
    ['playing', { paused: false, ended: false, currentTime: 1.3 }, 1],
    ['paused', { paused: true, ended: false, currentTime: 1.3 }, null],
    ['ended', { paused: false, ended: true, currentTime: 1.3 }, null],
  ])('a %s clip', (_name, clip, index) => {
    expect(sampleWordIndex(clip, words)).toBe(index);
  });

  it('a list starting at 0 highlights word 0 from the first frame', () => {
    expect(wordIndexAt([{ start: 0, end: 1 }], 0)).toBe(0);
    expect(wordIndexAt([], 0)).toBeNull();
  });
});

describe('inline marks', () => {
  const w = (text: string, red = false) => ({ text, red });
  it.each([
    ['uno {{dos}} tres', [w('uno'), w('dos', true), w('tres')]],
    ['ca{{sa}} roja', [w('casa'), w('roja')]],
    ['{{ca}}sa', [w('casa', true)]],
    ['a}} b', [w('a}}'), w('b')]],
    ['{{a {{b}} c', [w('a', true), w('{{b', true), w('c')]],
    ['{{sin cierre', [w('sin', true), w('cierre', true)]],
    ['  línea\nnueva  ', [w('línea'), w('nueva')]],
    ['', []],
  ])('read-along words of %j', (content, words) => {
    expect(readAlongWords(content)).toEqual(words);
  });

  it.each([
    ['a}} b', [w('a'), w('b')]],
    ['}} sola', [w('sola')]],
    ['uno {{dos}} tres}}', [w('uno'), w('dos', true), w('tres')]],
  ])('with every mark string dropped, %j', (content, words) => {
    expect(readAlongWords(content, { dropStrayClose: true })).toEqual(words);
  });

  it.each([
    ['la {{b}} es roja', [w('la '), w('b', true), w(' es roja')]],
    ['vacío {{}} aquí', [w('vacío {{}} aquí')]],
    ['abierto {{sin fin', [w('abierto {{sin fin')]],
    ['{{a}}{{b}}', [w('a', true), w('b', true)]],
    ['La {{casa}} es {{roja}}.', [w('La '), w('casa', true), w(' es '), w('roja', true), w('.')]],
    ['<b>no es html</b>', [w('<b>no es html</b>')]],
    ['', []],
  ])('red marks of %j', (text, pieces) => {
    expect(splitRedMarks(text)).toEqual(pieces);
  });
});

describe('read-along clip choice', () => {
  const own = {} as HTMLAudioElement;
  const title = {} as HTMLAudioElement;
  const current = {} as HTMLAudioElement;
  const page = { titleAudio: title, instructionAudio: null, currentSource: '/a.mp3?v=1', currentSourceAudio: current };
  it.each([
    ['own clip first', own, '/a.mp3?v=1', page, own],
    ['page clip of the same source', null, '/a.mp3?v=1', page, current],
    ['same file, other query: not followed', null, '/a.mp3', page, null],
    ['no source: the title clip', null, undefined, page, title],
    ['outside a page', null, undefined, NO_PAGE_AUDIO, null],
  ])('%s', (_name, ownClip, src, pageAudio, expected) => {
    expect(chooseReadAlongClip(ownClip, src, pageAudio)).toBe(expected);
  });

  it.each([
    ['own clip first', own, '/a.mp3', own],
    ['same file, other query', null, '/a.mp3?v=2', current],
    ['another file', null, '/b.mp3', null],
  ])('paragraph box: %s', (_name, ownClip, src, expected) => {
    expect(chooseParagraphClip(ownClip, src, page)).toBe(expected);
  });
});

describe('opening praise', () => {
  it.each([
    ['¡Correcto! Completaste todas las palabras.', true],
    ['¡correcto! completaste todas las palabras.', true],
    ['¡BIEN HECHO!', true],
    ['¡Bravo', true],
    [' ¡Muy bien!', false],
    ['Muy bien', false],
    ['¡Hola!', false],
    [undefined, false],
    ['', false],
  ])('%j → %s', (message, hides) => {
    expect(opensWithPraise(message)).toBe(hides);
  });
});
