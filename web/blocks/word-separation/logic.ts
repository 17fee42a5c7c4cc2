// Gaps of the "word-separation" block: where the separators must stand, and
// how a set of cuts is judged.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { nonEmptyText, textOrEmpty as text, wordTimings } from '../shared/fields';

/** How long a wrong check shakes the strip and holds the taps. */
export const WRONG_DISPLAY_MS = 1200;
/** The guide hides by itself this long after the block appears. */
export const GUIDE_MS = 4000;

export interface WordSeparation {
  characters: string[];
  correctWords: string[];
  correctGaps: Set<number>;
  prompt: string;
  promptAudioSrc?: string;
  promptAudioTimestamps: WordTimestamp[];
  hint: string;
  hintAudioSrc?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

/** Running sums of the word lengths, the last word left out: [2, 4, 4] gives {2, 6}. */
export function correctGapsOf(words: readonly string[]): Set<number> {
  const gaps = new Set<number>();
  let sum = 0;
  for (let i = 0; i < words.length - 1; i++) {
    sum += Array.from(words[i]).length;
    gaps.add(sum);
  }
  return gaps;
}

/** Null for a record without its two required fields. */
export function readWordSeparation(block: ContentBlock): WordSeparation | null {
  if (typeof block.glued !== 'string' || !Array.isArray(block.correctWords)) return null;
  const correctWords = block.correctWords.map(text);
  return {
    characters: Array.from(block.glued),
    correctWords,
    correctGaps: correctGapsOf(correctWords),
    prompt: text(block.prompt),
    promptAudioSrc: nonEmptyText(block.promptAudioSrc),
    promptAudioTimestamps: wordTimings(block.promptAudioTimestamps),
    hint: text(block.hint),
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? `Separaste correctamente: ${correctWords.join(' ')}.`,
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

/** Right when the cuts are exactly the correct gaps; letters never count. */
export function cutsAreRight(cuts: ReadonlySet<number>, correct: ReadonlySet<number>): boolean {
  if (cuts.size !== correct.size) return false;
  for (const cut of cuts) if (!correct.has(cut)) return false;
  return true;
}

export function toggleCut(cuts: ReadonlySet<number>, gap: number): Set<number> {
  const next = new Set(cuts);
  if (next.has(gap)) next.delete(gap);
  else next.add(gap);
  return next;
}

/** The gap the guide points at: the lowest correct one. */
export function guideGap(correct: ReadonlySet<number>): number | null {
  return correct.size === 0 ? null : Math.min(...correct);
}

export function counterText(cuts: number, needed: number): string {
  return cuts === 0 ? `Necesitas ${needed} separadores` : `${cuts} de ${needed} separadores`;
}

export const hintShown = (hint: string, checks: number, solved: boolean) => hint !== '' && checks >= 2 && !solved;
