import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { nonEmptyText, wordTimings } from '../shared/fields';

export interface ListToken {
  text: string;
  isNumber: boolean;
  /** Line index, "-", token index within the line. */
  key: string;
  /** Position among all tokens of the list, from 0. */
  globalIdx: number;
}

export interface NumberMarkRecord {
  lines: ListToken[][];
  targetCount: number;
  listAudioSrc?: string;
  listAudioTimestamps: WordTimestamp[];
  itemAudioSrc: unknown;
  hint?: string;
  hintAudioSrc?: string;
  successMessage: string;
}

export const FLASH_MS = 600;
export const LINE_CLIP_DELAY_MS = 250;
export const DEFAULT_SUCCESS_MESSAGE = '¡Encontraste todos los números!';

/** Digits only: "12" is a number, "12," or "3kg" or "½" are words. */
export function isNumberToken(text: string): boolean {
  return /^[0-9]+$/.test(text);
}

export function tokenizeListLine(line: string, lineIdx: number, firstGlobalIdx: number): ListToken[] {
  return line
    .split(/\s+/)
    .filter((t) => t !== '')
    .map((text, i) => ({ text, isNumber: isNumberToken(text), key: `${lineIdx}-${i}`, globalIdx: firstGlobalIdx + i }));
}

export function tokenizeList(items: readonly string[]): ListToken[][] {
  let next = 0;
  return items.map((line, lineIdx) => {
    const tokens = tokenizeListLine(line, lineIdx, next);
    next += tokens.length;
    return tokens;
  });
}

/** Null when the block has no list to show. */
export function readNumberMark(block: ContentBlock): NumberMarkRecord | null {
  if (!Array.isArray(block.items)) return null;
  const lines = tokenizeList(block.items.map((item) => (typeof item === 'string' ? item : '')));
  return {
    lines,
    targetCount: lines.flat().filter((t) => t.isNumber).length,
    listAudioSrc: nonEmptyText(block.listAudioSrc),
    listAudioTimestamps: wordTimings(block.listAudioTimestamps),
    itemAudioSrc: block.itemAudioSrc,
    hint: nonEmptyText(block.hint),
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
  };
}

/** The clip of one line from a list or a map by line index. */
export function lineClip(itemAudioSrc: unknown, lineIdx: number): string | undefined {
  if (Array.isArray(itemAudioSrc)) return nonEmptyText(itemAudioSrc[lineIdx]);
  if (itemAudioSrc !== null && typeof itemAudioSrc === 'object') {
    const map = itemAudioSrc as Record<string, unknown>;
    return Object.hasOwn(map, String(lineIdx)) ? nonEmptyText(map[String(lineIdx)]) : undefined;
  }
  return undefined;
}

/** A tap on a number marks it, or unmarks it when marked. */
export function toggleMark(marked: ReadonlySet<string>, key: string): ReadonlySet<string> {
  const next = new Set(marked);
  if (!next.delete(key)) next.add(key);
  return next;
}

export function hintShown(record: Pick<NumberMarkRecord, 'hint' | 'targetCount'>, markedCount: number): boolean {
  return record.hint !== undefined && markedCount > 0 && markedCount !== record.targetCount;
}
