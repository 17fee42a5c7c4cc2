// Blanks of the "story-fill-blanks" block: parsing the lines, matching words
// and the moves of the word-bank and typed modes.
import type { ContentBlock } from '../../data/document-types';
import { textOrEmpty as text } from '../shared/fields';

export const BLANK_MARKER = '{blank}';
/** How long a wrong chip word stays in its slot. */
export const WRONG_CHIP_MS = 700;
/** How long a word marked wrong by Enter stays. */
export const WRONG_ENTER_MS = 600;
/** How long words marked wrong by "Verificar" stay. */
export const WRONG_CHECK_MS = 800;

/** Said when every blank holds its word: the block shows no line of its own, its green words show it. */
export const ALL_RIGHT_TEXT = '¡Muy bien! Completaste todas las palabras.';
/** A check that found nothing wrong, with blanks still empty. */
export const MISSING_WORDS_TEXT = 'Escribe las palabras que faltan.';

export type BlankStatus = 'idle' | 'correct' | 'incorrect';

export interface BlankState {
  value: string;
  status: BlankStatus;
}

export interface StoryLine {
  parts: string[];
  hasAnswers: boolean;
  /** Blank number of the line's first marker. */
  firstBlank: number;
  template: string;
}

export interface StoryFill {
  lines: StoryLine[];
  expected: string[];
  wordBank: string[];
}

export function parseBlankLine(line: { template?: unknown; answers?: unknown }): { parts: string[]; hasAnswers: boolean } {
  const template = text(line.template);
  return {
    parts: template.split(BLANK_MARKER),
    hasAnswers: Array.isArray(line.answers) && line.answers.length > 0,
  };
}

/**
 * Lines and the one list of expected words. A line shows as many blanks as
 * both its markers and its answers allow, so no blank is ever shown twice.
 */
export function readStoryFill(block: ContentBlock): StoryFill {
  const raw = Array.isArray(block.lines) ? block.lines : [];
  const expected: string[] = [];
  const lines = raw.map((entry): StoryLine => {
    const line = (entry && typeof entry === 'object' ? entry : {}) as Record<string, unknown>;
    const { parts, hasAnswers } = parseBlankLine(line);
    const answers = hasAnswers ? (line.answers as unknown[]).map(text) : [];
    const firstBlank = expected.length;
    const shown = Math.min(parts.length - 1, answers.length);
    expected.push(...answers.slice(0, shown));
    // Markers beyond the answers are kept as text.
    const kept = hasAnswers ? [...parts.slice(0, shown), parts.slice(shown).join(BLANK_MARKER)] : [text(line.template)];
    return { parts: kept, hasAnswers, firstBlank, template: text(line.template) };
  });
  const wordBank = Array.isArray(block.wordBank) ? block.wordBank.filter((w): w is string => typeof w === 'string') : [];
  return { lines, expected, wordBank };
}

/** Letter case does not count; accents do. Only the child's word is trimmed. */
export function matchesBlank(word: string, expected: string): boolean {
  return word.trim().toLowerCase() === expected.toLowerCase();
}

export function freshBlanks(count: number): BlankState[] {
  return Array.from({ length: count }, () => ({ value: '', status: 'idle' as const }));
}

export const allRight = (blanks: readonly BlankState[]) => blanks.every((b) => b.status === 'correct');

/** Lower-cased words that stand in a blank and are not wrong. */
export function usedWords(blanks: readonly BlankState[]): Set<string> {
  return new Set(blanks.filter((b) => b.value !== '' && b.status !== 'incorrect').map((b) => b.value.toLowerCase()));
}

function replaced(blanks: readonly BlankState[], index: number, state: BlankState): BlankState[] {
  const next = blanks.slice();
  next[index] = state;
  return next;
}

/** A timer's end: wipe the blank only if it is still wrong. */
export function clearIfStillWrong(blanks: readonly BlankState[], index: number): readonly BlankState[] {
  return blanks[index]?.status === 'incorrect' ? replaced(blanks, index, { value: '', status: 'idle' }) : blanks;
}

/** Clicking a slot that is not right: a wrong word leaves, the slot is selected. */
export function selectSlot(blanks: readonly BlankState[], index: number): { blanks: readonly BlankState[]; selected: number | null } {
  const blank = blanks[index];
  if (!blank || blank.status === 'correct') return { blanks, selected: null };
  return { blanks: blank.value !== '' ? replaced(blanks, index, { value: '', status: 'idle' }) : blanks, selected: index };
}

