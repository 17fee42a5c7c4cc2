// Rules of the "list-writing" block: story words tapped or typed into a
// notebook list, each valid word once, compared by a letters-only key.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { boundedInt, nonEmptyText, wordTimings } from '../shared/fields';

export type StoryToken = { kind: 'word'; text: string; bold: boolean; index: number } | { kind: 'break' };

export interface ListWriting {
  story: StoryToken[];
  storyAudioSrc?: string;
  storyAudioTimestamps: WordTimestamp[];
  wordAudioSrc: Readonly<Record<string, string>>;
  characterImage?: string;
  characterAlt: string;
  listTitle?: string;
  lineCount: number;
  validKeys: string[];
  hint?: string;
  hintAudioSrc?: string;
  successMessage: string;
}

/** More lines than a notebook page holds read as a missing count. */
const MAX_LINES = 40;

export const DEFAULT_SUCCESS_MESSAGE = '¡Escribiste toda la lista correctamente!';
/** A typed line is tested this long after its last change. */
export const LINE_PAUSE_MS = 700;
/** A wrong line is emptied this long after its test. */
export const WRONG_LINE_MS = 600;
/** A tapped word with its own clip gets its feedback this much later. */
export const WORD_FEEDBACK_DELAY_MS = 600;
/** How long a wrong story word stays marked; taps are ignored meanwhile. */
export const WRONG_WORD_MS = 1000;

/** Letters a to z only, after lower-casing and dropping accents: "¡Piña!" → "pina". */
export function normalizeListWord(text: string): string {
  return text
    .trim()
    .toLowerCase()
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .replace(/[^a-z]/g, '');
}

/** A story word without its leading and trailing punctuation; case and accents stay. */
export function trimWordPunctuation(word: string): string {
  return word.replace(/^[^\w\u00C0-\u017E]+|[^\w\u00C0-\u017E]+$/g, '');
}

/** Word tokens numbered across segments; a line feed inside a segment is a break. */
export function tokenizeStory(segments: readonly { text?: unknown; bold?: unknown }[]): StoryToken[] {
  const tokens: StoryToken[] = [];
  let index = 0;
  for (const segment of segments) {
    const text = typeof segment?.text === 'string' ? segment.text : '';
    const bold = segment?.bold === true;
    text.split('\n').forEach((piece, p) => {
      if (p > 0) tokens.push({ kind: 'break' });
      for (const word of piece.split(/\s+/)) {
        if (word !== '') tokens.push({ kind: 'word', text: word, bold, index: index++ });
      }
    });
  }
  return tokens;
}

export function readListWriting(block: ContentBlock): ListWriting {
  const story = Array.isArray(block.story) ? tokenizeStory(block.story as { text?: unknown; bold?: unknown }[]) : [];
  const audioMap: Record<string, string> = {};
  if (block.wordAudioSrc && typeof block.wordAudioSrc === 'object' && !Array.isArray(block.wordAudioSrc)) {
    for (const [key, src] of Object.entries(block.wordAudioSrc as Record<string, unknown>)) {
      if (typeof src === 'string' && src !== '') audioMap[key] = src;
    }
  }
  const lineCount = boundedInt(block.lineCount, { min: 0, max: MAX_LINES }) ?? 1;
  return {
    story,
    storyAudioSrc: nonEmptyText(block.storyAudioSrc),
    storyAudioTimestamps: wordTimings(block.storyAudioTimestamps),
    wordAudioSrc: audioMap,
    characterImage: nonEmptyText(block.characterImage),
    characterAlt: typeof block.characterAlt === 'string' ? block.characterAlt : 'Personaje',
    listTitle: nonEmptyText(block.listTitle),
    lineCount,
    validKeys: Array.isArray(block.validAnswers) ? block.validAnswers.map((a) => normalizeListWord(typeof a === 'string' ? a : '')) : [],
    hint: nonEmptyText(block.hint),
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
  };
}

/** The clip of a story word, looked up by its key among the record's own keys. */
export function wordClip(record: Pick<ListWriting, 'wordAudioSrc'>, key: string): string | undefined {
  return Object.hasOwn(record.wordAudioSrc, key) ? record.wordAudioSrc[key] : undefined;
}

/** The keys of the written lines. */
export function writtenKeys(lines: readonly (string | null)[]): Set<string> {
  return new Set(lines.filter((line): line is string => line !== null).map(normalizeListWord));
}

export function writtenCount(lines: readonly (string | null)[]): number {
  return lines.filter((line) => line !== null).length;
}

/** A word is right when its key is a valid answer not yet written. */
export function isWanted(validKeys: readonly string[], lines: readonly (string | null)[], text: string): boolean {
  const key = normalizeListWord(text);
  return validKeys.includes(key) && !writtenKeys(lines).has(key);
}

export type LineTest = 'nothing' | 'right' | 'wrong';

/** A typed line: an empty key or a line already written is no entry at all. */
export function testLine(validKeys: readonly string[], lines: readonly (string | null)[], line: number, typed: string): LineTest {
  if (lines[line] !== null || normalizeListWord(typed) === '') return 'nothing';
  return isWanted(validKeys, lines, typed) ? 'right' : 'wrong';
}

/** The lines with `text` written on `line`. */
export function writeLine(lines: readonly (string | null)[], line: number, text: string): (string | null)[] {
  const next = lines.slice();
  next[line] = text;
  return next;
}

export function isComplete(validKeys: readonly string[], lines: readonly (string | null)[]): boolean {
  return writtenCount(lines) === validKeys.length;
}

export function hintShown(record: Pick<ListWriting, 'hint' | 'validKeys'>, lines: readonly (string | null)[]): boolean {
  return !!record.hint && writtenCount(lines) >= 1 && !isComplete(record.validKeys, lines);
}
