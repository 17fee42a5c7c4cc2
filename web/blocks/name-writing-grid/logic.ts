import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import {
  VOICE_NAME_INVALID, VOICE_NAME_IS_EXAMPLE, VOICE_NAME_LETTERS_ONLY, VOICE_NAME_TOO_LONG, VOICE_NAME_TOO_SHORT,
  VOICE_NAME_WRONG_FIRST_LETTER,
} from '../../shared/widgets/audio-paths';
import { isRecord, nonEmptyText as text, wordTimings } from '../shared/fields';

export const DEFAULT_NAME_GRID_SUCCESS = 'Escribiste un nombre para cada letra. ¡Excelente trabajo!';
export const MIN_NAME_LENGTH = 2;
export const MAX_NAME_LENGTH = 15;
export const MAX_CONSONANT_RUN = 3;
/** Timings past these words belong to the example line. */
export const NAME_INSTRUCTION_WORD_COUNT = 7;
/** A focus does not restart the same entry's clip within this time. */
export const FOCUS_CLIP_MEMORY_MS = 3000;

export interface NameEntry {
  letter: string;
  example: string;
  audioSrc?: string;
  audioTimestamps?: WordTimestamp[];
}

export interface NameWritingGrid {
  entries: NameEntry[];
  prompt?: string;
  promptAudioSrc?: string;
  promptAudioTimestamps?: WordTimestamp[];
  successMessage: string;
  successMessageAudioSrc?: string;
}

export type NameEntryStatus = 'idle' | 'error' | 'correct';

export interface NameEntryState {
  value: string;
  status: NameEntryStatus;
  errorMessage: string | null;
}

/** Entry states by letter. */
export type NameEntryStates = Record<string, NameEntryState>;

export interface NameValidationResult {
  valid: boolean;
  message?: string;
  audioSrc?: string;
}

/** The record with its defaults; an entry without a letter has nothing to ask and is left out. */
export function readNameWritingGrid(block: ContentBlock): NameWritingGrid {
  const entries = (Array.isArray(block.entries) ? block.entries : [])
    .filter(isRecord)
    .filter((e) => text(e.letter) !== undefined)
    .map((e) => ({
      letter: e.letter as string,
      example: typeof e.example === 'string' ? e.example : '',
      audioSrc: text(e.audioSrc),
      audioTimestamps: Array.isArray(e.audioTimestamps) ? wordTimings(e.audioTimestamps) : undefined,
    }));
  return {
    entries,
    prompt: text(block.prompt),
    promptAudioSrc: text(block.promptAudioSrc),
    promptAudioTimestamps: Array.isArray(block.promptAudioTimestamps) ? wordTimings(block.promptAudioTimestamps) : undefined,
    successMessage: text(block.successMessage) ?? DEFAULT_NAME_GRID_SUCCESS,
    successMessageAudioSrc: text(block.successMessageAudioSrc),
  };
}

export const FRESH_ENTRY: NameEntryState = Object.freeze({ value: '', status: 'idle', errorMessage: null }) as NameEntryState;

export function initialEntryStates(entries: readonly NameEntry[]): NameEntryStates {
  return Object.fromEntries(entries.map((e) => [e.letter, { ...FRESH_ENTRY }]));
}

export const entryState = (states: NameEntryStates, letter: string): NameEntryState =>
  Object.hasOwn(states, letter) ? states[letter] : FRESH_ENTRY;

const NAME_LETTERS = new Set(Array.from('abcdefghijklmnopqrstuvwxyzáéíóúüñABCDEFGHIJKLMNOPQRSTUVWXYZÁÉÍÓÚÜÑ'));
const VOWELS = new Set(Array.from('aeiouáéíóúüAEIOUÁÉÍÓÚÜ'));

/** Length of the longest run of characters that are not vowels. */
export function longestConsonantRun(name: string): number {
  let longest = 0;
  let run = 0;
  for (const ch of Array.from(name)) {
    run = VOWELS.has(ch) ? 0 : run + 1;
    longest = Math.max(longest, run);
  }
  return longest;
}

function hasTripleRepeat(chars: readonly string[]): boolean {
  const lower = chars.map((c) => c.toLowerCase());
  return lower.some((c, i) => i >= 2 && c === lower[i - 1] && c === lower[i - 2]);
}

