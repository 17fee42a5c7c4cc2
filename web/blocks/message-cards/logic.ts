// A message card's four texts and how its words are numbered for the
// read-along of the card's clip: date, recipient, body, signature in turn.
import type { WordTimestamp } from '../../data/document-types';
import { splitWords, wordOffsets } from '../document-cards/logic';
import { textOrEmpty as text, wordTimings } from '../shared/fields';

export interface MessageCardData {
  date: string;
  recipient: string;
  body: string;
  signature: string;
  audioSrc?: string;
  audioTimestamps: WordTimestamp[];
}

export interface CardLine {
  words: string[];
  /** Number of the line's first word within the card. */
  offset: number;
}

/** The cards of a record; anything that is not a card record is skipped. */
export function readCards(raw: unknown): MessageCardData[] {
  if (!Array.isArray(raw)) return [];
  return raw
    .filter((card): card is Record<string, unknown> => typeof card === 'object' && card !== null)
    .map((card) => ({
      date: text(card.date),
      recipient: text(card.recipient),
      body: text(card.body),
      signature: text(card.signature),
      audioSrc: typeof card.audioSrc === 'string' && card.audioSrc !== '' ? card.audioSrc : undefined,
      audioTimestamps: wordTimings(card.audioTimestamps),
    }));
}

/** The four lines' words, numbered across the card; whitespace never makes a word. */
export function cardLines(card: MessageCardData): CardLine[] {
  const words = [card.date, card.recipient, card.body, card.signature].map(splitWords);
  const offsets = wordOffsets(0, words.map((w) => w.length));
  return words.map((w, i) => ({ words: w, offset: offsets[i] }));
}

/** The first two cards share a row; the rest stack under them. */
export function splitRows<T>(cards: readonly T[]): { first: T[]; rest: T[] } {
  return { first: cards.slice(0, 2), rest: cards.slice(2) };
}
