import type { ContentBlock } from '../../data/document-types';
import { BlockRenderer } from '../block-renderer';
import { readSubActivity } from './logic';

/** "sub-activity": its own blocks, without a frame and without the page's instruction timings. */
export function SubActivityBlock({ block }: { block: ContentBlock }) {
  return <BlockRenderer blocks={readSubActivity(block).children} />;
}
