import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { wordTimings } from '../shared/fields';

export interface HeadingRecord {
  content: string;
  level: unknown;
  audioSrc?: string;
  audioTimestamps: WordTimestamp[];
}

export function readHeadingBlock(block: ContentBlock): HeadingRecord {
  return {
    content: typeof block.content === 'string' ? block.content : '',
    level: block.level,
    audioSrc: typeof block.audioSrc === 'string' && block.audioSrc !== '' ? block.audioSrc : undefined,
    audioTimestamps: wordTimings(block.audioTimestamps),
  };
}

const SIZES: Record<number, string> = {
  1: 'text-2xl font-bold',
  2: 'text-xl font-bold',
  3: 'text-lg font-semibold',
};

/**
 * Element and size for a level. Levels 1-3 are sized; 4-6 keep their own
 * element without a size; anything else is an unsized h2.
 */
export function headingLook(level: unknown): { tag: 'h1' | 'h2' | 'h3' | 'h4' | 'h5' | 'h6'; size: string } {
  const n = typeof level === 'number' && Number.isInteger(level) && level >= 1 && level <= 6 ? level : 0;
  if (n === 0) return { tag: 'h2', size: '' };
  return { tag: `h${n}` as 'h1', size: SIZES[n] ?? '' };
}
