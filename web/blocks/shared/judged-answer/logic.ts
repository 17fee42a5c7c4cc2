// Answer fields judged at every change of their text, shared by the
// division diagram and the rectangle area blocks.
import { feedbackClip, isBlank, typedEquals } from '../math-frame/logic';
import type { FieldState, Verdict } from '../number-answers/logic';

export type { FieldState, Verdict };

/** Blank text has no verdict; otherwise the typed number must equal the expected one. */
export function judgeTypedAnswer(text: string, expected: number): Verdict {
  if (isBlank(text)) return 'none';
  return typedEquals(text, expected) ? 'right' : 'wrong';
}

/** One change of a field: its new state and the clip to play at once, none for a blank text. */
export function changeTypedAnswer(text: string, expected: number): { field: FieldState; clip: string | null } {
  const verdict = judgeTypedAnswer(text, expected);
  return { field: { text, verdict }, clip: verdict === 'none' ? null : feedbackClip(verdict === 'right') };
}

/** Whether every key holds a right answer; an empty list is not solved: nothing was asked. */
export function allAskedRight(fields: Readonly<Record<string, FieldState>>, keys: readonly string[]): boolean {
  return keys.length > 0 && keys.every((key) => fields[key]?.verdict === 'right');
}

