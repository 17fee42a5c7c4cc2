import { createContext, useContext, type ComponentType } from 'react';
import type { ContentBlock } from '../../data/document-types';

export type ChildBlocksRenderer = ComponentType<{ blocks: ContentBlock[] | null | undefined }>;

// Container blocks draw their own blocks with the dispatcher that drew them,
// handed down here, so no block imports the dispatcher (which imports them all).
export const ChildBlocksContext = createContext<ChildBlocksRenderer>(() => null);

/** A container's own blocks; without their own instruction timings. */
export function ChildBlocks({ blocks }: { blocks: ContentBlock[] | null | undefined }) {
  const Render = useContext(ChildBlocksContext);
  return <Render blocks={blocks} />;
}
