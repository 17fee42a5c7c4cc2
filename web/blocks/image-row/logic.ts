import type { ContentBlock } from '../../data/document-types';

export interface RowImage {
  src: string;
  alt?: string;
}

/** The block's pictures in order; entries that are not records are dropped. */
export function readImageRow(block: ContentBlock): RowImage[] {
  if (!Array.isArray(block.images)) return [];
  return block.images
    .filter((v): v is Record<string, unknown> => v !== null && typeof v === 'object' && !Array.isArray(v))
    .map((v) => ({
      src: typeof v.src === 'string' ? v.src : '',
      alt: typeof v.alt === 'string' ? v.alt : undefined,
    }));
}

/** Three columns at most; fewer pictures share the row in equal columns. */
export function imageRowColumns(count: number): 1 | 2 | 3 {
  if (count >= 3) return 3;
  return count === 2 ? 2 : 1;
}
