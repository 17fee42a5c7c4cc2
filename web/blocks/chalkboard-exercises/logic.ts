import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { isRecord, nonEmptyText as text, recordEntries, wordTimings, printable } from '../shared/fields';

export const DEFAULT_CHALKBOARD_SUCCESS = 'Completaste todos los ejercicios de la pizarra. ¡Excelente trabajo!';
export const HINT_AFTER_ATTEMPTS = 2;
export const ANSWER_AFTER_ATTEMPTS = 4;
/** A wrong answer shows red this long. */
export const WRONG_MS = 600;
/** Pause between a solved exercise and the next one. */
export const ADVANCE_MS = 700;

/** A board timing also names the spoken word by line and word number. */
export interface BoardTimestamp extends WordTimestamp {
  line?: number;
  index?: number;
}

export type ExerciseId = string | number;

export interface ChalkboardExercise {
  id: ExerciseId;
  prompt: string;
  promptAudioSrc?: string;
  promptAudioTimestamps?: WordTimestamp[];
  validAnswers: string[];
  hint?: string;
  hintAudioSrc?: string;
  successMessage?: string;
  successMessageAudioSrc?: string;
  audioOnCorrect?: string;
  highlightTargets?: string[];
}

export interface ChalkboardRecord {
  lines: string[];
  audioSrc?: string;
  audioTimestamps?: BoardTimestamp[];
  exercises: ChalkboardExercise[];
  successMessage: string;
}

export type ExerciseStatus = 'idle' | 'correct' | 'incorrect';

export interface ExerciseState {
  status: ExerciseStatus;
  inputValue: string;
  attempts: number;
  showHint: boolean;
  showAnswer: boolean;
}

/** Exercise states by exercise id (as text, so 1 and "1" name the same exercise). */
export type ExerciseStates = Record<string, ExerciseState>;

const texts = (value: unknown): string[] | undefined =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : undefined;
const timings = (value: unknown): WordTimestamp[] | undefined => (Array.isArray(value) ? wordTimings(value) : undefined);

/** Board timings keep their line and index when those are whole numbers. */
function boardTimings(value: unknown): BoardTimestamp[] | undefined {
  if (!Array.isArray(value)) return undefined;
  return recordEntries(value).flatMap(({ line, index, ...timing }) =>
    wordTimings([timing]).map((t) => ({
      ...t,
      ...(Number.isInteger(line) ? { line: line as number } : {}),
      ...(Number.isInteger(index) ? { index: index as number } : {}),
    })),
  );
}

/** The record with its defaults; exercises without a usable id are left out. */
export function readChalkboard(block: ContentBlock): ChalkboardRecord {
  const board = isRecord(block.chalkboard) ? block.chalkboard : {};
  const exercises = recordEntries(block.exercises)
    .filter(isRecord)
    .filter((e) => typeof e.id === 'string' || typeof e.id === 'number')
    .map((e) => ({
      id: e.id as ExerciseId,
      prompt: typeof e.prompt === 'string' ? e.prompt : '',
      promptAudioSrc: text(e.promptAudioSrc),
      promptAudioTimestamps: timings(e.promptAudioTimestamps),
      validAnswers: texts(e.validAnswers) ?? [],
      hint: text(e.hint),
      hintAudioSrc: text(e.hintAudioSrc),
      successMessage: text(e.successMessage),
      successMessageAudioSrc: text(e.successMessageAudioSrc),
      audioOnCorrect: text(e.audioOnCorrect),
      highlightTargets: texts(e.highlightTargets),
    }));
  return {
    lines: texts(board.lines) ?? [],
    audioSrc: text(board.audioSrc),
    audioTimestamps: boardTimings(board.audioTimestamps),
    exercises,
    successMessage: text(block.successMessage) ?? DEFAULT_CHALKBOARD_SUCCESS,
  };
}

export const idKey = (id: ExerciseId): string => printable(id);

export const FRESH_STATE: ExerciseState = Object.freeze({
  status: 'idle',
  inputValue: '',
  attempts: 0,
  showHint: false,
  showAnswer: false,
}) as ExerciseState;

export function initialStates(exercises: readonly ChalkboardExercise[]): ExerciseStates {
  return Object.fromEntries(exercises.map((e) => [idKey(e.id), { ...FRESH_STATE }]));
}

