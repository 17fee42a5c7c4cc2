// Checking rules of the friendship-mailbox letters.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { maybeText, recordEntries, recordItems, textOrEmpty, wordTimings } from '../shared/fields';

export const WHOLE_LINE = '___';

export interface MailboxLine {
  template: string;
  answers: string[];
  acceptPatterns?: (string | null | undefined)[];
}

export interface MailboxLetter {
  characterName?: string;
  characterImage?: string;
  speechBubble?: string;
  speechAudioSrc?: string;
  speechAudioTimestamps?: WordTimestamp[];
  date?: string;
  recipient?: string;
  lines: MailboxLine[];
  closing?: string;
}

export function readLetters(block: ContentBlock): MailboxLetter[] {
  return recordEntries(block.cards).map((c) => ({
    characterName: maybeText(c.characterName),
    characterImage: maybeText(c.characterImage),
    speechBubble: maybeText(c.speechBubble),
    speechAudioSrc: maybeText(c.speechAudioSrc),
    speechAudioTimestamps: Array.isArray(c.speechAudioTimestamps) ? wordTimings(c.speechAudioTimestamps) : undefined,
    date: maybeText(c.date),
    recipient: maybeText(c.recipient),
    lines: recordItems(c.lines).map((l) => ({
      template: textOrEmpty(l.template),
      answers: Array.isArray(l.answers) ? l.answers.map(textOrEmpty) : [],
      acceptPatterns: Array.isArray(l.acceptPatterns) ? l.acceptPatterns.map(maybeText) : undefined,
    })),
    closing: maybeText(c.closing),
  }));
}

export function stripAccentMarks(text: string): string {
  return text.normalize('NFD').replace(/[\u0300-\u036f]/g, '');
}

function patternAt(line: MailboxLine, blank: number): string | undefined {
  const p = line.acceptPatterns?.[blank];
  return typeof p === 'string' && p !== '' ? p : undefined;
}

/** Throws on a pattern that is not a valid regular expression. */
export function isBlankAccepted(line: MailboxLine, blank: number, text: string): boolean {
  const typed = text.trim().toLowerCase();
  const pattern = patternAt(line, blank);
  if (pattern !== undefined) return new RegExp(pattern, 'i').test(typed);
  return typed === (line.answers[blank] ?? '').toLowerCase();
}

export function isAccentNearMiss(line: MailboxLine, blank: number, text: string): boolean {
  const typed = text.trim().toLowerCase();
  if (typed === '' || isBlankAccepted(line, blank, text)) return false;
  const pattern = patternAt(line, blank);
  if (pattern !== undefined) return new RegExp(stripAccentMarks(pattern), 'i').test(stripAccentMarks(typed));
  return stripAccentMarks(typed) === stripAccentMarks((line.answers[blank] ?? '').toLowerCase());
}

/** The most characters a blank's field takes, or none for a whole line. */
export function blankMaxLength(line: MailboxLine, blank: number): number | undefined {
  if (line.template === WHOLE_LINE) return undefined;
  return patternAt(line, blank) !== undefined ? 20 : (line.answers[blank] ?? '').length;
}

export const hasFields = (line: MailboxLine) => line.answers.length > 0;

export type WrongMarks = Map<number, Set<number>>;

export type LetterCheck =
  | { kind: 'empty'; first: { line: number; blank: number } }
  | { kind: 'right' }
  | { kind: 'wrong'; marks: WrongMarks; nearMiss: boolean }
  | { kind: 'invalid' };

/** Checks one letter against its values (one list of texts per line). */
export function checkLetter(letter: MailboxLetter, values: string[][]): LetterCheck {
  for (let i = 0; i < letter.lines.length; i++) {
    const line = letter.lines[i];
    for (let b = 0; b < line.answers.length; b++) {
      if ((values[i]?.[b] ?? '').trim() === '') return { kind: 'empty', first: { line: i, blank: b } };
    }
  }
  try {
    const marks: WrongMarks = new Map();
    let nearMiss = false;
    letter.lines.forEach((line, i) => {
      // A whole line without answers is free and never compared.
      line.answers.forEach((_a, b) => {
        const text = values[i]?.[b] ?? '';
        if (isBlankAccepted(line, b, text)) return;
        if (!marks.has(i)) marks.set(i, new Set());
        marks.get(i)!.add(b);
        if (isAccentNearMiss(line, b, text)) nearMiss = true;
      });
    });
    return marks.size === 0 ? { kind: 'right' } : { kind: 'wrong', marks, nearMiss };
  } catch {
    return { kind: 'invalid' };
  }
}

/** The blank that takes the focus after (line, blank) is full, or none. */
export function nextBlank(
  letter: MailboxLetter,
  line: number,
  blank: number,
  enabled: (line: number, blank: number) => boolean,
): { line: number; blank: number } | null {
  const current = letter.lines[line];
  if (blank + 1 < current.answers.length && enabled(line, blank + 1)) return { line, blank: blank + 1 };
  for (let i = line + 1; i < letter.lines.length; i++) {
    const l = letter.lines[i];
    if (hasFields(l) && l.template !== WHOLE_LINE && enabled(i, 0)) return { line: i, blank: 0 };
  }
  return null;
}

/** One value per field: a "___" line has its one field even when it has no answer to compare. */
export function emptyValues(letters: MailboxLetter[]): string[][][] {
  return letters.map((letter) => letter.lines.map((line) => (line.template === WHOLE_LINE ? [''] : line.answers.map(() => ''))));
}
