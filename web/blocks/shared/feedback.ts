// Shared rules of the literacy blocks: which clip an answer plays, how
// answers compare with accents folded, and when a hint clip plays.
import type { ContentBlock } from '../../data/document-types';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';

export { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE };

/** The same two clips under a booklet folder, for the chalkboard and word-ordering blocks. */
export const BOOKLET_FEEDBACK_WELL_DONE = '/fasciculos/lengua-espanola/audio/actividades/shared/feedback/muy-bien.mp3';
export const BOOKLET_FEEDBACK_TRY_AGAIN = '/fasciculos/lengua-espanola/audio/actividades/shared/feedback/intenta-de-nuevo.mp3';

/**
 * The clip for one judged answer: a wrong one tries again; the right answer
 * that completes the exercise plays the block's own success clip when it
 * has one; every other right answer is praised.
 */
export function answerClip(block: ContentBlock, right: boolean, completes: boolean): string {
  if (!right) return FEEDBACK_TRY_AGAIN;
  if (completes && typeof block.successMessageAudioSrc === 'string' && block.successMessageAudioSrc !== '') {
    return block.successMessageAudioSrc;
  }
  return FEEDBACK_WELL_DONE;
}

/** Trimmed, lower-cased, and stripped of accents: "Ñandú " folds to "nandu". */
export function foldAccents(text: string): string {
  return text.trim().toLowerCase().normalize('NFD').replace(/[\u0300-\u036f]/g, '');
}

/**
 * A written answer as it is compared: trimmed, lower-cased, without accents
 * or other diacritics (a stray "´" or "^" too), one space per run of white space.
 */
export function foldAnswer(text: string): string {
  return text.trim().toLowerCase().normalize('NFD').replace(/\p{Diacritic}/gu, '').replace(/\s+/g, ' ');
}

export function sameFolded(a: string, b: string): boolean {
  return foldAccents(a) === foldAccents(b);
}

/**
 * One step of the hint-clip flag: the clip plays once each time the hint
 * comes on screen; the flag clears when the hint goes.
 */
export function hintClipStep(played: boolean, hintShown: boolean): { play: boolean; played: boolean } {
  if (!hintShown) return { play: false, played: false };
  return { play: !played, played: true };
}
