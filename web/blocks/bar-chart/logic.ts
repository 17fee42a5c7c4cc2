// "bar-chart": the scale, the bars and the judging of the typed answers.
import type { ContentBlock } from '../../data/document-types';
import { printable } from '../shared/fields';
import {
  fractionDigits, isFiniteNumber, optionalText, roundTo, readCommonFields, type FieldState, type Verdict,
} from '../shared/number-answers/logic';

export const DEFAULT_BAR_CHART_SUCCESS = '¡Excelente! Respondiste todas las preguntas.';
/** Height of the scale column and of the plot area, in px. */
export const PLOT_HEIGHT = 256;
/** A scale with more marks than this cannot be drawn legibly: the record counts as broken. */
export const MAX_SCALE_MARKS = 1000;

export interface ChartQuestion {
  question: string;
  /** Trimmed and lower-cased; empty when the record gives none. */
  expected: string;
}

export interface BarChart {
  title?: string;
  yLabel?: string;
  bars: { category: string; value: number }[];
  yMax: number;
  marks: number[];
  questions: ChartQuestion[];
  successMessage: string;
  successMessageAudioSrc?: string;
}

/** Top of the scale when the record gives none: the smallest multiple of 5 not below the largest value. */
export const defaultYMax = (values: readonly number[]): number => Math.ceil(Math.max(...values) / 5) * 5;

/** A fifth of the scale, halves rounded up, at least 1. */
export const defaultYStep = (yMax: number): number => Math.max(1, Math.floor(yMax / 5 + 0.5));

/**
 * 0, step, 2 × step, ... by repeated addition, while not above the top.
 * Each sum is rounded to the digits the record writes, so that a step of
 * 0.1 reaches 0.3 and not 0.30000000000000004.
 */
export function scaleMarks(yMax: number, yStep: number): number[] {
  const digits = Math.max(fractionDigits(yStep), fractionDigits(yMax));
  const marks: number[] = [];
  for (let mark = 0; mark <= yMax && marks.length <= MAX_SCALE_MARKS; mark = roundTo(mark + yStep, digits)) marks.push(mark);
  return marks;
}

/** Height of a bar in px; values outside the scale stay inside the plot area. */
export function barHeight(value: number, yMax: number): number {
  return Math.min(PLOT_HEIGHT, Math.max(0, (value / yMax) * PLOT_HEIGHT));
}

/** Distance of a mark's label from the scale's bottom edge, in percent. */
export function markBottom(index: number, count: number): number {
  return count < 2 ? 0 : (index / (count - 1)) * 100;
}

const normalised = (text: string): string => text.trim().toLowerCase();

function readQuestions(value: unknown): ChartQuestion[] {
  if (!Array.isArray(value)) return [];
  return value.map((entry) => {
    const record = (entry !== null && typeof entry === 'object' ? entry : {}) as Record<string, unknown>;
    return {
      question: typeof record.question === 'string' ? record.question : '',
      expected: normalised(typeof record.expectedAnswer === 'string' ? record.expectedAnswer : ''),
    };
  });
}

/** The record with its defaults, or null when it breaks the chart's limits. */
export function readBarChart(block: ContentBlock): BarChart | null {
  const { categories, values } = block;
  if (!Array.isArray(categories) || !Array.isArray(values)) return null;
  const numbers = values.filter(isFiniteNumber);
  if (block.yMax !== undefined && !isFiniteNumber(block.yMax)) return null;
  if (block.yStep !== undefined && !isFiniteNumber(block.yStep)) return null;
  if (block.yMax === undefined && numbers.length === 0) return null;
  const yMax = isFiniteNumber(block.yMax) ? block.yMax : defaultYMax(numbers);
  const yStep = isFiniteNumber(block.yStep) ? block.yStep : defaultYStep(yMax);
  if (!(yMax > 0) || !(yStep > 0)) return null;
  const marks = scaleMarks(yMax, yStep);
  if (marks.length > MAX_SCALE_MARKS) return null;
  const common = readCommonFields(block, DEFAULT_BAR_CHART_SUCCESS);
  return {
    title: optionalText(block.title),
    yLabel: optionalText(block.yLabel),
    // A category without a number of its own stands at 0.
    bars: categories.map((category, i) => ({
      category: printable(category),
      value: isFiniteNumber(values[i]) ? values[i] : 0,
    })),
    yMax,
    marks,
    questions: readQuestions(block.questions),
    successMessage: common.successMessage,
    successMessageAudioSrc: common.successMessageAudioSrc,
  };
}

export interface JudgedQuestion {
  field: FieldState;
  /** Which clip the change plays; none for a question without an expected answer. */
  clip: 'right' | 'wrong' | null;
}

/** A question's field after one change: letter case and surrounding spaces aside, the text must match. */
export function changeAnswer(question: ChartQuestion, text: string): JudgedQuestion {
  if (question.expected === '') return { field: { text, verdict: 'right' }, clip: null };
  const verdict: Verdict = normalised(text) === question.expected ? 'right' : 'wrong';
  return { field: { text, verdict }, clip: verdict };
}

/** Complete when there is a question and every one is right. */
export function chartComplete(questions: readonly ChartQuestion[], fields: readonly (FieldState | undefined)[]): boolean {
  return questions.length > 0 && questions.every((_, i) => fields[i]?.verdict === 'right');
}