const NOT_A_NAME = 'Eso no parece un nombre. ¡Intenta de nuevo!';

/** The plausibility rules, in order; the first that fails decides. */
export function validateName(typed: string, entry: NameEntry): NameValidationResult {
  const name = typed.trim();
  const chars = Array.from(name);
  const refuse = (message: string, audioSrc: string): NameValidationResult => ({ valid: false, message, audioSrc });
  if (chars.length < MIN_NAME_LENGTH) return refuse('El nombre debe tener al menos 2 letras.', VOICE_NAME_TOO_SHORT);
  if (chars.length > MAX_NAME_LENGTH) return refuse('El nombre es muy largo. Escribe solo el primer nombre.', VOICE_NAME_TOO_LONG);
  if (!chars.every((c) => NAME_LETTERS.has(c))) return refuse('El nombre solo puede contener letras.', VOICE_NAME_LETTERS_ONLY);
  if (chars[0].toUpperCase() !== entry.letter.toUpperCase()) {
    return refuse(`El nombre debe empezar con la letra ${entry.letter}.`, VOICE_NAME_WRONG_FIRST_LETTER);
  }
  if (hasTripleRepeat(chars)) return refuse(NOT_A_NAME, VOICE_NAME_INVALID);
  if (!chars.some((c) => VOWELS.has(c))) return refuse(NOT_A_NAME, VOICE_NAME_INVALID);
  if (longestConsonantRun(name) > MAX_CONSONANT_RUN) return refuse(NOT_A_NAME, VOICE_NAME_INVALID);
  if (name.toLowerCase() === entry.example.toLowerCase()) {
    return refuse(`"${entry.example}" es el ejemplo. ¡Piensa en otro nombre!`, VOICE_NAME_IS_EXAMPLE);
  }
  return { valid: true };
}

/** An accepted name as shown: first character upper-case, the rest lower-case. */
export function capitalizeName(name: string): string {
  const [first = '', ...rest] = Array.from(name.trim());
  return first.toUpperCase() + rest.join('').toLowerCase();
}

export const allEntriesCorrect = (entries: readonly NameEntry[], states: NameEntryStates): boolean =>
  entries.every((e) => entryState(states, e.letter).status === 'correct');

export const correctEntryCount = (entries: readonly NameEntry[], states: NameEntryStates): number =>
  entries.filter((e) => entryState(states, e.letter).status === 'correct').length;

export type SubmitOutcome =
  | { kind: 'none' }
  | { kind: 'accepted'; states: NameEntryStates; completes: boolean }
  | { kind: 'refused'; states: NameEntryStates; audioSrc: string };

/** Judges one entry's current text. */
export function submitName(entries: readonly NameEntry[], states: NameEntryStates, letter: string): SubmitOutcome {
  const entry = entries.find((e) => e.letter === letter);
  const before = entryState(states, letter);
  if (!entry || before.value.trim() === '') return { kind: 'none' };
  const verdict = validateName(before.value, entry);
  if (verdict.valid) {
    const next = { ...states, [letter]: { value: capitalizeName(before.value), status: 'correct' as const, errorMessage: null } };
    return { kind: 'accepted', states: next, completes: allEntriesCorrect(entries, next) };
  }
  return {
    kind: 'refused',
    states: { ...states, [letter]: { ...before, status: 'error', errorMessage: verdict.message ?? null } },
    audioSrc: verdict.audioSrc ?? VOICE_NAME_INVALID,
  };
}

/** The words of the entry's instruction line and of its example line. */
export function instructionTokens(letter: string): string[] {
  return ['Escribe', 'un', 'nombre', 'que', 'empiece', 'con', `${letter}:`];
}
export const exampleTokens = (example: string): string[] => ['Ejemplo:', example];

/** Where a timing index of an entry falls: a word of the instruction line or a token of the example line. */
export function splitEntryIndex(index: number | null): { instruction: number | null; example: number | null } {
  if (index === null) return { instruction: null, example: null };
  return index < NAME_INSTRUCTION_WORD_COUNT
    ? { instruction: index, example: null }
    : { instruction: null, example: index - NAME_INSTRUCTION_WORD_COUNT };
}
