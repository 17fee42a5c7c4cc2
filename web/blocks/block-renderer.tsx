import type { ContentBlock, WordTimestamp } from '../data/document-types';
import { BlockBoundary } from './block-boundary';
import { blockKeys } from './shared/block-keys';
import { blockRegistry } from './registry';
import type { BlockComponent, RegistryEntry } from './shared/block-types';
import { ChildBlocksContext } from './shared/child-blocks';

// Types whose components are given something other than just `block`.
const TAKES_INSTRUCTION_TIMESTAMPS = 'alphabet-fill-grid';
const TAKES_NOTHING = 'evaluation-header';

/** The component that draws a block, or null when its type draws nothing. */
export function blockComponentFor(
  block: ContentBlock | null | undefined,
  table: Readonly<Record<string, RegistryEntry>> = blockRegistry(),
): BlockComponent | null {
  const type = block?.type;
  // Own keys only: a type such as "constructor" must not reach Object's.
  if (typeof type !== 'string' || !Object.hasOwn(table, type)) return null;
  const entry = table[type];
  if (entry === null || typeof entry === 'function') return entry;
  const variant = block?.variant;
  if (typeof variant === 'string' && Object.hasOwn(entry.variants, variant)) return entry.variants[variant];
  return entry.fallback;
}

export interface BlockRendererProps {
  blocks: ContentBlock[] | null | undefined;
  /** The page's instruction timings; containers do not pass them on. */
  instructionTimestamps?: WordTimestamp[];
}

/** A page body: each block through its type's component, 1 rem apart. */
export function BlockRenderer({ blocks, instructionTimestamps }: BlockRendererProps) {
  const list = Array.isArray(blocks) ? blocks : [];
  const keys = blockKeys(list);
  return (
    <ChildBlocksContext.Provider value={BlockRenderer}>
      <div className="theme-island block-list flex flex-col gap-4">
        {list.map((block, i) => {
          const Block = blockComponentFor(block);
          // An unknown type leaves no element behind, so it takes no room.
          if (!Block) return null;
          const props =
            block.type === TAKES_NOTHING
              ? {}
              : block.type === TAKES_INSTRUCTION_TIMESTAMPS
                ? { block, instructionTimestamps }
                : { block };
          return (
            <BlockBoundary key={keys[i]} type={block.type}>
              <Block {...(props as { block: ContentBlock })} />
            </BlockBoundary>
          );
        })}
      </div>
    </ChildBlocksContext.Provider>
  );
}
