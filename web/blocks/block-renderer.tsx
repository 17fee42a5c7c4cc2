import { Suspense, useEffect, useState } from 'react';
import type { ContentBlock, WordTimestamp } from '../data/document-types';
import { markShown } from '../shared/widgets/first-shown';
import { LoadingStatus } from '../shared/widgets/loading-status';
import { BlockBoundary } from './block-boundary';
import { isLazyBlock, type LazyBlock } from './lazy-block';
import { blockKeys } from './shared/block-keys';
import { blockRegistry } from './registry';
import type { BlockComponent, RegistryEntry } from './shared/block-types';
import { ChildBlocksContext } from './shared/child-blocks';
import { HeadingLevel, useHeadingLevel } from './shared/heading-level';
import { headingOutlineLevel } from './heading/logic';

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

const PRELOAD_DEPTH = 12;
// A page's list is walked once, however often it renders.
const preloaded = new WeakMap<object, { types: LazyBlock[]; all: Promise<void> }>();

/** The lazily loaded types in `blocks`, those inside containers included. */
function lazyTypesOf(blocks: object): LazyBlock[] {
  const types = new Set<LazyBlock>();
  const visit = (value: unknown, depth: number) => {
    if (!value || typeof value !== 'object' || depth > PRELOAD_DEPTH) return;
    if (Array.isArray(value)) {
      for (const item of value) visit(item, depth + 1);
      return;
    }
    const Block = blockComponentFor(value as ContentBlock);
    if (isLazyBlock(Block)) types.add(Block);
    for (const field of Object.values(value)) if (field && typeof field === 'object') visit(field, depth + 1);
  };
  visit(blocks, 0);
  return [...types];
}

function preloadEntry(blocks: object) {
  let entry = preloaded.get(blocks);
  if (!entry) {
    const types = lazyTypesOf(blocks);
    // A type that fails shows through its block's error boundary; the wait ends all the same.
    const all = Promise.all(types.map((type) => type.preload().catch(() => {}))).then(() => undefined);
    entry = { types, all };
    preloaded.set(blocks, entry);
  }
  return entry;
}

/**
 * Starts loading the scripts of every block type in `blocks` (any value
 * holding block records, such as an activity's pages), so a page's types load
 * side by side rather than one container level after another. Resolves when
 * all have loaded or failed; never rejects.
 */
export function preloadBlocks(blocks: unknown): Promise<void> {
  if (!blocks || typeof blocks !== 'object') return Promise.resolve();
  return preloadEntry(blocks).all;
}

/**
 * Whether the scripts of every block type in `blocks` are in (or have
 * failed); starts loading them and renders again once they are. A screen
 * shows its own loading state until then, so its pages never wait for a
 * script and never flash the page body's loading status.
 */
export function useBlockScripts(blocks: unknown): boolean {
  const entry = blocks && typeof blocks === 'object' ? preloadEntry(blocks) : null;
  const ready = !entry || entry.types.every((type) => type.settled());
  const [, rerender] = useState(0);
  useEffect(() => {
    if (ready || !entry) return;
    let live = true;
    void entry.all.then(() => live && rerender((n) => n + 1));
    return () => {
      live = false;
    };
  }, [entry, ready]);
  return ready;
}

export interface BlockRendererProps {
  blocks: ContentBlock[] | null | undefined;
  /** The page's instruction timings; containers do not pass them on. */
  instructionTimestamps?: WordTimestamp[];
}

/**
 * A booklet page skips laying out and painting its own blocks until they
 * first come into view (activity-page.css), so a page turns without laying
 * out what it does not show. A block that has been in view is marked and
 * never skipped again, so once seen it lays out as any other: its focus
 * rings, shadows and overlays reach past it, its fixed parts stand in the
 * window, its animations run while it is scrolled away. A skipped block is
 * also missing from the accessibility tree, so once the page is on show (laid
 * out, not drawn ahead hidden) the rest are marked too, when the page is next
 * idle: a screen reader meets every block without scrolling to it. That holds
 * when no block has come into view yet, below a title taller than the window:
 * else the first Tab into a later block laid out the skipped blocks above it,
 * and the control, risen by their guessed height, stood far out of sight.
 */
