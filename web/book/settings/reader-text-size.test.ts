// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { followReaderTextSize } from './reader-text-size';

describe('followReaderTextSize', () => {
  it.each([
    { what: 'the default size keeps the base', reader: 18, expected: 20 },
    { what: 'each pixel above the default adds one', reader: 30, expected: 32 },
    { what: 'the largest size', reader: 48, expected: 50 },
    { what: 'a stored size past the largest counts as the largest', reader: 400, expected: 50 },
    { what: 'a stored size below the smallest counts as the smallest', reader: 4, expected: 20 },
    { what: 'a stored text counts as the default', reader: '48', expected: 20 },
    { what: 'a stored NaN counts as the default', reader: Number.NaN, expected: 20 },
  ])('$what', ({ reader, expected }) => {
    expect(followReaderTextSize(20, reader)).toBe(expected);
  });
});