export const stateOf = (states: ExerciseStates, id: ExerciseId): ExerciseState =>
  Object.hasOwn(states, idKey(id)) ? states[idKey(id)] : FRESH_STATE;

const normalise = (value: string) => value.trim().toLowerCase();

/** Trimmed and lower-cased on both sides; accents, inner spaces and punctuation count. */
export function isCorrectAnswer(typed: string, validAnswers: readonly string[]): boolean {
  const answer = normalise(typed);
  return validAnswers.some((valid) => normalise(valid) === answer);
}

/** The words of one board line; word numbers of the timings count these. */
export const boardWords = (line: string): string[] => line.split(/\s+/).filter((w) => w !== '');

/** The targets of the exercise solved last, while it stays solved. */
export function highlightSet(
  exercises: readonly ChalkboardExercise[],
  states: ExerciseStates,
  lastSolvedId: ExerciseId | null,
): Set<string> {
  if (lastSolvedId === null) return new Set();
  const exercise = exercises.find((e) => idKey(e.id) === idKey(lastSolvedId));
  if (!exercise || stateOf(states, exercise.id).status !== 'correct') return new Set();
  return new Set(exercise.highlightTargets ?? []);
}

const CLOSING_MARKS = '.,;:!?';

/** Exact match, or a match once one closing mark at the end is dropped. */
export function isTargetWord(word: string, targets: ReadonlySet<string>): boolean {
  if (targets.has(word)) return true;
  return word.length > 1 && CLOSING_MARKS.includes(word.slice(-1)) && targets.has(word.slice(0, -1));
}

/** The board word a timing names, or none when it carries no line and word number. */
export function spokenBoardWord(
  timestamps: readonly BoardTimestamp[] | undefined,
  active: number | null,
): { line: number; index: number } | null {
  if (active === null || !timestamps) return null;
  const entry = timestamps[active];
  if (!entry || typeof entry.line !== 'number' || typeof entry.index !== 'number') return null;
  return { line: entry.line, index: entry.index };
}

export const canShowHint = (exercise: ChalkboardExercise, state: ExerciseState): boolean =>
  state.status !== 'correct' && state.attempts >= HINT_AFTER_ATTEMPTS && exercise.hint !== undefined && !state.showHint;

export const canRevealAnswer = (state: ExerciseState): boolean =>
  state.status !== 'correct' && state.attempts >= ANSWER_AFTER_ATTEMPTS && !state.showAnswer;

/** The clip of a right answer: the exercise's success clip, its own clip, else praise. */
export function correctClip(exercise: ChalkboardExercise, praise: string): string {
  return exercise.successMessageAudioSrc ?? exercise.audioOnCorrect ?? praise;
}

/** What a right answer shows and says: the answer, as typed, in words. */
export const rightAnswerWords = (typed: string): string => `¡Muy bien! «${typed.trim()}» es la respuesta correcta.`;

export interface Submission {
  states: ExerciseStates;
  correct: boolean;
}

/** Judges one submission; a wrong one counts an attempt and shows red. */
export function submitAnswer(states: ExerciseStates, exercise: ChalkboardExercise, typed: string): Submission {
  const key = idKey(exercise.id);
  const before = stateOf(states, exercise.id);
  if (isCorrectAnswer(typed, exercise.validAnswers)) {
    return { correct: true, states: { ...states, [key]: { ...before, status: 'correct', inputValue: typed } } };
  }
  return {
    correct: false,
    states: { ...states, [key]: { ...before, status: 'incorrect', inputValue: typed, attempts: before.attempts + 1 } },
  };
}

/** The revealed answer counts as solved. */
export function revealAnswer(states: ExerciseStates, exercise: ChalkboardExercise): ExerciseStates {
  const before = stateOf(states, exercise.id);
  return {
    ...states,
    [idKey(exercise.id)]: { ...before, showAnswer: true, status: 'correct', inputValue: exercise.validAnswers[0] ?? '' },
  };
}

export const correctCount = (exercises: readonly ChalkboardExercise[], states: ExerciseStates): number =>
  exercises.filter((e) => stateOf(states, e.id).status === 'correct').length;
