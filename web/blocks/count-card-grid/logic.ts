// Cards with a numeral and that many little pictures to count.
import type { ContentBlock } from '../../data/document-types';
import { boundedInt } from '../shared/fields';

// A card holds pictures a child counts one by one; numerals past this are not shown as pictures.
const MAX_PICTURES = 60;
const MAX_NUMERAL = 1_000_000;
const MAX_COLUMNS = 8;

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
  const number = card.number === null ? null : boundedInt(card.number, { min: 0, max: MAX_NUMERAL });
  const count = boundedInt(card.count, { min: 0, max: MAX_PICTURES }) ?? boundedInt(number, { min: 0, max: MAX_PICTURES }) ?? 0;
  return { number, count, icon: readIcon(card.icon) };
}

export function readCountCards(block: ContentBlock): { cards: CountCard[]; cols: number } {
  const cards = Array.isArray(block.cards) ? block.cards.map(readCountCard) : [];
  return { cards, cols: boundedInt(block.cols, { min: 1, max: MAX_COLUMNS }) ?? Math.max(1, Math.min(cards.length, 3)) };
}

/** Pictures stand in 3 columns from seven on, else in 2. */
export const pictureColumns = (count: number): number => (count >= 7 ? 3 : 2);
