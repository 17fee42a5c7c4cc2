// Cards with a numeral and that many little pictures to count.
import type { ContentBlock } from '../../data/document-types';
import { wholeNumberAtLeast } from '../shared/judged-answer/logic';

export type CountIcon = 'chick' | 'star' | 'circle';

export interface CountCard {
  /** Null makes an empty card; undefined shows pictures without a numeral. */
  number?: number | null;
  count: number;
  icon: CountIcon;
}

const readIcon = (value: unknown): CountIcon => (value === 'star' || value === 'circle' ? value : 'chick');

export function readCountCard(value: unknown): CountCard {
  const card = typeof value === 'object' && value !== null ? (value as Record<string, unknown>) : {};
  const number = card.number === null ? null : (wholeNumberAtLeast(card.number, 0) ?? undefined);
  return { number, count: wholeNumberAtLeast(card.count, 0) ?? number ?? 0, icon: readIcon(card.icon) };
}

export function readCountCards(block: ContentBlock): { cards: CountCard[]; cols: number } {
  const cards = Array.isArray(block.cards) ? block.cards.map(readCountCard) : [];
  return { cards, cols: wholeNumberAtLeast(block.cols, 1) ?? Math.max(1, Math.min(cards.length, 3)) };
}

/** Pictures stand in 3 columns from seven on, else in 2. */
export const pictureColumns = (count: number): number => (count >= 7 ? 3 : 2);
