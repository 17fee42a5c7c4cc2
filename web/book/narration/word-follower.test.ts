// @vitest-environment node
import fc from 'fast-check';
import { describe, expect, it } from 'vitest';
import { FOLLOW_START, followWord, SEEK_GAP, type WordFollow } from './word-follower';

// "B" is short: at 2× one frame (about 33 ms of clip) can pass over it.
const WORDS = [
  { start: 0.2, end: 0.5 },
  { start: 0.6, end: 0.62 },
  { start: 0.7, end: 1.0 },
  { start: 1.1, end: 1.4 },
];

/** The word lit at each of the clock readings, frame after frame. */
function litAt(times: number[], words = WORDS): (number | null)[] {
  let follow: WordFollow = FOLLOW_START;
  return times.map((t) => {
    const next = followWord(words, follow, t);
    follow = next.follow;
    return next.lit;
  });
}

describe('followWord', () => {
  it.each([
    ['nothing before the first word, the spoken word, the word before a pause', [0, 0.1, 0.3, 0.55, 0.61, 0.65, 0.8], [null, null, 0, 0, 1, 1, 2]],
    ['a frame passing over a short word into a pause still lights it', [0.58, 0.64, 0.69, 0.72], [0, 1, 1, 2]],
    ['a frame jumping over a short word into the next lights it one frame late', [0.58, 0.71, 0.74], [0, 1, 2]],
    ['two words passed in one frame light one frame each, in order', [0.55, 0.75, 0.78, 0.8], [0, 1, 2, 2]],
    ['a paused clock keeps its word', [0.3, 0.3, 0.3], [0, 0, 0]],
    ['after the last word nothing is lit', [1.3, 1.5, 2], [3, null, null]],
  ])('%s', (_, times, lit) => {
    // Every reading comes after a run of frames from 0.
    const from = [0.05, 0.1, 0.15, 0.2, 0.25];
    expect(litAt([...from.filter((t) => t < times[0]), ...times]).slice(-times.length)).toEqual(lit);
  });

  it.each([
    ['forwards', [0.1, 1.2], [null, 3]],
    ['backwards', [0.1, 1.2, 0.25], [null, 3, 0]],
    ['backwards into a pause', [0.1, 1.2, 0.55], [null, 3, 0]],
  ])('a seek %s lights the word at the new time, without catching up', (_, times, lit) => {
    expect(1.2 - 0.1).toBeGreaterThan(SEEK_GAP);
    expect(litAt(times)).toEqual(lit);
  });

  it('over any frame rate, every word that has started is lit at least once, in order, and at most one frame per word late', () => {
    const wordList = fc
      .array(fc.tuple(fc.integer({ min: 0, max: 300 }), fc.integer({ min: 1, max: 400 })), { minLength: 1, maxLength: 20 })
      .map((pairs) => {
        let at = 0.05;
        return pairs.map(([gap, length]) => {
          const start = at + gap / 1000;
          at = start + length / 1000;
          return { start, end: at };
        });
      });
    fc.assert(
      fc.property(wordList, fc.integer({ min: 8, max: 80 }), (words, stepMs) => {
        // Frames go on past the last word for as long as lighting every word one frame late can take.
        const end = words[words.length - 1].end + 0.2 + (words.length * stepMs) / 1000;
        const times: number[] = [];
        for (let t = 0; t <= end; t += stepMs / 1000) times.push(t);
        const lit = litAt(times, words);
        const shown = lit.filter((x): x is number => x !== null);
        // Each word, in order; a word stays lit across frames, so drop repeats.
        expect(shown.filter((x, i) => i === 0 || x !== shown[i - 1])).toEqual(words.map((_, i) => i));
        // A word first lights in the first frame after its start, or, while earlier words still
        // wait their turn, in the frame after the word before it: one frame per word late.
        words.forEach((word, i) => {
          const first = lit.indexOf(i);
          const due = times.findIndex((t) => t >= word.start);
          expect(first).toBeLessThanOrEqual(i === 0 ? due : Math.max(due, lit.indexOf(i - 1) + 1));
        });
      }),
    );
  });
});