export interface ChipMove {
  blanks: BlankState[];
  target: number;
  right: boolean;
  selected: number | null;
}

/** A chip's word goes to the selected slot, or else the first empty or wrong one. */
export function placeChip(
  blanks: readonly BlankState[],
  expected: readonly string[],
  selected: number | null,
  word: string,
): ChipMove | null {
  let target = selected !== null && blanks[selected] && blanks[selected].status !== 'correct' ? selected : -1;
  if (target < 0) target = blanks.findIndex((b) => b.value === '' || b.status === 'incorrect');
  if (target < 0) return null;
  const right = matchesBlank(word, expected[target]);
  const next = replaced(blanks, target, { value: word, status: right ? 'correct' : 'incorrect' });
  if (!right) return { blanks: next, target, right, selected };
  let after: number | null = null;
  for (let i = target + 1; i < next.length; i++) {
    if (next[i].value === '' && next[i].status !== 'correct') {
      after = i;
      break;
    }
  }
  return { blanks: next, target, right, selected: after };
}

/** Typed mode: a right word locks at once; anything else stays, unmarked. */
export function typeWord(blanks: readonly BlankState[], expected: readonly string[], index: number, typed: string): { blanks: BlankState[]; right: boolean } {
  if (typed === '') return { blanks: replaced(blanks, index, { value: '', status: 'idle' }), right: false };
  const right = matchesBlank(typed, expected[index]);
  return { blanks: replaced(blanks, index, { value: typed, status: right ? 'correct' : 'idle' }), right };
}

/** The first blank after `index` that is not right; never earlier ones. */
export function nextOpenBlank(blanks: readonly BlankState[], index: number): number | null {
  for (let i = index + 1; i < blanks.length; i++) if (blanks[i].status !== 'correct') return i;
  return null;
}

/** Enter marks a filled wrong word; returns null when it changes nothing. */
export function enterWord(blanks: readonly BlankState[], expected: readonly string[], index: number): BlankState[] | null {
  const blank = blanks[index];
  if (!blank || blank.status === 'correct' || blank.value.trim() === '' || matchesBlank(blank.value, expected[index])) return null;
  return replaced(blanks, index, { value: blank.value, status: 'incorrect' });
}

/** Any text at all, right words included: with only right and empty blanks left, a check says "try again". */
export const canCheck = (blanks: readonly BlankState[]) => blanks.some((b) => b.value.trim() !== '');

/** "Verificar": right words lock, wrong ones are marked, empty ones stay. */
export function checkAll(blanks: readonly BlankState[], expected: readonly string[]): { blanks: BlankState[]; allRight: boolean; anyWrong: boolean } {
  let all = true;
  let anyWrong = false;
  const next = blanks.map((b, i): BlankState => {
    if (b.status === 'correct') return b;
    if (b.value.trim() === '') {
      all = false;
      return b;
    }
    if (matchesBlank(b.value, expected[i])) return { value: b.value, status: 'correct' };
    all = false;
    anyWrong = true;
    return { value: b.value, status: 'incorrect' };
  });
  return { blanks: next, allRight: all, anyWrong };
}

/** After the check's delay every blank still wrong is emptied. */
export function clearAllWrong(blanks: readonly BlankState[]): BlankState[] {
  return blanks.map((b) => (b.status === 'incorrect' ? { value: '', status: 'idle' } : b));
}

/**
 * The blanks whose try-again words stay beside them: from a wrong word until
 * the child changes that blank (a wipe of the wrong word by the block keeps
 * them). `changed` are the blanks the child changed, `wrong` those judged wrong now.
 */
export function keptMisses(missed: ReadonlySet<number>, changed: readonly number[], wrong: readonly number[]): ReadonlySet<number> {
  if (changed.every((i) => !missed.has(i)) && wrong.every((i) => missed.has(i))) return missed;
  const next = new Set(missed);
  changed.forEach((i) => next.delete(i));
  wrong.forEach((i) => next.add(i));
  return next;
}

/** The blanks a check or an answer left wrong. */
export const wrongBlanks = (blanks: readonly BlankState[]): number[] => blanks.flatMap((b, i) => (b.status === 'incorrect' ? [i] : []));
