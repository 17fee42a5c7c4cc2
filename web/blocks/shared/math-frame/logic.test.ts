// @vitest-environment node
import { describe, expect, it } from 'vitest';
import {
  feedbackClip, FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, readFrameFields, readTypedNumber, successClipStep, typedEquals,
} from './logic';

describe('readTypedNumber', () => {
  it.each([
    ['47', 47],
    [' 47 ', 47],
    ['47\t', 47],
    ['-3', -3],
    ['+3', 3],
    ['0.5', 0.5],
    ['.5', 0.5],
    ['5.', 5],
    ['-.25', -0.25],
    ['007', 7],
  ])('%j reads as %d', (text, value) => {
    expect(readTypedNumber(text)).toBe(value);
  });

  it.each(['', '   ', '4,5', '4 7', '1e3', '0x10', '.', '-', '+-3', '1.2.3', 'cuarenta', '٤٧', 'Infinity', 'NaN'])(
    '%j is not a number',
    (text) => {
      expect(readTypedNumber(text)).toBeNull();
    },
  );
});

describe('typedEquals', () => {
  it.each([
    ['50', 50, true],
    ['50.0', 50, true],
    ['50,0', 50, false],
    ['49.9', 50, false],
    ['', 0, false],
    ['x', Number.NaN, false],
  ])('%j against %d: %s', (text, expected, result) => {
    expect(typedEquals(text, expected)).toBe(result);
  });
});

it('a right answer plays well done, a wrong one try again', () => {
  expect(feedbackClip(true)).toBe(FEEDBACK_WELL_DONE);
  expect(feedbackClip(false)).toBe(FEEDBACK_TRY_AGAIN);
});

it('reads the frame fields, ignoring empty or foreign values', () => {
  expect(readFrameFields({ type: 'estimation', successMessage: 'Bien', successMessageAudioSrc: '/b.mp3' })).toEqual({
    successMessage: 'Bien',
    successMessageAudioSrc: '/b.mp3',
  });
  expect(readFrameFields({ type: 'estimation', successMessage: '', successMessageAudioSrc: 3 })).toEqual({
    successMessage: undefined,
    successMessageAudioSrc: undefined,
  });
});

describe('successClipStep', () => {
  it('plays on the first solved render only, and again after leaving the solved state', () => {
    const run = (states: boolean[]) => {
      let played = false;
      return states.map((solved) => {
        const step = successClipStep(played, solved);
        played = step.played;
        return step.play;
      });
    };
    expect(run([false, true, true, true])).toEqual([false, true, false, false]);
    expect(run([true, false, true, false, false, true])).toEqual([true, false, true, false, false, true]);
  });
});
