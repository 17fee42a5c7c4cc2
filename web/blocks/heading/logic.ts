import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { wordTimings } from '../shared/fields';
import { headingTag, type HeadingTag } from '../shared/heading-level';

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
 * stays h6), and never deeper than `deepest`, one under the heading before
 * it, so authored levels that skip still read as an unbroken outline.
 * Levels 1-3 are sized; 4-6 have no size; anything else is an unsized
 * level 2 (h3).
 */
export function headingLook(level: unknown, deepest = 6): { tag: HeadingTag; size: string } {
  return { tag: headingTag(headingOutlineLevel(level, deepest)), size: SIZES[validLevel(level)] ?? '' };
}

/** The level a "heading" record takes where blocks' titles take `deepest`. */
export function headingOutlineLevel(level: unknown, deepest: number): number {
  const n = validLevel(level);
  return Math.min(n === 0 ? 3 : n + 1, deepest, 6);
}

function validLevel(level: unknown): number {
  return typeof level === 'number' && Number.isInteger(level) && level >= 1 && level <= 6 ? level : 0;
}
