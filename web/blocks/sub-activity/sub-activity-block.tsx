import type { ContentBlock } from '../../data/document-types';
import { ChildBlocks } from '../shared/child-blocks';
import { readSubActivity } from './logic';

/** "sub-activity": its own blocks, without a frame and without the page's instruction timings. */
export function SubActivityBlock({ block }: { block: ContentBlock }) {
  return <ChildBlocks blocks={readSubActivity(block).children} />;
}
