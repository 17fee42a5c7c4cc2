// Finding target letters inside the marked parts of a text.
import type { ContentBlock } from '../../data/document-types';
import { splitRedMarks, type MarkedPiece } from '../../shared/widgets/inline-marks';
import { nonEmptyText, textOrEmpty as text } from '../shared/fields';

/** A part of the text; the red ("{{…}}") parts hold the letters to find. */
export type LetterSegment = MarkedPiece;

const LETTER = /^\p{L}$/u;

export function isLetter(char: string): boolean {
  return LETTER.test(char);
}

/** Characters of one part of the text, with the position of the first among the part's characters. */
export interface TextPiece {
  segment: number;
  at: number;
  chars: string[];
  marked: boolean;
}

/**
 * The text of all the parts in runs of word and of white space. A word that
 * runs across a marked and a plain part is one run, so it is kept whole on a line.
 */
export function wordRuns(segments: readonly LetterSegment[]): { space: boolean; pieces: TextPiece[] }[] {
  const runs: { space: boolean; pieces: TextPiece[] }[] = [];
  segments.forEach((segment, s) => {
    let at = 0;
    for (const chunk of segment.text.match(/\s+|\S+/gu) ?? []) {
      const chars = Array.from(chunk);
      const space = /\s/u.test(chars[0]);
      const piece = { segment: s, at, chars, marked: segment.red };
      const last = runs[runs.length - 1];
      if (last && last.space === space) last.pieces.push(piece);
      else runs.push({ space, pieces: [piece] });
      at += chars.length;
    }
  });
  return runs;
}

export function letterKey(segment: number, position: number): string {
  return `${segment}:${position}`;
}

/** Lower-cased targets; entries of more than one character never match and are dropped. */
export function targetSet(targetLetters: unknown): Set<string> {
  const list = Array.isArray(targetLetters) ? targetLetters : [];
  return new Set(
    list.filter((t): t is string => typeof t === 'string' && Array.from(t).length === 1).map((t) => t.toLowerCase()),
  );
}

export function isTarget(char: string, targets: ReadonlySet<string>): boolean {
  return isLetter(char) && targets.has(char.toLowerCase());
}

/** Keys of every target letter inside the marked parts. */
export function targetKeys(segments: LetterSegment[], targets: ReadonlySet<string>): string[] {
  const keys: string[] = [];
  segments.forEach((segment, s) => {
    if (!segment.red) return;
    Array.from(segment.text).forEach((char, p) => {
      if (isTarget(char, targets)) keys.push(letterKey(s, p));
    });
  });
  return keys;
}

export function letterHintShown(hint: string, wrongTaps: number, complete: boolean): boolean {
  return hint !== '' && wrongTaps >= 2 && !complete;
}

export interface LetterComparison {
  reference: LetterSegment[];
  referenceAudioSrc?: string;
  interactive: LetterSegment[];
  interactiveAudioSrc?: string;
  targets: Set<string>;
  hint: string;
  hintAudioSrc?: string;
  successMessage?: string;
}

export function readLetterComparison(block: ContentBlock): LetterComparison {
  return {
    reference: splitRedMarks(text(block.reference)),
    referenceAudioSrc: nonEmptyText(block.referenceAudioSrc),
    interactive: splitRedMarks(text(block.interactive)),
    interactiveAudioSrc: nonEmptyText(block.interactiveAudioSrc),
    targets: targetSet(block.targetLetters),
    hint: text(block.hint),
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage),
  };
}
