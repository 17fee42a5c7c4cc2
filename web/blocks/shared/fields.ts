// Block records come from content files: every field is read defensively.
import type { WordTimestamp } from '../../data/document-types';

/** A text field, or "" when it is missing or not text. */
export const textOrEmpty = (value: unknown): string => (typeof value === 'string' ? value : '');

/**
 * Any field value as the text String() makes of it, "" for null and
 * undefined, and "" for a record that cannot be turned into text (one whose
 * "toString" is not a function): that field alone reads as empty.
 */
export function printable(value: unknown): string {
  if (typeof value === 'string') return value;
  if (value === null || value === undefined) return '';
  try {
    return String(value);
  } catch {
    return '';
  }
}

/**
 * Longest word a block lays out one box, tile or field per letter: a child's
 * word is far shorter, and a longer one would make thousands of controls.
 */
export const MAX_WORD_LETTERS = 60;

/** A non-empty text of at most MAX_WORD_LETTERS letters (code points), or undefined. */
export function letterWord(value: unknown): string | undefined {
  if (typeof value !== 'string' || value === '' || value.length > 2 * MAX_WORD_LETTERS) return undefined;
  return Array.from(value).length <= MAX_WORD_LETTERS ? value : undefined;
}

/** A text field that says something, or undefined. */
export const nonEmptyText = (value: unknown): string | undefined =>
  typeof value === 'string' && value !== '' ? value : undefined;

/** The text entries of a list field; anything else is dropped. */
export const textList = (value: unknown): string[] =>
  Array.isArray(value) ? value.filter((v): v is string => typeof v === 'string') : [];

/**
 * A whole number within [min, max], or undefined for anything else (text,
 * fractions, NaN, infinities, out of range). Counts and positions that size
 * a loop or a layout are read through it, so content cannot make them huge.
 */
export function boundedInt(value: unknown, { min, max }: { min: number; max: number }): number | undefined {
  return typeof value === 'number' && Number.isInteger(value) && value >= min && value <= max ? value : undefined;
}

/** A text field, empty or not, or undefined. */
export const maybeText = (value: unknown): string | undefined => (typeof value === 'string' ? value : undefined);

/** The entries of a list field that are records; anything else is dropped. */
export const recordEntries = (value: unknown): Record<string, unknown>[] =>
  Array.isArray(value) ? value.filter((v): v is Record<string, unknown> => typeof v === 'object' && v !== null) : [];

/** Every entry of a list field, each taken as a record (a missing one as {}), so positions stay. */
export const recordItems = (value: unknown): Record<string, unknown>[] =>
  Array.isArray(value) ? value.map((item) => (item ?? {}) as Record<string, unknown>) : [];

/** A record field (arrays included), for narrowing. */
export const isRecord = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null;

/** A record field that is not a list. */
export const isPlainRecord = (value: unknown): value is Record<string, unknown> => isRecord(value) && !Array.isArray(value);

/** A finite number, else the fallback. */
export const numberOr = <F>(value: unknown, fallback: F): number | F =>
  typeof value === 'number' && Number.isFinite(value) ? value : fallback;

// Two readers of a field that may be typed as text or as a number: labels
// accept any number as written, results only a finite one.

/** Text or any number as text; "" for anything else. */
export const textOrNumber = (value: unknown): string =>
  typeof value === 'string' || typeof value === 'number' ? String(value) : '';

/** Text or a finite number as text; undefined for anything else. */
export const textOrFiniteNumber = (value: unknown): string | undefined =>
  typeof value === 'string' || (typeof value === 'number' && Number.isFinite(value)) ? String(value) : undefined;

/** The word timings of a list field: entries with a finite start and end, a word only when it is text. */
export const wordTimings = (value: unknown): WordTimestamp[] =>
  recordEntries(value).flatMap((t) =>
    typeof t.start === 'number' && Number.isFinite(t.start) && typeof t.end === 'number' && Number.isFinite(t.end)
      ? [typeof t.word === 'string' ? { start: t.start, end: t.end, word: t.word } : { start: t.start, end: t.end }]
      : [],
  );
