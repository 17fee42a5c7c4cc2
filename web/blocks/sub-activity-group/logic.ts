import type { ContentBlock } from '../../data/document-types';
import { textOrNumber } from '../shared/fields';

export interface BlockGroup {
  label: string;
  children: ContentBlock[];
}

export function readSubActivityGroup(block: ContentBlock): BlockGroup[] {
  if (!Array.isArray(block.children)) return [];
  return block.children.map((group) => {
    const g = (group ?? {}) as Record<string, unknown>;
    return {
      label: textOrNumber(g.label),
      children: Array.isArray(g.children) ? (g.children as ContentBlock[]) : [],
    };
  });
}

/** Two or three groups sit side by side from 640 px; any other count stacks. */
export function groupColumns(count: number): string {
  if (count === 3) return 'grid-cols-1 sm:grid-cols-3';
  if (count === 2) return 'grid-cols-1 sm:grid-cols-2';
  return 'grid-cols-1';
}
