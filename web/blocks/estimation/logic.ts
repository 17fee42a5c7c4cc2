import type { ContentBlock } from '../../data/document-types';
import { isBlank, numberOr, optionalText, readFrameFields, readTypedNumber, typedEquals } from '../shared/math-frame/logic';

export const DEFAULT_ESTIMATION_SUCCESS = '¡Excelente! Estimaste y verificaste correctamente.';

export interface EstimationRecord {
  caption?: string;
  imageSrc?: string;
  imageAlt?: string;
  /** NaN when the record has none: then no count is ever right. */
  realCount: number;
  countTolerance: number;
  rangeStart: number;
  rangeEnd: number;
  rangeStep: number;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export function readEstimation(block: ContentBlock): EstimationRecord {
  const frame = readFrameFields(block);
  return {
    caption: optionalText(block.caption),
    imageSrc: optionalText(block.imageSrc),
    imageAlt: optionalText(block.imageAlt),
    realCount: numberOr(block.realCount, Number.NaN),
    countTolerance: numberOr(block.countTolerance, 0),
    rangeStart: numberOr(block.rangeStart, 0),
    rangeEnd: numberOr(block.rangeEnd, 100),
    rangeStep: numberOr(block.rangeStep, 10),
    successMessage: frame.successMessage ?? DEFAULT_ESTIMATION_SUCCESS,
    successMessageAudioSrc: frame.successMessageAudioSrc,
  };
}

export interface ExpectedRange {
  lower: number;
  upper: number;
  nearer: number;
}

type Scale = Pick<EstimationRecord, 'realCount' | 'rangeStart' | 'rangeEnd' | 'rangeStep'>;

/**
 * The marks that enclose the real count. Marks are start + k × step while
 * at most the end; they are found by arithmetic (a long scale is never
 * listed) and checked against that definition. A step of 0 or less builds
 * no scale beyond its first mark.
 */
export function expectedRange({ realCount, rangeStart, rangeEnd, rangeStep }: Scale): ExpectedRange {
  const mark = (k: number) => rangeStart + k * rangeStep;
  // A division can miss by one index through rounding; two nudges at most,
  // so a scale too fine for floating point cannot loop.
  const nudge = (k: number, down: (k: number) => boolean, up: (k: number) => boolean) => {
    for (let i = 0; i < 2 && down(k); i++) k--;
    for (let i = 0; i < 2 && up(k); i++) k++;
    return k;
  };
  let lastIndex = -1;
  if (rangeEnd >= rangeStart) {
    lastIndex = rangeStep > 0
      ? nudge(Math.floor((rangeEnd - rangeStart) / rangeStep), (k) => k >= 0 && mark(k) > rangeEnd, (k) => mark(k + 1) <= rangeEnd)
      : 0;
  }

  let lower = rangeStart;
  let upper = rangeEnd;
  if (lastIndex >= 0 && Number.isFinite(realCount)) {
    // Greatest index whose mark is not above the count, within the scale; -1 for none.
    const estimate = rangeStep > 0 ? Math.floor((realCount - rangeStart) / rangeStep) : 0;
    const k = nudge(
      Math.max(-1, Math.min(lastIndex, estimate)),
      (k) => k >= 0 && mark(k) > realCount,
      (k) => k + 1 <= lastIndex && mark(k + 1) <= realCount,
    );
    if (k >= 0) lower = mark(k);
    // Smallest mark not below the count: that one when it hits the count, else the next.
    const up = k >= 0 && mark(k) === realCount ? k : k + 1;
    if (up <= lastIndex) upper = mark(up);
  }
  const nearer = Math.abs(realCount - lower) <= Math.abs(upper - realCount) ? lower : upper;
  return { lower, upper, nearer };
}

/** The five texts as typed. */
export interface EstimationAnswers {
  estimate: string;
  count: string;
  lower: string;
  upper: string;
  nearer: string;
}

export const EMPTY_ANSWERS: EstimationAnswers = { estimate: '', count: '', lower: '', upper: '', nearer: '' };

/** "Verificar" needs the four judged fields; the estimate may stay empty. */
export const canCheck = (a: EstimationAnswers): boolean =>
  !isBlank(a.count) && !isBlank(a.lower) && !isBlank(a.upper) && !isBlank(a.nearer);

export function judgeEstimation(record: EstimationRecord, a: EstimationAnswers): boolean {
  const count = readTypedNumber(a.count);
  const countRight = count !== null && Math.abs(count - record.realCount) <= record.countTolerance;
  const { lower, upper, nearer } = expectedRange(record);
  const rangeRight =
    (typedEquals(a.lower, lower) && typedEquals(a.upper, upper)) ||
    (typedEquals(a.lower, upper) && typedEquals(a.upper, lower));
  return countRight && rangeRight && typedEquals(a.nearer, nearer);
}
