// Judging of the news parts fill block: label cards with missing words
// around a newspaper page, checked together.
import type { ContentBlock } from '../../data/document-types';
import { readNewspaper, type NewspaperContent } from '../newspaper-article/logic';
import { nonEmptyText, textList as texts } from '../shared/fields';
import { placeWords, type Column, type Row } from '../shared/field-names';

export const LABEL_POSITIONS = ['top-left', 'top-right', 'bottom-left', 'bottom-right'] as const;
export type LabelPosition = (typeof LABEL_POSITIONS)[number];

export interface NewsLabel {
  position: string;
  /** Text items as they are; null is a blank. */
  segments: (string | null)[];
  answers: string[];
  alternatives: string[][];
  anchorId?: string;
}

export interface NewsPartsRecord {
  newspaper: NewspaperContent;
  anchorPrefix: string;
  labels: NewsLabel[];
  hint: string;
  hintAudioSrc?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readNewsPartsFill(block: ContentBlock): NewsPartsRecord {
  const paper = (block.newspaper ?? {}) as Record<string, unknown>;
  const labels = (Array.isArray(block.labels) ? block.labels : []).map((raw): NewsLabel => {
    const label = (raw ?? {}) as Record<string, unknown>;
    return {
      position: typeof label.position === 'string' ? label.position : '',
      segments: (Array.isArray(label.segments) ? label.segments : []).map((s) => (typeof s === 'string' ? s : null)),
      answers: Array.isArray(label.answers) ? label.answers.map((a) => (typeof a === 'string' ? a : '')) : [],
      alternatives: (Array.isArray(label.alternatives) ? label.alternatives : []).map(texts),
      anchorId: nonEmptyText(label.anchorId),
    };
  });
  return {
    newspaper: readNewspaper(paper),
    anchorPrefix: typeof paper.anchorPrefix === 'string' ? paper.anchorPrefix : 'news-anchor',
    labels,
    hint: nonEmptyText(block.hint) ?? 'Revisa las palabras marcadas en rojo e inténtalo de nuevo.',
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? '¡Correcto! Identificaste todas las partes de la noticia.',
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

export const blankCount = (label: NewsLabel): number => label.segments.filter((s) => s === null).length;

export const freshValues = (labels: readonly NewsLabel[]): string[][] => labels.map((label) => Array(blankCount(label)).fill(''));

/** Letter case and white space at the ends of the typed value are ignored; accents count. */
export function isAcceptedAnswer(typed: string, answer: string, alternatives: readonly string[] = []): boolean {
  const value = typed.toLowerCase().trim();
  return value === answer.toLowerCase() || alternatives.some((alt) => value === alt.toLowerCase());
}

export function blankIsRight(label: NewsLabel, blank: number, typed: string): boolean {
  return blank < label.answers.length && isAcceptedAnswer(typed, label.answers[blank], label.alternatives[blank]);
}

/** Every answer is accepted; blanks past the answers are not judged. */
export function labelIsRight(label: NewsLabel, values: readonly string[]): boolean {
  return label.answers.every((answer, k) => isAcceptedAnswer(values[k] ?? '', answer, label.alternatives[k]));
}

export function allRight(labels: readonly NewsLabel[], values: readonly (readonly string[])[]): boolean {
  return labels.every((label, k) => labelIsRight(label, values[k] ?? []));
}

export function allFilled(values: readonly (readonly string[])[]): boolean {
  return values.every((blanks) => blanks.every((value) => value.trim() !== ''));
}

/** The label drawn at each position: the last one in the list that names it. */
export function labelsByPosition(labels: readonly NewsLabel[]): Map<LabelPosition, number> {
  const placed = new Map<LabelPosition, number>();
  labels.forEach((label, k) => {
    if ((LABEL_POSITIONS as readonly string[]).includes(label.position)) placed.set(label.position as LabelPosition, k);
  });
  return placed;
}

/** Field width in widths of "0": the answer's length plus 2, at least 6. */
export function fieldWidth(answer: string | undefined): number {
  return Math.max((answer ?? '').length + 2, 6);
}

/** Where a label card stands beside the newspaper, in words. */
export function labelPlace(position: string): string | undefined {
  const [row, column] = position.split('-');
  return (LABEL_POSITIONS as readonly string[]).includes(position) ? placeWords(row as Row, column as Column) : undefined;
}

export const isLeftPosition = (position: string): boolean => position === 'top-left' || position === 'bottom-left';
