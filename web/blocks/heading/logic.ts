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
 * Element and size for a level. The page's title is the screen's one
 * level-one heading, so a block's heading sits one level under it (level 6
 * stays h6). Levels 1-3 are sized; 4-6 have no size; anything else is an
 * unsized level 2 (h3).
 */
export function headingLook(level: unknown): { tag: 'h2' | 'h3' | 'h4' | 'h5' | 'h6'; size: string } {
  const n = typeof level === 'number' && Number.isInteger(level) && level >= 1 && level <= 6 ? level : 0;
  if (n === 0) return { tag: 'h3', size: '' };
  return { tag: `h${Math.min(n + 1, 6)}` as 'h2', size: SIZES[n] ?? '' };
}
