// Free writing: the lines a record asks for, how an answer is keyed and
// judged, and when the block is complete.
import type { ContentBlock } from '../../data/document-types';
import { boundedInt, nonEmptyText } from '../shared/fields';
import { foldAnswer } from '../shared/feedback';

/** More lines than a page holds read as a missing count. */
const MAX_LINES = 40;

export const DEFAULT_SUCCESS_MESSAGE = '¡Completaste todas las respuestas!';
export const DEFAULT_PLACEHOLDER = 'Escribe aquí…';
export const PARAGRAPH_PLACEHOLDER = 'Escribe tu párrafo aquí…';

export type Verdict = 'right' | 'wrong' | null;

export interface FreeWriting {
  paragraph: boolean;
  lines: number;
  rows: number;
  labels: (string | undefined)[];
  placeholder: string;
  fullWidth: boolean;
  hideCompletion: boolean;
  expected: (string | string[])[];
  graded: boolean;
  setMode: boolean;
  supportHint?: string;
  supportHintAudioSrc?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

/** A label line without its trailing underscores and white space. */
export function lineLabel(piece: string | undefined): string | undefined {
  if (piece === undefined) return undefined;
  const label = piece.replace(/[_\s]+$/, '').trim();
  return label === '' ? undefined : label;
}

export function readFreeWriting(block: ContentBlock): FreeWriting {
  const paragraph = block.paragraph === true;
  const lineCount = boundedInt(block.lineCount, { min: 1, max: MAX_LINES }) ?? 1;
  const lines = paragraph ? 1 : lineCount;
  const rawPlaceholder = typeof block.placeholder === 'string' ? block.placeholder : undefined;
  const labelled = rawPlaceholder !== undefined && rawPlaceholder.includes('\n');
  const pieces = labelled ? rawPlaceholder.split('\n') : [];
  const expected = Array.isArray(block.expectedAnswers)
    ? (block.expectedAnswers as unknown[]).map((e) => (Array.isArray(e) ? e.filter((t): t is string => typeof t === 'string') : typeof e === 'string' ? e : []))
    : [];
  const graded = expected.length > 0;
  return {
    paragraph,
    lines,
    rows: Math.max(lineCount, 3),
    labels: Array.from({ length: lines }, (_, i) => (labelled ? lineLabel(pieces[i]) : undefined)),
    placeholder: labelled ? '' : (rawPlaceholder ?? (paragraph ? PARAGRAPH_PLACEHOLDER : DEFAULT_PLACEHOLDER)),
    fullWidth: block.fullWidth === true,
    hideCompletion: block.hideCompletion === true,
    expected,
    graded,
    setMode: graded && block.matchMode === 'set',
    supportHint: nonEmptyText(block.supportHint),
    supportHintAudioSrc: nonEmptyText(block.supportHintAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

const alternatives = (entry: string | string[] | undefined): string[] => (entry === undefined ? [] : Array.isArray(entry) ? entry : [entry]);

/**
 * The verdict for line `line` as it is left, or null when it is not judged
 * (a blank text, or no entry for the line by position).
 */
export function judgeLine(record: FreeWriting, texts: readonly string[], verdicts: readonly Verdict[], line: number): Verdict {
  const text = texts[line] ?? '';
  if (text.trim() === '') return null;
  const key = foldAnswer(text);
  if (record.setMode) {
    const inPool = record.expected.flatMap(alternatives).some((answer) => foldAnswer(answer) === key);
    const taken = verdicts.some((v, i) => i !== line && v === 'right' && foldAnswer(texts[i] ?? '') === key);
    return inPool && !taken ? 'right' : 'wrong';
  }
  const entry = alternatives(record.expected[line]).filter((answer) => answer !== '');
  if (entry.length === 0) return null;
  return entry.some((answer) => foldAnswer(answer) === key) ? 'right' : 'wrong';
}

export function isComplete(record: FreeWriting, texts: readonly string[], verdicts: readonly Verdict[]): boolean {
  if (record.graded) return verdicts.filter((v) => v === 'right').length === record.lines;
  return texts.filter((t) => t.trim() !== '').length === record.lines;
}
