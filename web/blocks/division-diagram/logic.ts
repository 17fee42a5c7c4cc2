// The division diagram: items shared into equal groups, the rest set apart.
import type { ContentBlock } from '../../data/document-types';
import { optionalText, readFrameFields } from '../shared/math-frame/logic';
import { boundedInt } from '../shared/fields';

// Items a child shares out by counting; past these the record draws no diagram.
const MAX_TOTAL = 200;
const MAX_GROUPS = 20;

export const DEFAULT_DIVISION_SUCCESS = '¡Excelente! Repartiste correctamente.';

export interface DivisionRecord {
  caption?: string;
  /** Null when the record lacks a whole total of 0 or more, or a whole number of groups of at least 1. */
  share: { total: number; groups: number } | null;
  itemEmoji: string;
  askPerGroup: boolean;
  askRemainder: boolean;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readDivision(block: ContentBlock): DivisionRecord {
  const frame = readFrameFields(block);
  const total = boundedInt(block.total, { min: 0, max: MAX_TOTAL });
  const groups = boundedInt(block.groups, { min: 1, max: MAX_GROUPS });
  return {
    caption: optionalText(block.caption),
    share: total !== undefined && groups !== undefined ? { total, groups } : null,
    itemEmoji: optionalText(block.itemEmoji) ?? '⭐',
    askPerGroup: block.askPerGroup === true,
    askRemainder: block.askRemainder === true,
    successMessage: frame.successMessage ?? DEFAULT_DIVISION_SUCCESS,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

export function divide(total: number, groups: number): { perGroup: number; remainder: number } {
  const perGroup = Math.floor(total / groups);
  return { perGroup, remainder: total - perGroup * groups };
}

/** Columns of the diagram: one per group, at most four. */
export const diagramColumns = (groups: number): number => Math.min(groups, 4);

/** Letters of the longest word a card's title shows ("Sobran"). */
const TITLE_LETTERS = 6;

/**
 * The diagram's columns: its share of the row each, as many as `diagramColumns`,
 * but never narrower than a title's longest word at the reader's letter size and
 * spacing (a small title letter is under half the block's), plus the card's
 * padding and border: large letters in a narrow column take fewer columns, down
 * to one, rather than break "Grupo" in two.
 */
export function diagramTemplate(groups: number): string {
  const n = diagramColumns(groups);
  const word = `calc(${TITLE_LETTERS} * (0.5em + var(--reading-letter-spacing, 0em)) + 1rem + 4px)`;
  const share = `calc((100% - ${n - 1}rem) / ${n})`;
  return `repeat(auto-fill, minmax(max(min(${word}, 100%), ${share}), 1fr))`;
}

export type DivisionQuestion = 'perGroup' | 'remainder';

/** The questions the record asks, in their order on the page. */
export function askedQuestions(record: Pick<DivisionRecord, 'askPerGroup' | 'askRemainder' | 'share'>): DivisionQuestion[] {
  if (record.share === null) return [];
  const asked: DivisionQuestion[] = [];
  if (record.askPerGroup) asked.push('perGroup');
  if (record.askRemainder) asked.push('remainder');
  return asked;
}
