import type { ContentBlock } from '../../data/document-types';
import { printable } from '../shared/fields';

export type TileVariant = 'vowel' | 'consonant' | 'default';

export const LETTER_TILE_STYLES: Readonly<Record<TileVariant, string>> = {
  vowel: 'bg-blk-right-soft border-blk-right/30 text-blk-right-strong',
  consonant: 'bg-blue-50 border-blue-400 text-blue-800',
  default: 'bg-gray-100 border-gray-400 text-gray-700',
};

export function readLetterTiles(block: ContentBlock): { letters: string[]; variant: TileVariant } {
  const letters = Array.isArray(block.letters) ? block.letters.map(printable) : [];
  const variant = block.variant === 'vowel' || block.variant === 'consonant' ? block.variant : 'default';
  return { letters, variant };
}
