import type { ContentBlock } from '../../data/document-types';
import { decimalText, fractionDigits, isFiniteNumber, readCommonFields, roundTo, type CommonFields } from '../shared/number-answers/logic';

export const DEFAULT_NUMBER_LINE_SUCCESS = '¡Excelente! Completaste la recta numérica.';
/** More ticks than this cannot be told apart on the strip: the line counts as broken. */
export const MAX_TICKS = 1000;

export type NumberLineMode = 'fill' | 'place' | 'other';

export interface Tick {
  value: number;
  /** Printed under its mark rather than asked for. */
  printed: boolean;
}

export interface NumberLine extends CommonFields {
  start: number;
  end: number;
  mode: NumberLineMode;
  targets: number[];
  ticks: Tick[];
}

/**
 * Tick values from `start` by repeated addition of `step` up to `end`
 * inclusive. Each sum is rounded to the decimals of `start` and `step`, so
 * 0 by 0.1 reaches 0.3 and 1 exactly. Null when the values never get past
 * `end` within MAX_TICKS (a step lost against a huge start included).
 */
export function tickValues(start: number, end: number, step: number): number[] | null {
  const digits = Math.max(fractionDigits(start), fractionDigits(step));
  const values: number[] = [];
  for (let v = start; v <= end; ) {
    if (values.length === MAX_TICKS) return null;
    values.push(v);
    const next = roundTo(v + step, digits);
    if (!(next > v)) return null;
    v = next;
  }
  return values;
}

/** The record with its defaults, or null when it cannot be drawn. */
export function readNumberLine(block: ContentBlock): NumberLine | null {
  const { start, end, step } = block;
  if (!isFiniteNumber(start) || !isFiniteNumber(end) || !isFiniteNumber(step)) return null;
  if (step <= 0 || end <= start) return null;
  const values = tickValues(start, end, step);
  if (!values) return null;
  const labels = Array.isArray(block.prefilledLabels) ? block.prefilledLabels.filter(isFiniteNumber) : null;
  const printed = (v: number) => (labels ? labels.includes(v) : v === start || v === end);
  return {
    ...readCommonFields(block, DEFAULT_NUMBER_LINE_SUCCESS),
    start,
    end,
    mode: block.mode === 'fill' || block.mode === 'place' ? block.mode : 'other',
    targets: Array.isArray(block.targets) ? block.targets.filter(isFiniteNumber) : [],
    ticks: values.map((value) => ({ value, printed: printed(value) })),
  };
}

/** Where a tick's centre sits, as a CSS length from the strip's left edge. */
export function tickLeft(line: Pick<NumberLine, 'start' | 'end'>, value: number): string {
  const percent = ((value - line.start) / (line.end - line.start)) * 100;
  return `calc(${roundTo(0.96 * percent, 4)}% + 0.5rem)`;
}

/**
 * Where the axis ends and its arrowhead (12 px long) starts: 24 px inside the
 * strip's right edge, but past the mark of `end` where a strip under 800 px
 * brings that mark further right, and never past the edge itself.
 */
export const ARROW_BASE = `min(100% - 12px, max(100% - 24px, ${tickLeft({ start: 0, end: 1 }, 1)} + 1px))`;

/** Field ids of the ticks asked for in "fill" mode: the tick's index. */
export function openTickKeys(ticks: readonly Tick[]): string[] {
  return ticks.flatMap((tick, i) => (tick.printed ? [] : [String(i)]));
}

export const expectedTickText = (tick: Tick): string => decimalText(tick.value);

/** "place" mode: the number on each tick (by index) and the chosen bank button (by index into the targets). */
export interface Placement {
  placed: Readonly<Record<number, number>>;
  selected: number | null;
}

export const NO_PLACEMENT: Placement = { placed: {}, selected: null };

export const placedValues = (placement: Placement): number[] => Object.values(placement.placed);

/** The targets still in the bank, with their index: equal targets leave together. */
export function bankTargets(targets: readonly number[], placement: Placement): { value: number; index: number }[] {
  const done = placedValues(placement);
  return targets.flatMap((value, index) => (done.includes(value) ? [] : [{ value, index }]));
}

export function selectTarget(placement: Placement, index: number): Placement {
  return placement.selected === index ? placement : { ...placement, selected: index };
}

export type PressOutcome = 'placed' | 'wrong' | 'ignored';

/**
 * A press on tick `tickIndex`: only an open, empty box takes a number, and
 * only when one is chosen; it takes it when the values are equal.
 */
export function pressTick(
  line: Pick<NumberLine, 'ticks' | 'targets'>,
  placement: Placement,
  tickIndex: number,
): { placement: Placement; outcome: PressOutcome } {
  const tick = line.ticks[tickIndex];
  const chosen = placement.selected === null ? undefined : line.targets[placement.selected];
  if (!tick || tick.printed || tickIndex in placement.placed || chosen === undefined) {
    return { placement, outcome: 'ignored' };
  }
  if (tick.value !== chosen) return { placement, outcome: 'wrong' };
  return { placement: { placed: { ...placement.placed, [tickIndex]: chosen }, selected: null }, outcome: 'placed' };
}

/** Every target value sits on a tick; no targets is complete at once. */
export function allPlaced(targets: readonly number[], placement: Placement): boolean {
  const done = placedValues(placement);
  return targets.every((value) => done.includes(value));
}

/** Whether two neighbouring tick contents, left to right, stand closer than `room` pixels. */
export function ticksCrowded(extents: readonly { left: number; right: number }[], room: number): boolean {
  return extents.some((box, i) => i > 0 && box.left - extents[i - 1].right < room);
}

/**
 * The narrowest strip on which a line whose every other content hangs lower
 * stays readable: contents two ticks apart (one row) keep `gap` px between
 * them, and each mark clears the contents beside it by half that. `widths`
 * are the contents' widths by tick, in px.
 */
export function droppedStripWidth(line: Pick<NumberLine, 'start' | 'end' | 'ticks'>, widths: readonly number[], gap: number): number {
  // A tick's centre moves by 0.96 of the strip's width across the range.
  const at = line.ticks.map((tick) => (0.96 * (tick.value - line.start)) / (line.end - line.start));
  const width = (i: number) => widths[i] ?? 0;
  let need = 0;
  for (let i = 0; i + 1 < at.length; i++) {
    need = Math.max(need, (Math.max(width(i), width(i + 1)) / 2 + gap / 2) / (at[i + 1] - at[i]));
    if (i + 2 < at.length) need = Math.max(need, ((width(i) + width(i + 2)) / 2 + gap) / (at[i + 2] - at[i]));
  }
  return Math.ceil(need);
}
