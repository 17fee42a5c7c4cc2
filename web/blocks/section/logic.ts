import type { ContentBlock } from '../../data/document-types';

export function readSectionBlock(block: ContentBlock): { label: string; star: boolean; children: ContentBlock[] } {
  return {
    label: typeof block.label === 'string' ? block.label : '',
    star: block.icon === 'star',
    children: Array.isArray(block.children) ? (block.children as ContentBlock[]) : [],
  };
}
