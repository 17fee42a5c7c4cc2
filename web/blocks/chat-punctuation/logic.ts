// A phone chat whose messages miss their ¡ ¿ ! ? marks: the blanks of each
// message, the marks the picker offers, where the focus goes next and what
// a check finds.
import type { ContentBlock } from '../../data/document-types';
import { nonEmptyText, textOrEmpty as text } from '../shared/fields';

export const OPENING_MARKS = ['¡', '¿'] as const;
export const CLOSING_MARKS = ['!', '?'] as const;
export const ALL_MARKS = ['¡', '¿', '!', '?'] as const;
export const DEFAULT_HINT = 'Revisa los signos marcados en rojo e inténtalo de nuevo.';
export const DEFAULT_SUCCESS_MESSAGE = '¡Correcto! Completaste todos los signos.';
export const WRONG_MARKS_MS = 600;

export interface ChatMessage {
  sender: string;
  mine: boolean;
  /** The template cut at every "_"; a blank sits between each two pieces. */
  pieces: string[];
  answers: string[];
}

export interface ChatPunctuation {
  contactName: string;
  messages: ChatMessage[];
  hint: string;
  hintAudioSrc?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readChatPunctuation(block: ContentBlock): ChatPunctuation {
  const raw = Array.isArray(block.messages) ? (block.messages as unknown[]) : [];
  const messages = raw
    .filter((m): m is Record<string, unknown> => typeof m === 'object' && m !== null)
    .map((m) => ({
      sender: text(m.sender),
      mine: m.side === 'right',
      pieces: text(m.template).split('_'),
      answers: Array.isArray(m.answers) ? m.answers.map(text) : [],
    }));
  return {
    contactName: text(block.contactName),
    messages,
    hint: nonEmptyText(block.hint) ?? DEFAULT_HINT,
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

/** The marks the picker offers for a blank that expects `expected`. */
export function pickerMarks(expected: string | undefined): readonly string[] {
  if (expected !== undefined && (OPENING_MARKS as readonly string[]).includes(expected)) return OPENING_MARKS;
  if (expected !== undefined && (CLOSING_MARKS as readonly string[]).includes(expected)) return CLOSING_MARKS;
  return ALL_MARKS;
}

/** A field change keeps only its last character. */
export function lastCharacter(value: string): string {
  const chars = Array.from(value);
  return chars.length > 0 ? chars[chars.length - 1] : '';
}

export interface BlankRef {
  message: number;
  blank: number;
}

/**
 * The blank after blank `blank` of message `message`: the next one of the
 * same message, else the first enabled one of a later message. Never back.
 */
export function nextBlank(
  counts: readonly number[],
  enabled: (message: number, blank: number) => boolean,
  message: number,
  blank: number,
): BlankRef | null {
  if (blank + 1 < counts[message] && enabled(message, blank + 1)) return { message, blank: blank + 1 };
  for (let m = message + 1; m < counts.length; m++) {
    for (let k = 0; k < counts[m]; k++) if (enabled(m, k)) return { message: m, blank: k };
  }
  return null;
}

export const freshValues = (messages: readonly ChatMessage[]): string[][] => messages.map((m) => m.answers.map(() => ''));

/** Every unsolved message has all its blanks filled. */
export function canCheck(values: readonly (readonly string[])[], solved: ReadonlySet<number>): boolean {
  return values.every((row, m) => solved.has(m) || row.every((v) => v !== ''));
}

export interface CheckResult {
  solved: Set<number>;
  /** Wrong blanks of each message that has any. */
  wrong: Map<number, Set<number>>;
}

/** Compares the unsolved messages, letter case ignored; solved ones stay solved. */
export function checkMessages(messages: readonly ChatMessage[], values: readonly (readonly string[])[], solved: ReadonlySet<number>): CheckResult {
  const result: CheckResult = { solved: new Set(solved), wrong: new Map() };
  messages.forEach((message, m) => {
    if (solved.has(m)) return;
    const wrong = new Set<number>();
    message.answers.forEach((want, k) => {
      if ((values[m]?.[k] ?? '').toLowerCase() !== want.toLowerCase()) wrong.add(k);
    });
    if (wrong.size === 0) result.solved.add(m);
    else result.wrong.set(m, wrong);
  });
  return result;
}

/** Where the focus goes after the wrong marks clear: the first message's lowest wrong blank. */
export function firstWrong(wrong: ReadonlyMap<number, ReadonlySet<number>>): BlankRef | null {
  const messages = [...wrong.keys()].sort((a, b) => a - b);
  if (messages.length === 0) return null;
  const blank = Math.min(...wrong.get(messages[0])!);
  return { message: messages[0], blank };
}
