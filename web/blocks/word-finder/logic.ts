// Judging of the word finder: which clue is selected, whether a list word
// answers it, and when the hint shows.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { nonEmptyText as text, textList as texts, wordTimings } from '../shared/fields';

export interface WordFinderClue {
  text: string;
  validAnswers: string[];
  audioSrc?: string;
}

export interface WordFinder {
  listTitle?: string;
  listItems: string[];
  listAudioSrc?: string;
  listAudioTimestamps: WordTimestamp[];
  listItemAudioSrc: string[];
  clues: WordFinderClue[];
  hint?: string;
  hintAudioSrc?: string;
  successMessage: string;
}

export const DEFAULT_WORD_FINDER_SUCCESS = '¡Encontraste todas las palabras!';
/** How long a wrong pick shows. */
export const WRONG_PICK_MS = 600;

export function readWordFinder(block: ContentBlock): WordFinder {
  const clues = Array.isArray(block.clues) ? block.clues : [];
  return {
    listTitle: text(block.listTitle),
    listItems: texts(block.listItems),
    listAudioSrc: text(block.listAudioSrc),
    listAudioTimestamps: wordTimings(block.listAudioTimestamps),
    listItemAudioSrc: Array.isArray(block.listItemAudioSrc) ? block.listItemAudioSrc.map((s) => (typeof s === 'string' ? s : '')) : [],
    clues: clues
      .filter((c): c is Record<string, unknown> => c !== null && typeof c === 'object' && !Array.isArray(c))
      .map((c) => ({ text: typeof c.text === 'string' ? c.text : '', validAnswers: texts(c.validAnswers), audioSrc: text(c.audioSrc) })),
    hint: text(block.hint),
    hintAudioSrc: text(block.hintAudioSrc),
    // An empty message would draw an empty banner.
    successMessage: text(block.successMessage) ?? DEFAULT_WORD_FINDER_SUCCESS,
  };
}

export interface FinderState {
  /** Clue position → the list word that answered it. */
  answersByClue: Readonly<Record<number, string>>;
  selectedClue: number | null;
  wrongWord: string | null;
}

export const FRESH_FINDER: FinderState = { answersByClue: {}, selectedClue: null, wrongWord: null };

export const answeredCount = (state: FinderState) => Object.keys(state.answersByClue).length;
export const isAnswered = (state: FinderState, clue: number) => clue in state.answersByClue;
export const isUsed = (state: FinderState, word: string) => Object.values(state.answersByClue).includes(word);

/** Trimmed and lower-cased; accents count. */
export function answersClue(word: string, clue: WordFinderClue): boolean {
  const w = word.trim().toLowerCase();
  return clue.validAnswers.some((a) => a.trim().toLowerCase() === w);
}

/** Pressing a clue: toggles it, or replaces another selection; an answered clue stays as it is. */
export function selectClue(state: FinderState, clue: number): FinderState {
  if (isAnswered(state, clue)) return state;
  return { ...state, selectedClue: state.selectedClue === clue ? null : clue, wrongWord: null };
}

export type PickOutcome =
  | { kind: 'listen' }
  | { kind: 'ignored' }
  | { kind: 'right'; state: FinderState; completes: boolean }
  | { kind: 'wrong'; state: FinderState };

/** Pressing a list word, against the selected clue. */
export function pickWord(state: FinderState, clues: readonly WordFinderClue[], word: string): PickOutcome {
  if (state.selectedClue === null) return { kind: 'listen' };
  if (state.wrongWord !== null || isUsed(state, word)) return { kind: 'ignored' };
  const clue = clues[state.selectedClue];
  if (clue !== undefined && answersClue(word, clue)) {
    const answersByClue = { ...state.answersByClue, [state.selectedClue]: word };
    const next = { answersByClue, selectedClue: null, wrongWord: null };
    return { kind: 'right', state: next, completes: answeredCount(next) === clues.length };
  }
  return { kind: 'wrong', state: { ...state, wrongWord: word } };
}

/** The clip of a list word: that of the first item equal to it, if any. */
export function listWordClip(record: WordFinder, word: string): string | undefined {
  const position = record.listItems.indexOf(word);
  const src = position < 0 ? undefined : record.listItemAudioSrc[position];
  return src !== undefined && src !== '' ? src : undefined;
}

/** Shown while some, but not all, clues are answered. */
export function hintShown(record: WordFinder, answered: number): boolean {
  return record.hint !== undefined && answered > 0 && answered < record.clues.length;
}
