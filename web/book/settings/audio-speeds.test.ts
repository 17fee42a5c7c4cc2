// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { BOOK_AUDIO_SPEEDS, nextBookAudioSpeed } from './audio-speeds';

describe('nextBookAudioSpeed', () => {
  it.each<[number, number]>([
    [0.75, 1],
    [1, 1.25],
    [1.25, 1.5],
    [1.5, 2],
    [2, 0.75],
    [1.005, 1.25],
    [1.1, 0.75],
    [0.5, 0.75],
    [3, 0.75],
  ])('from %s to %s', (current, next) => {
    expect(nextBookAudioSpeed(current)).toBe(next);
  });

  it('steps through the five speeds in order', () => {
    expect(BOOK_AUDIO_SPEEDS).toEqual([0.75, 1, 1.25, 1.5, 2]);
  });
});
