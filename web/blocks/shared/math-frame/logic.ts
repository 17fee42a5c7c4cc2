// Rules that every maths block shares: how typed numbers are read, which
// clip a judged answer plays, and when the block's own success clip plays.
import type { ContentBlock } from '../../../data/document-types';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../../shared/widgets/audio-paths';
import { nonEmptyText } from '../fields';
export { nonEmptyText as optionalText } from '../fields';
export { numberOr } from '../fields';

export { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE };

/** The clip of one judged answer. */
export const feedbackClip = (right: boolean): string => (right ? FEEDBACK_WELL_DONE : FEEDBACK_TRY_AGAIN);

/** Fields that every maths record may carry. */
export interface MathFrameFields {
  successMessage?: string;
  successMessageAudioSrc?: string;
}

export function readFrameFields(block: ContentBlock): MathFrameFields {
  return {
    successMessage: nonEmptyText(block.successMessage),
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

// Optional sign, digits with at most one point; the point may open or close
// the number. No comma, no exponent, no spaces inside.
const TYPED_NUMBER = /^[+-]?(?:\d+\.?\d*|\.\d+)$/;

/** The number a field holds, or null when its text is not a number. */
export function readTypedNumber(text: string): number | null {
  const trimmed = text.trim();
  return TYPED_NUMBER.test(trimmed) ? Number(trimmed) : null;
}

/** Exact comparison; text that is not a number equals nothing. */
export function typedEquals(text: string, expected: number): boolean {
  const value = readTypedNumber(text);
  return value !== null && value === expected;
}

export const isBlank = (text: string): boolean => text.trim() === '';

/** A wrong verdict on an answer to tell in words: a cleared field is not an answer yet. */
export const toldWrong = (verdict: string, text: string): boolean => verdict === 'wrong' && !isBlank(text);

/**
 * Whether a typed answer is whole, to be told wrong in words: blanks aside,
 * at least as long as the expected answer written out.
 */
export const wholeAnswer = (text: string, expected: string): boolean => text.trim().length >= expected.length;

/**
 * One step of the success-clip rule: the clip plays on the first render
 * that shows the block solved; leaving the solved state re-arms it.
 */
export function successClipStep(played: boolean, solved: boolean): { play: boolean; played: boolean } {
  if (!solved) return { play: false, played: false };
  return { play: !played, played: true };
}
