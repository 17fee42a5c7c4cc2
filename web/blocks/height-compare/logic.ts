// The height comparison: bars scaled to the tallest character, and written
// answers compared without regard to case, accents or extra blanks.
import type { ContentBlock } from '../../data/document-types';
import { feedbackClip, optionalText, readFrameFields } from '../shared/math-frame/logic';
import { recordEntries } from '../shared/fields';
import { foldAnswer } from '../shared/feedback';

export const DEFAULT_HEIGHT_SUCCESS = '¡Excelente! Comparaste las alturas correctamente.';

/** Height of the tallest bar, in px. */
export const TALLEST_BAR_PX = 220;

export interface HeightCharacter {
  name: string;
  heightCm: number;
  imageSrc?: string;
}

export interface HeightQuestion {
  question: string;
  expectedAnswer?: string;
}

export interface HeightCompareRecord {
  characters: HeightCharacter[];
  questions: HeightQuestion[];
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readHeightCompare(block: ContentBlock): HeightCompareRecord {
  const frame = readFrameFields(block);
  const characters: HeightCharacter[] = [];
  for (const c of recordEntries(block.characters)) {
    const { name, heightCm } = c;
    // A bar needs a name and a positive height to be drawn at all.
    if (typeof name !== 'string' || typeof heightCm !== 'number' || !Number.isFinite(heightCm) || heightCm <= 0) continue;
    characters.push({ name, heightCm, imageSrc: optionalText(c.imageSrc) });
  }
  const questions: HeightQuestion[] = [];
  for (const q of recordEntries(block.questions)) {
    if (typeof q.question !== 'string') continue;
    questions.push({
      question: q.question,
      expectedAnswer: typeof q.expectedAnswer === 'string' ? q.expectedAnswer : undefined,
    });
  }
  return {
    characters,
    questions,
    successMessage: frame.successMessage ?? DEFAULT_HEIGHT_SUCCESS,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

/** Bar height in px: the tallest character reaches the full height. */
export function barHeightPx(heightCm: number, tallestCm: number): number {
  return (heightCm / tallestCm) * TALLEST_BAR_PX;
}

export const tallestOf = (characters: readonly HeightCharacter[]): number =>
  characters.reduce((tallest, c) => Math.max(tallest, c.heightCm), 0);

export type HeightVerdict = 'none' | 'right' | 'wrong';

/**
 * One change of an answer field: its verdict, and the clip to play, which
 * only comes once the text is at least as long as the expected answer.
 */
export function judgeHeightAnswer(text: string, expected: string | undefined): { verdict: HeightVerdict; clip: string | null } {
  if (expected === undefined) return { verdict: 'none', clip: null };
  const right = foldAnswer(text) === foldAnswer(expected);
  return { verdict: right ? 'right' : 'wrong', clip: text.length >= expected.length ? feedbackClip(right) : null };
}

/** Solved when there is a question and every one of them is right; free writing never is. */
export function heightCompareSolved(questions: readonly HeightQuestion[], verdicts: readonly HeightVerdict[]): boolean {
  return questions.length > 0 && questions.every((_, i) => verdicts[i] === 'right');
}
