import type { ContentBlock } from '../../data/document-types';

/** The record with its defaults; its `label` is read by the page, not here. */
export function readSubActivity(block: ContentBlock): { children: ContentBlock[]; label?: string } {
  return {
    children: Array.isArray(block.children) ? (block.children as ContentBlock[]) : [],
    label: typeof block.label === 'string' ? block.label : undefined,
  };
}
