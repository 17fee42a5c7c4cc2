// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { itemImageSize, leftRightWords, wordClip, wordComplete } from './left-right-logic';
import type { MatchingPair } from './logic';

const PAIRS: MatchingPair[] = [
  { left: 'pan', right: 'panadería' },
  { left: 'barra', right: 'panadería', rightAudioSrc: '/panaderia.mp3' },
  { left: 'manzana', right: 'frutería', rightAudioSrc: '/fruteria.mp3' },
];

describe('left-right words', () => {
  it('lists each right text once, in order of first occurrence', () => {
    expect(leftRightWords(PAIRS)).toEqual(['panadería', 'frutería']);
  });

  it.each([
    // The first pair of the word has no clip, so a later one's is not used.
    ['panadería', undefined],
    ['frutería', '/fruteria.mp3'],
    ['otra', undefined],
  ])('the clip of %s is that of its first pair', (word, clip) => {
    expect(wordClip(PAIRS, word)).toBe(clip);
  });

  it.each([
    [[], 'panadería', false],
    [[['pan', 'panadería']], 'panadería', false],
    [[['pan', 'panadería'], ['barra', 'panadería']], 'panadería', true],
    [[['manzana', 'frutería']], 'frutería', true],
  ] as const)('with matches %j, %s complete is %s', (found, word, complete) => {
    expect(wordComplete(PAIRS, new Map(found.map(([l, r]) => [l, r])), word)).toBe(complete);
  });

  it.each([
    [undefined, undefined, 'md'],
    [true, undefined, 'lg'],
    [false, true, 'xl'],
    [true, true, 'xl'],
    ['yes', undefined, 'md'],
  ])('largeImages %j and hideLeftText %j give size %s', (large, hide, size) => {
    expect(itemImageSize(large, hide)).toBe(size);
  });
});
