// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { clearIfStillWrong, isVowel, letters, readVowelHighlight, tap, vowelTotal, wordColors, VOWELS } from './logic';

describe('vowel-highlight rules', () => {
  it('counts exactly the twenty plain and acute vowels', () => {
    expect(VOWELS.size).toBe(20);
  });

  it.each([
    ['a', true], ['Á', true], ['é', true], ['Í', true], ['ó', true], ['U', true], ['ú', true],
    ['ü', false], ['Ü', false], ['y', false], ['Y', false], ['à', false], ['â', false],
    [' ', false], ['.', false], ['ñ', false], ['b', false],
  ])('%j is a vowel: %s', (ch, vowel) => {
    expect(isVowel(ch)).toBe(vowel);
  });

  it.each([
    [['pingüino'], 3],
    [['Árbol', 'canción'], 5],
    [['sol y mar'], 2],
    [['pfff', 'hmm'], 0],
    [[], 0],
  ])('%j holds %i vowels', (words, total) => {
    expect(vowelTotal(words)).toBe(total);
  });

  it('takes a combining accent as a tile of its own', () => {
    expect(letters('cafe\u0301')).toEqual(['c', 'a', 'f', 'e', '\u0301']);
    expect(vowelTotal(['cafe\u0301'])).toBe(2);
  });

  it.each([
    [0, 'var(--color-blk-indigo-700)'], [1, 'var(--color-blk-amber-700)'], [2, 'var(--color-blk-cyan-700)'], [3, 'var(--color-blk-pink-700)'], [4, 'var(--color-blk-indigo-700)'],
  ])('word %i is coloured %s', (w, text) => {
    expect(wordColors(w).text).toBe(text);
  });

  it('finds vowels, flags other tiles and ignores found ones', () => {
    const first = tap({}, 1, 2, 'a');
    expect(first).toEqual({ states: { '1-2': 'found' }, judgement: 'vowel' });
    expect(tap(first.states, 1, 2, 'a')).toEqual({ states: first.states, judgement: 'ignored' });
    const wrong = tap(first.states, 0, 0, 'ü');
    expect(wrong).toEqual({ states: { '1-2': 'found', '0-0': 'error' }, judgement: 'wrong' });
    expect(tap(wrong.states, 0, 0, 'ü').judgement).toBe('wrong');
  });

  it('clears an error only while it is still an error', () => {
    expect(clearIfStillWrong({ '0-0': 'error', '0-1': 'found' }, '0-0')).toEqual({ '0-1': 'found' });
    const reset = {};
    expect(clearIfStillWrong(reset, '0-0')).toBe(reset);
  });

  it('reads words, keeps only text clips and defaults the message', () => {
    const r = readVowelHighlight({ type: 'vowel-highlight', words: ['sol', 3], wordAudioSrc: { sol: '/a/sol.mp3', mar: 7 } });
    expect(r.words).toEqual(['sol', '']);
    expect(r.wordAudioSrc).toEqual({ sol: '/a/sol.mp3' });
    expect(r.successMessage).toBe('¡Encontraste todas las vocales en los letreros!');
    expect(readVowelHighlight({ type: 'vowel-highlight' }).words).toEqual([]);
  });
});
