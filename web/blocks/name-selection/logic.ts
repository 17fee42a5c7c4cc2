// Rules of the name-selection block: its fields, picking, checking, and a
// feedback clip that waits for the picked name's own clip to end.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { playAudio, playAudioSequence } from '../../shared/audio/audio-manager';
import { nonEmptyText as text, textList as texts, wordTimings } from '../shared/fields';

export const DEFAULT_SUCCESS_MESSAGE = '¡Respuesta correcta!';
/** How long wrong picks stay red. */
export const WRONG_SHOWN_MS = 1500;
/** A name clip that has not ended by then gives up its feedback. */
export const CLIP_WAIT_MS = 4500;

export interface NameSelection {
  names: string[];
  correctAnswers: string[];
  selectCount: number;
  variant: 'chips' | 'radio';
  letterPrefix: boolean;
  nameAudio: Record<string, string>;
  prompt: string;
  promptAudioSrc?: string;
  promptAudioTimestamps?: WordTimestamp[];
  hint?: string;
  hintAudioSrc?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readNameSelection(block: ContentBlock): NameSelection {
  const correctAnswers = texts(block.correctAnswers);
  const audio = block.nameAudio !== null && typeof block.nameAudio === 'object' && !Array.isArray(block.nameAudio)
    ? (block.nameAudio as Record<string, unknown>)
    : {};
  const count = typeof block.selectCount === 'number' && Number.isInteger(block.selectCount) && block.selectCount > 0
    ? block.selectCount
    : correctAnswers.length;
  return {
    names: texts(block.names),
    correctAnswers,
    selectCount: count,
    variant: block.variant === 'radio' ? 'radio' : 'chips',
    letterPrefix: block.letterPrefix === true,
    nameAudio: Object.fromEntries(Object.entries(audio).filter((e): e is [string, string] => typeof e[1] === 'string')),
    prompt: typeof block.prompt === 'string' ? block.prompt : '',
    promptAudioSrc: text(block.promptAudioSrc),
    promptAudioTimestamps: Array.isArray(block.promptAudioTimestamps) ? wordTimings(block.promptAudioTimestamps) : undefined,
    hint: text(block.hint),
    hintAudioSrc: text(block.hintAudioSrc),
    successMessage: text(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
    successMessageAudioSrc: text(block.successMessageAudioSrc),
  };
}

/** "a.", "b.", … for the row at `index`. */
export function positionLetter(index: number): string {
  return `${String.fromCharCode('a'.charCodeAt(0) + index)}.`;
}

/** A click on a name that is neither found nor blocked by the wrong display. */
export function toggleSelection(selected: readonly string[], name: string, toFind: number): string[] {
  if (selected.includes(name)) return selected.filter((n) => n !== name);
  if (toFind === 1 && selected.length > 0) return [name];
  if (selected.length < toFind) return [...selected, name];
  return [...selected];
}

export function splitPicks(selected: readonly string[], correctAnswers: readonly string[]): { right: string[]; wrong: string[] } {
  return {
    right: selected.filter((n) => correctAnswers.includes(n)),
    wrong: selected.filter((n) => !correctAnswers.includes(n)),
  };
}

/** The feedback of one check: a clip and, for the hint, a clip to follow it. */
export function checkFeedback(
  record: Pick<NameSelection, 'hint' | 'hintAudioSrc' | 'successMessageAudioSrc'>,
  anyWrong: boolean,
  checksSoFar: number,
  voiceTryAgain: string,
  wellDone: string,
): { src: string; followUp?: string } {
  if (!anyWrong) return { src: record.successMessageAudioSrc ?? wellDone };
  const withHint = record.hint !== undefined && record.hintAudioSrc !== undefined && checksSoFar >= 2;
  return { src: voiceTryAgain, followUp: withHint ? record.hintAudioSrc : undefined };
}

/**
 * Plays the feedback at once without a name clip; with one, when it ends,
 * unless a newer check began meanwhile or it has not ended within 4,500 ms.
 * Returns a cancel that drops the wait.
 */
export function playAfterClip(
  clip: HTMLAudioElement | null,
  src: string,
  checkNumber: number,
  followUp: string | undefined,
  latestCheck: () => number,
): () => void {
  const play = () => {
    if (followUp) playAudioSequence([src, followUp]);
    else playAudio(src);
  };
  if (!clip) {
    play();
    return () => {};
  }
  let waiting = true;
  const stopWaiting = () => {
    if (!waiting) return;
    waiting = false;
    clip.removeEventListener('ended', onEnded);
    clearTimeout(timer);
  };
  const onEnded = () => {
    stopWaiting();
    if (latestCheck() === checkNumber) play();
  };
  const timer = setTimeout(stopWaiting, CLIP_WAIT_MS);
  clip.addEventListener('ended', onEnded);
  return stopWaiting;
}
