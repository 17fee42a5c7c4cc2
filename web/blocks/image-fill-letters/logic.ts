// Judging rules of the "image-fill-letters" block: words beside pictures,
// each "_" of a word one letter judged as soon as it is typed.
import type { ContentBlock } from '../../data/document-types';
import { clearIfStillWrong, typeIntoGap, type GapState, type Judgement } from '../fill-missing-letters/logic';
import { nonEmptyText } from '../shared/fields';

export type { GapState, Judgement };

export type FillSegment = { kind: 'text'; text: string } | { kind: 'gap'; number: number };

export interface PictureWord {
  template: string;
  answers: string[];
  imageSrc: string;
  imageAlt?: string;
  audioSrc?: string;
  segments: FillSegment[];
  /** Gaps that have both a "_" and an answer, so an input to type into. */
  fillable: number;
}

export interface ImageFillLetters {
  items: PictureWord[];
  successMessage: string;
}

export const DEFAULT_SUCCESS_MESSAGE = '¡Completaste todas las palabras!';
/** How long a wrong letter stays before it is wiped. */
export const WRONG_LETTER_MS = 500;
/** After "Reiniciar", when the first gap takes the focus. */
export const RESET_FOCUS_MS = 100;

/** Text runs and gaps in order, whole characters at a time; each "_" a gap numbered from 0. */
export function parseGapTemplate(template: string): FillSegment[] {
  const segments: FillSegment[] = [];
  let run = '';
  let gaps = 0;
  for (const char of template) {
    if (char === '_') {
      if (run !== '') segments.push({ kind: 'text', text: run });
      run = '';
      segments.push({ kind: 'gap', number: gaps++ });
    } else {
      run += char;
    }
  }
  if (run !== '') segments.push({ kind: 'text', text: run });
  return segments;
}

export function readImageFillLetters(block: ContentBlock): ImageFillLetters {
  const raw = Array.isArray(block.items) ? block.items : [];
  const items = raw.map((entry): PictureWord => {
    const item = (entry && typeof entry === 'object' ? entry : {}) as Record<string, unknown>;
    const template = typeof item.template === 'string' ? item.template : '';
    const answers = Array.isArray(item.answers) ? item.answers.map((a) => (typeof a === 'string' ? a : '')) : [];
    const segments = parseGapTemplate(template);
    const marks = segments.filter((s) => s.kind === 'gap').length;
    return {
      template,
      answers,
      imageSrc: typeof item.imageSrc === 'string' ? item.imageSrc : '',
      imageAlt: nonEmptyText(item.imageAlt),
      audioSrc: nonEmptyText(item.audioSrc),
      segments,
      fillable: Math.min(marks, answers.length),
    };
  });
  return { items, successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE };
}

/** The picture button's accessible name. */
export function pictureLabel(item: Pick<PictureWord, 'imageAlt' | 'audioSrc'>): string {
  if (!item.audioSrc) return item.imageAlt ?? '';
  return `Escuchar ${item.imageAlt ?? 'palabra'}`;
}

/** One gap state per answer, item by item, all empty and idle. */
export function freshWordGaps(items: readonly PictureWord[]): GapState[][] {
  return items.map((item) => item.answers.map(() => ({ value: '', status: 'idle' as const })));
}

const isRight = (g: GapState) => g.status === 'correct';

export function foundCount(gaps: readonly (readonly GapState[])[]): number {
  return gaps.reduce((sum, word) => sum + word.filter(isRight).length, 0);
}

export function totalCount(gaps: readonly (readonly GapState[])[]): number {
  return gaps.reduce((sum, word) => sum + word.length, 0);
}

export function wordComplete(word: readonly GapState[]): boolean {
  return word.every(isRight);
}

export function blockComplete(gaps: readonly (readonly GapState[])[]): boolean {
  return gaps.every(wordComplete);
}

export interface GapPosition {
  item: number;
  gap: number;
}

/**
 * Where the focus goes after a right letter: the next open gap of the same
 * word, else the first open gap of a later word; never back to earlier ones.
 */
export function nextOpenGap(
  items: readonly PictureWord[],
  gaps: readonly (readonly GapState[])[],
  from: GapPosition,
): GapPosition | null {
  for (let item = from.item; item < items.length; item++) {
    const start = item === from.item ? from.gap + 1 : 0;
    for (let gap = start; gap < items[item].fillable; gap++) {
      if (!isRight(gaps[item][gap])) return { item, gap };
    }
  }
  return null;
}

/**
 * Gap `at` now holds `typed`: its last character is judged against the
 * word's answer, letter case ignored and accents significant.
 */
export function typeLetter(
  items: readonly PictureWord[],
  gaps: readonly (readonly GapState[])[],
  at: GapPosition,
  typed: string,
): { gaps: GapState[][]; judgement: Judgement } {
  const next = gaps.map((word) => word.slice());
  const item = items[at.item];
  if (!item || at.gap >= item.fillable) return { gaps: next, judgement: 'ignored' };
  const judged = typeIntoGap(next[at.item], item.answers, at.gap, typed);
  next[at.item] = judged.gaps;
  return { gaps: next, judgement: judged.judgement };
}

/** When the wrong-letter delay ends: wipe the gap only if it is still wrong. */
export function wipeIfStillWrong(gaps: readonly (readonly GapState[])[], at: GapPosition): readonly (readonly GapState[])[] {
  const word = gaps[at.item];
  if (!word) return gaps;
  const wiped = clearIfStillWrong(word, at.gap);
  if (wiped === word) return gaps;
  const next = gaps.slice();
  next[at.item] = wiped;
  return next;
}
