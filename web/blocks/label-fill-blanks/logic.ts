// Judging of the label fill-blanks block: labels with one-letter gaps, then
// labels joined to zones of a picture.
import { missingLetterName, placeWords } from '../shared/field-names';
import type { ContentBlock } from '../../data/document-types';
import { nonEmptyText, numberOr } from '../shared/fields';

export interface LabelItem {
  template: string;
  answer: string;
  subtitle?: string;
  audioSrc?: string;
  /** Template position of each gap, in order. */
  gaps: number[];
}

export interface MatchZone {
  answer: string;
  top: number;
  left: number;
  width: number;
  height: number;
  /** The label this zone belongs to. */
  owner: number;
}

export interface LabelFillRecord {
  items: LabelItem[];
  labelColor: string;
  imageSrc: string;
  imageAlt: string;
  /** Only the zones that belong to a label. */
  zones: MatchZone[];
  hasMatch: boolean;
  hint: string;
  hintAudioSrc?: string;
  matchPhasePrompt: string;
  matchPhasePromptAudioSrc?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export type Phase = 'letters' | 'match' | 'done';

export interface MatchArrowRecord {
  fromIdx: number;
  toAnswer: string;
  colorIdx: number;
  isError: boolean;
}

// No red among them: a right arrow never wears the wrong arrow's colour.
export const LABEL_FILL_ARROW_COLORS = ['var(--color-blk-accent)', 'var(--color-blk-green-600)', 'var(--color-blk-violet-600)', 'var(--color-blk-orange-600)', 'var(--color-blk-cyan-600)'];
export const WRONG_ARROW_COLOR = 'var(--color-blk-red-600)';
export const WRONG_GAPS_MS = 600;
export const AFTER_CHECK_MS = 2000;
export const WRONG_PLACE_MS = 700;

const text = (value: unknown, fallback = ''): string => (typeof value === 'string' ? value : fallback);

/** Template positions of the "_" gaps. */
function gapPositions(template: string): number[] {
  const positions: number[] = [];
  Array.from(template).forEach((ch, k) => {
    if (ch === '_') positions.push(k);
  });
  return positions;
}

export function readLabelFill(block: ContentBlock): LabelFillRecord {
  const items: LabelItem[] = (Array.isArray(block.items) ? block.items : []).map((raw) => {
    const item = (raw ?? {}) as Record<string, unknown>;
    const template = text(item.template);
    return {
      template,
      answer: text(item.answer),
      subtitle: nonEmptyText(item.subtitle),
      audioSrc: nonEmptyText(item.audioSrc),
      gaps: gapPositions(template),
    };
  });
  const zones: MatchZone[] = [];
  for (const raw of Array.isArray(block.matchTargets) ? block.matchTargets : []) {
    const zone = (raw ?? {}) as Record<string, unknown>;
    const answer = text(zone.answer);
    const owner = items.findIndex((item) => item.answer === answer);
    if (owner < 0) continue;
    zones.push({ answer, top: numberOr(zone.top, 0), left: numberOr(zone.left, 0), width: numberOr(zone.width, 0), height: numberOr(zone.height, 0), owner });
  }
  const hasMatch = Array.isArray(block.matchTargets) && block.matchTargets.length > 0;
  return {
    items,
    labelColor: text(block.labelColor) || 'var(--color-blk-text-muted)',
    imageSrc: text(block.imageSrc),
    imageAlt: text(block.imageAlt),
    zones,
    hasMatch,
    hint: nonEmptyText(block.hint) ?? 'Revisa las letras marcadas en rojo e inténtalo de nuevo.',
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    matchPhasePrompt: nonEmptyText(block.matchPhasePrompt) ?? '¡Muy bien! Ahora une las partes con la carta.',
    matchPhasePromptAudioSrc: nonEmptyText(block.matchPhasePromptAudioSrc),
    successMessage:
      nonEmptyText(block.successMessage) ??
      (hasMatch ? '¡Excelente! Completaste todas las partes del mensaje corto.' : '¡Correcto! Completaste todas las palabras.'),
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

/** The character expected at a gap ("" past the end of the answer, which nothing matches). */
export function expectedAt(item: LabelItem, gap: number): string | undefined {
  return Array.from(item.answer)[item.gaps[gap]];
}

export const freshValues = (items: readonly LabelItem[]): string[][] => items.map((item) => item.gaps.map(() => ''));

/** A field change keeps only its last character. */
export function lastCharacter(value: string): string {
  const chars = Array.from(value);
  return chars.length > 0 ? chars[chars.length - 1] : '';
}

/** Every gap of every unsolved label holds a character. */
export function canCheck(values: readonly (readonly string[])[], solved: ReadonlySet<number>): boolean {
  return values.every((gaps, k) => solved.has(k) || gaps.every((value) => value !== ''));
}

export function gapIsRight(item: LabelItem, gap: number, value: string): boolean {
  const expected = expectedAt(item, gap);
  return expected !== undefined && value.toLowerCase() === expected.toLowerCase();
}

export interface CheckOutcome {
  solved: Set<number>;
  /** Wrong gap numbers of each wrong label. */
  wrong: Map<number, number[]>;
}

/** Judges every unsolved label; only letter case is ignored. */
export function checkLabels(
  items: readonly LabelItem[],
  values: readonly (readonly string[])[],
  solved: ReadonlySet<number>,
): CheckOutcome {
  const nextSolved = new Set(solved);
  const wrong = new Map<number, number[]>();
  items.forEach((item, k) => {
    if (solved.has(k)) return;
    const bad = item.gaps.map((_, g) => g).filter((g) => !gapIsRight(item, g, values[k]?.[g] ?? ''));
    if (bad.length === 0) nextSolved.add(k);
    else wrong.set(k, bad);
  });
  return { solved: nextSolved, wrong };
}

/** The wrong gaps once the child has changed `gap` of `label`. */
export function withoutGap(wrong: ReadonlyMap<number, readonly number[]>, label: number, gap: number): ReadonlyMap<number, readonly number[]> {
  const gaps = wrong.get(label);
  if (!gaps?.includes(gap)) return wrong;
  const next = new Map(wrong);
  const left = gaps.filter((g) => g !== gap);
  if (left.length > 0) next.set(label, left);
  else next.delete(label);
  return next;
}

/** Element identifier of a zone, built from its answer. */
export function zoneId(answer: string): string {
  return 'lfb-target-' + answer.replace(/\s+/g, '-').toLowerCase();
}

export function arrowColor(arrow: MatchArrowRecord): string {
  return arrow.isError ? WRONG_ARROW_COLOR : LABEL_FILL_ARROW_COLORS[arrow.colorIdx % LABEL_FILL_ARROW_COLORS.length];
}

/** The arrow record of one tap on a zone: right arrows take the next colour of all records present. */
export function placeArrow(arrows: readonly MatchArrowRecord[], label: number, answer: string, right: boolean): MatchArrowRecord {
  return right
    ? { fromIdx: label, toAnswer: answer, colorIdx: arrows.length, isError: false }
    : { fromIdx: label, toAnswer: answer, colorIdx: 0, isError: true };
}

/** The aria-label of a label once the letters are done. */
export function placedLabelName(answer: string, matched: boolean, selected: boolean): string {
  if (matched) return `${answer}, ya está en su lugar`;
  if (selected) return `${answer}, elegida: ahora toca su lugar en la imagen`;
  return `Elegir ${answer}`;
}

/**
 * A place on the picture, numbered in reading order (top to bottom, then left
 * to right) and said by where it stands, never by the label it takes. It stays
 * the same while labels are chosen: a screen reader keeps the first name it
 * heard of a control that stays, so the choice is said by the block's line.
 */
export function zoneName(number: number, place: string): string {
  return `Lugar ${number} en la imagen, ${place}`;
}

/** What choosing a label says: where to go next. */
export function chosenLine(answer: string): string {
  return `Elegiste «${answer}»: ahora toca su lugar en la imagen.`;
}

/** Where a zone stands on the picture, by its centre, in thirds. */
export function zonePlace(zone: Pick<MatchZone, 'top' | 'left' | 'width' | 'height'>): string {
  const third = (at: number) => (at < 100 / 3 ? 0 : at < 200 / 3 ? 1 : 2);
  const row = (['top', 'middle', 'bottom'] as const)[third(zone.top + zone.height / 2)];
  const column = (['left', 'centre', 'right'] as const)[third(zone.left + zone.width / 2)];
  return placeWords(row, column);
}

/** What a tap on a place says: the pair joined, or that the place is another part's. */
export function placeVerdict(answer: string, right: boolean): string {
  return right ? `¡Muy bien! «${answer}» ya está en su lugar.` : `Ese no es el lugar de «${answer}». Prueba en otro lugar.`;
}

/** The zones' numbers in reading order, by their index. */
export function zoneNumbers(zones: readonly { top: number; left: number }[]): number[] {
  const order = zones.map((_, z) => z).sort((a, b) => zones[a].top - zones[b].top || zones[a].left - zones[b].left);
  const numbers: number[] = [];
  order.forEach((z, rank) => (numbers[z] = rank + 1));
  return numbers;
}

/**
 * A missing letter's field, by its place in the word as the word shows with
 * its gaps: "Letra 2 de f_cha". Never the answer.
 */
export function gapFieldName(template: string, gap: number): string {
  const letters = Array.from(template);
  let seen = -1;
  return missingLetterName(letters, letters.findIndex((ch) => ch === '_' && ++seen === gap));
}