function keepShown(list: HTMLDivElement | null): () => void {
  // A container's blocks are never skipped; returning a clean-up keeps React from calling this with null.
  if (!list || list.closest('[data-block-type]') || typeof IntersectionObserver === 'undefined') return () => {};
  const unshown = () => list.querySelectorAll(':scope > [data-block-type] > :not([data-status-region], [data-shown])');
  let onShow = false;
  let sweep: (() => void) | null = null;
  const showRest = () => {
    if (sweep) return;
    sweep = whenIdle(() => {
      sweep = null;
      for (const root of unshown()) {
        markShown(root);
        seen.unobserve(root);
      }
    });
  };
  const seen = new IntersectionObserver((entries) => {
    for (const entry of entries) {
      if (!entry.isIntersecting) continue;
      markShown(entry.target);
      seen.unobserve(entry.target);
      onShow = true;
    }
    if (onShow) showRest();
  });
  // A page drawn ahead is not laid out: the list takes a size once it is on show.
  const laidOut =
    typeof ResizeObserver === 'undefined'
      ? null
      : new ResizeObserver((entries) => {
          if (!entries.some((e) => e.contentRect.height > 0)) return;
          onShow = true;
          showRest();
        });
  laidOut?.observe(list);
  // Blocks come and go with the page (their wrappers are the list's
  // children), and a block may draw its element only after its first render.
  const added = new MutationObserver(() => watch());
  const watch = () => {
    for (const wrapper of list.children) added.observe(wrapper, { childList: true });
    for (const root of unshown()) seen.observe(root);
    if (onShow) showRest();
  };
  added.observe(list, { childList: true });
  watch();
  return () => {
    added.disconnect();
    seen.disconnect();
    laidOut?.disconnect();
    sweep?.();
  };
}

/** Runs `task` once the page is idle (within half a second); returns the call that cancels it. */
function whenIdle(task: () => void): () => void {
  if (typeof requestIdleCallback === 'function') {
    const handle = requestIdleCallback(task, { timeout: 500 });
    return () => cancelIdleCallback(handle);
  }
  const handle = setTimeout(task, 50);
  return () => clearTimeout(handle);
}

/**
 * A page body: each block through its type's component, 1 rem apart. While a
 * type's script loads, the body shows the loading status in its place.
 */
export function BlockRenderer({ blocks, instructionTimestamps }: BlockRendererProps) {
  const list = Array.isArray(blocks) ? blocks : [];
  void preloadBlocks(list);
  return (
    <ChildBlocksContext.Provider value={BlockRenderer}>
      <div ref={keepShown} className="block-colours block-list flex flex-col gap-4">
        <Suspense fallback={<LoadingStatus className="min-h-24" />}>
          <Blocks list={list} instructionTimestamps={instructionTimestamps} />
        </Suspense>
      </div>
    </ChildBlocksContext.Provider>
  );
}

function Blocks({ list, instructionTimestamps }: { list: ContentBlock[]; instructionTimestamps?: WordTimestamp[] }) {
  const keys = blockKeys(list);
  // After a "heading" block, the blocks that follow sit under it.
  let level = useHeadingLevel();
  return list.map((block, i) => {
    const Block = blockComponentFor(block);
    // An unknown type leaves no element behind, so it takes no room.
    if (!Block) return null;
    const at = level;
    if (block.type === 'heading') level = headingOutlineLevel(block.level, at) + 1;
    const props =
      block.type === TAKES_NOTHING
        ? {}
        : block.type === TAKES_INSTRUCTION_TIMESTAMPS
          ? { block, instructionTimestamps }
          : { block };
    return (
      <BlockBoundary key={keys[i]} type={block.type}>
        <HeadingLevel level={at}>
          <Block {...(props as { block: ContentBlock })} />
        </HeadingLevel>
      </BlockBoundary>
    );
  });
}
