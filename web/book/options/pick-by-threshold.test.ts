// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { pickByThreshold } from './pick-by-threshold';

const LABELS = ['a', 'b', 'c', 'd', 'e'];

describe('pickByThreshold', () => {
  it.each<[string, number, readonly number[], readonly string[], string]>([
    ['below the first threshold', 10, [20, 24, 32, 40], LABELS, 'a'],
    ['equal to a threshold takes that label', 20, [20, 24, 32, 40], LABELS, 'a'],
    ['just above a threshold takes the next', 22, [20, 24, 32, 40], LABELS, 'b'],
    ['equal to the last threshold', 40, [20, 24, 32, 40], LABELS, 'd'],
    ['above every threshold takes the last label', 48, [20, 24, 32, 40], LABELS, 'e'],
    ['fractional thresholds', 0.7, [0.7, 0.8, 1.1, 1.3], LABELS, 'a'],
    ['fractional value between thresholds', 0.85, [0.7, 0.8, 1.1, 1.3], LABELS, 'c'],
    ['a zero threshold holds zero only', 0, [0, 50], ['t', 's', 'o'], 't'],
    ['no labels give the empty text', 5, [1, 2], [], ''],
    ['no thresholds give the last label', 5, [], ['only'], 'only'],
    ['labels shorter than the thresholds fall back to the last', 3, [1, 2, 5], ['x', 'y'], 'y'],
  ])('%s', (_case, value, thresholds, labels, expected) => {
    expect(pickByThreshold(value, thresholds, labels)).toBe(expected);
  });
});
