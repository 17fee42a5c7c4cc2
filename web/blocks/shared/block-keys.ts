import type { ContentBlock } from '../../data/document-types';

// These keep their state by identity rather than by position.
const KEYED_BY_TYPE = new Set([
  'alphabet-grid', 'alphabet-fill-grid', 'alphabet-cursive-grid', 'image-row', 'sign-writing', 'document-selection',
]);

/**
 * React keys for a list of blocks: position, or type id or prompt for the
 * types above. A repeated identity gets its occurrence number, so two such
 * blocks in one list never share a key and swap state.
 */
export function blockKeys(blocks: readonly ContentBlock[]): string[] {
  return distinctKeys(
    blocks.map((block, i) => {
      const type = block?.type;
      if (type === 'drag-drop' && typeof block.prompt === 'string') return `prompt:${block.prompt}`;
      if (typeof type === 'string' && KEYED_BY_TYPE.has(type)) return `type:${type}`;
      return `at:${i}`;
    }),
  );
}

/** Keys from identities that content may repeat: the repeats get a count. */
export function distinctKeys(identities: readonly string[]): string[] {
  const seen = new Map<string, number>();
  return identities.map((base) => {
    const count = seen.get(base) ?? 0;
    seen.set(base, count + 1);
    return count === 0 ? base : `${base}#${count + 1}`;
  });
}
