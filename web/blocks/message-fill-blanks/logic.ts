// Message cards with one-letter gaps: where each gap sits in the template,
// which character it expects, and what a card's check finds.
import type { ContentBlock } from '../../data/document-types';
import { maybeText, nonEmptyText } from '../shared/fields';

export const DEFAULT_SUCCESS_MESSAGE = '¡Correcto! Completaste todos los mensajes.';
export const WRONG_MARKS_MS = 600;
export const EMPTY_NOTICE_MS = 2000;
export const EMPTY_NOTICE = 'Completa todas las casillas.';
export const SUCCESS_NOTICE = '¡Correcto!';
export const DEFAULT_ERROR_NOTICE = 'Revisa las letras en rojo.';

/**
 * The notice of a failed check: what happens to the wrong letters, which the
 * card wipes a moment later, then the hint. A child who cannot hear the clip
 * still reads why the letters went.
 */
export function wrongCheckNotice(wrongCount: number, hint: string | undefined): string {
  const what =
    wrongCount === 1
      ? 'Una letra no es correcta: se borra para que escribas otra.'
      : `${wrongCount} letras no son correctas: se borran para que escribas otras.`;
  return `${what} ${hint ?? DEFAULT_ERROR_NOTICE}`;
}

export type LinePiece = { kind: 'text'; text: string } | { kind: 'blank'; number: number };

const isSpace = (piece: LinePiece) => piece.kind === 'text' && /^\s+$/.test(piece.text);

/**
 * A line's pieces in runs: each word (its letters and fields) and each space
 * apart, each run with the index of its first piece in the line.
 */
export function wordRuns(line: readonly LinePiece[]): { pieces: LinePiece[]; at: number; space: boolean }[] {
  const runs: { pieces: LinePiece[]; at: number; space: boolean }[] = [];
  line.forEach((piece, at) => {
    const space = isSpace(piece);
    const last = runs[runs.length - 1];
    if (last && !space && !last.space) last.pieces.push(piece);
    else runs.push({ pieces: [piece], at, space });
  });
  return runs;
}

export interface BlanksCard {
  template: string;
  answer: string;
  audioSrc?: string;
  /** Template lines, each split into characters and numbered blanks. */
  lines: LinePiece[][];
  /** Expected character of each blank, in blank order. */
  expected: string[];
}

export interface MessageFillBlanks {
  cards: BlanksCard[];
  hint?: string;
  hintAudioSrc?: string;
  successMessage: string;
  successMessageAudioSrc?: string;
}

export type NoticeKind = 'empty' | 'success' | 'error';
export interface Notice {
  text: string;
  kind: NoticeKind;
}

/** Splits a template into lines of text and blanks; blanks numbered across the card. */
export function parseCard(template: string, answer: string): Pick<BlanksCard, 'lines' | 'expected'> {
  const answerLines = answer.split('\n');
  const expected: string[] = [];
  const lines = template.split('\n').map((line, row) => {
    const answerLine = Array.from(answerLines[row] ?? '');
    return Array.from(line).map((ch, col): LinePiece => {
      if (ch !== '_') return { kind: 'text', text: ch };
      expected.push(answerLine[col] ?? '');
      return { kind: 'blank', number: expected.length - 1 };
    });
  });
  return { lines, expected };
}

export function readMessageFillBlanks(block: ContentBlock): MessageFillBlanks {
  const raw = Array.isArray(block.cards) ? (block.cards as unknown[]) : [];
  const cards = raw
    .filter((card): card is Record<string, unknown> => typeof card === 'object' && card !== null)
    .map((card) => {
      const template = maybeText(card.template) ?? '';
      const answer = maybeText(card.answer) ?? '';
      return { template, answer, audioSrc: nonEmptyText(card.audioSrc), ...parseCard(template, answer) };
    });
  return {
    cards,
    hint: nonEmptyText(block.hint),
    hintAudioSrc: nonEmptyText(block.hintAudioSrc),
    successMessage: nonEmptyText(block.successMessage) ?? DEFAULT_SUCCESS_MESSAGE,
    successMessageAudioSrc: nonEmptyText(block.successMessageAudioSrc),
  };
}

/** The alignment of line `row` of `count`: first centred, last right, others left; a single line is right. */
export function lineAlign(row: number, count: number): 'center' | 'right' | 'left' {
  if (row === count - 1) return 'right';
  if (row === 0) return 'center';
  return 'left';
}

/** A field change keeps only its last character. */
export function lastCharacter(value: string): string {
  const chars = Array.from(value);
  return chars.length > 0 ? chars[chars.length - 1] : '';
}

export type CardCheck = { kind: 'empty'; firstEmpty: number } | { kind: 'right' } | { kind: 'wrong'; wrong: number[] };

/** Exact comparison: case and accents count, nothing trimmed. */
export function checkCard(card: BlanksCard, values: readonly string[]): CardCheck {
  const firstEmpty = card.expected.findIndex((_, k) => (values[k] ?? '') === '');
  if (firstEmpty >= 0) return { kind: 'empty', firstEmpty };
  const wrong = card.expected.flatMap((want, k) => (values[k] === want ? [] : [k]));
  return wrong.length === 0 ? { kind: 'right' } : { kind: 'wrong', wrong };
}

/** The sound of a failed check: try-again then the hint clip, else one clip. */
export function wrongCheckClips(record: Pick<MessageFillBlanks, 'hint' | 'hintAudioSrc'>, tryAgain: string, checkRed: string): string[] {
  if (record.hintAudioSrc) return [tryAgain, record.hintAudioSrc];
  return [record.hint ? tryAgain : checkRed];
}

export const freshValues = (cards: readonly BlanksCard[]): string[][] => cards.map((card) => card.expected.map(() => ''));
