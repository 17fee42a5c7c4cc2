// Rules of the "shopping-list-selection" block: items tapped on the list go
// onto the lines of the first unfinished sub-question; "Verificar" judges
// every unfinished sub-question at once.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { boundedInt, nonEmptyText, textList as texts, wordTimings } from '../shared/fields';

export interface SubQuestion {
  label: string;
  prompt: string;
  promptAudioSrc?: string;
  /** Null when the record gives no whole count: no lines, never finished. */
  selectCount: number | null;
  correctAnswers: string[];
  hint?: string;
  hintAudioSrc?: string;
}

export interface ShoppingList {
  items: string[];
  subQuestions: SubQuestion[];
  instruction: string;
  instructionAudioSrc?: string;
  instructionAudioTimestamps: WordTimestamp[];
  exerciseLabel?: string;
  itemAudio: Record<string, string>;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export interface Answer {
  selected: string[];
  locked: boolean;
  showWrong: boolean;
}

export const DEFAULT_SUCCESS_MESSAGE = 'Completaste la lista de compras correctamente.';
export const WRONG_DISPLAY_MS = 1500;
export const HINTS_AFTER_CHECKS = 2;

/** A question never asks for more items than a shopping list holds. */
const MAX_SELECT = 50;

function readSubQuestion(entry: unknown): SubQuestion[] {
  if (entry === null || typeof entry !== 'object') return [];
  const q = entry as Record<string, unknown>;
  const count = q.selectCount;
  return [
    {
      label: typeof q.label === 'string' ? q.label : '',
      prompt: typeof q.prompt === 'string' ? q.prompt : '',
      promptAudioSrc: nonEmptyText(q.promptAudioSrc),
      selectCount: boundedInt(count, { min: 0, max: MAX_SELECT }) ?? null,
      correctAnswers: texts(q.correctAnswers),
      hint: nonEmptyText(q.hint),
      hintAudioSrc: nonEmptyText(q.hintAudioSrc),
    },
  ];
}

function readItemAudio(value: unknown): Record<string, string> {
  if (value === null || typeof value !== 'object' || Array.isArray(value)) return {};
  const audio: Record<string, string> = {};
  for (const [item, src] of Object.entries(value as Record<string, unknown>)) {
    if (typeof src === 'string' && src !== '') audio[item] = src;
  }
  return audio;
}

export function readShoppingList(block: ContentBlock): ShoppingList {
  return {
    items: texts(block.items),
    subQuestions: Array.isArray(block.subQuestions) ? block.subQuestions.flatMap(readSubQuestion) : [],
    instruction: typeof block.instruction === 'string' ? block.instruction : '',
    instructionAudioSrc: nonEmptyText(block.instructionAudioSrc),
    instructionAudioTimestamps: wordTimings(block.instructionAudioTimestamps),
    exerciseLabel: nonEmptyText(block.exerciseLabel),
    itemAudio: readItemAudio(block.itemAudio),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

/** The item clip, looked up by the item's own text only. */
export function itemClip(record: Pick<ShoppingList, 'itemAudio'>, item: string): string | undefined {
  return Object.hasOwn(record.itemAudio, item) ? record.itemAudio[item] : undefined;
}

export const freshAnswers = (count: number): Answer[] =>
  Array.from({ length: count }, () => ({ selected: [], locked: false, showWrong: false }));

/** Index of the sub-question whose lines hold `item`, or -1. */
export function assignedTo(answers: readonly Answer[], item: string): number {
  return answers.findIndex((a) => a.selected.includes(item));
}

/** The first sub-question that is open and has a free line, or -1. */
export function activeIndex(subs: readonly SubQuestion[], answers: readonly Answer[]): number {
  return subs.findIndex((q, i) => !answers[i].locked && q.selectCount !== null && answers[i].selected.length < q.selectCount);
}

export const isComplete = (answers: readonly Answer[]): boolean => answers.every((a) => a.locked);

export function isReady(subs: readonly SubQuestion[], answers: readonly Answer[]): boolean {
  return (
    !isComplete(answers) &&
    subs.every((q, i) => answers[i].locked || (q.selectCount !== null && answers[i].selected.length === q.selectCount))
  );
}

function withAnswer(answers: readonly Answer[], index: number, answer: Answer): Answer[] {
  return answers.map((a, i) => (i === index ? answer : a));
}

/** Takes the item on line `line` off sub-question `index`; later items move up. */
export function removeAt(answers: readonly Answer[], index: number, line: number): Answer[] | null {
  const answer = answers[index];
  if (!answer || answer.locked || line < 0 || line >= answer.selected.length) return null;
  return withAnswer(answers, index, { ...answer, selected: answer.selected.filter((_, l) => l !== line) });
}

export type Tap = { kind: 'ignored' } | { kind: 'removed'; answers: Answer[] } | { kind: 'placed'; answers: Answer[] };

/** A tap on a list item: take it back from its line, or place it on the active sub-question. */
export function tapItem(subs: readonly SubQuestion[], answers: readonly Answer[], item: string): Tap {
  const at = assignedTo(answers, item);
  if (at >= 0) {
    const next = removeAt(answers, at, answers[at].selected.indexOf(item));
    return next ? { kind: 'removed', answers: next } : { kind: 'ignored' };
  }
  const active = activeIndex(subs, answers);
  if (active < 0) return { kind: 'ignored' };
  const answer = answers[active];
  return { kind: 'placed', answers: withAnswer(answers, active, { ...answer, selected: [...answer.selected, item] }) };
}

/** Right: exactly `selectCount` items, each of them among the right ones (exact text). */
export function isRight(q: SubQuestion, selected: readonly string[]): boolean {
  return q.selectCount !== null && selected.length === q.selectCount && selected.every((item) => q.correctAnswers.includes(item));
}

/** Judges every open sub-question: right ones lock, wrong ones show wrong and keep their items for now. */
export function checkAll(subs: readonly SubQuestion[], answers: readonly Answer[]): { answers: Answer[]; anyWrong: boolean } {
  let anyWrong = false;
  const next = answers.map((a, i) => {
    if (a.locked) return a;
    if (isRight(subs[i], a.selected)) return { ...a, locked: true, showWrong: false };
    anyWrong = true;
    return { ...a, showWrong: true };
  });
  return { answers: next, anyWrong };
}

/** The end of the wrong display: every sub-question shown wrong is emptied. */
export function clearWrong(answers: readonly Answer[]): Answer[] {
  return answers.map((a) => (a.showWrong ? { ...a, selected: [], showWrong: false } : a));
}

export const hintsShown = (checks: number, complete: boolean, busy: boolean): boolean =>
  checks >= HINTS_AFTER_CHECKS && !complete && !busy;

export function hintLines(subs: readonly SubQuestion[], answers: readonly Answer[]): { label: string; hint: string }[] {
  return subs.flatMap((q, i) => (!answers[i].locked && q.hint ? [{ label: q.label, hint: q.hint }] : []));
}

export function hintClip(subs: readonly SubQuestion[], answers: readonly Answer[]): string | undefined {
  return subs.find((q, i) => !answers[i].locked && q.hintAudioSrc)?.hintAudioSrc;
}

export const canClear = (answers: readonly Answer[], complete: boolean, busy: boolean): boolean =>
  !complete && !busy && answers.some((a) => !a.locked && a.selected.length > 0);
