import { use } from 'react';
import type { BlockComponent, BlockProps } from './shared/block-types';

/** A block type's component that loads its script on first use. */
export type LazyBlock = BlockComponent & {
  /** Starts loading (once); resolves with the type's own component. */
  preload: () => Promise<BlockComponent>;
  /** Whether the load has ended, in or failed: rendering it now does not wait. */
  settled: () => boolean;
};

/**
 * Stands in for the component `name` of the module `load` imports. Until the
 * script is in, it suspends (the renderer shows its loading status); once in,
 * it renders at once. A failed load throws to the block's error boundary; it
 * is not tried again (the page keeps a failed module import failed anyway).
 */
export function lazyBlock<K extends string>(load: () => Promise<Record<K, BlockComponent>>, name: K): LazyBlock {
  let loaded: BlockComponent | null = null;
  let pending: Promise<BlockComponent> | null = null;
  let settled = false;
  const preload = () =>
    (pending ??= load()
      .then((module) => {
        const component = module[name];
        if (component == null) throw new Error(`the script of "${name}" has no such component`);
        return (loaded = component);
      })
      .finally(() => {
        settled = true;
      }));
  function Lazy(props: BlockProps) {
    const Block = loaded ?? use(preload());
    return <Block {...props} />;
  }
  Lazy.displayName = name;
  return Object.assign(Lazy, { preload, settled: () => settled });
}

export function isLazyBlock(value: unknown): value is LazyBlock {
  return typeof value === 'function' && typeof (value as Partial<LazyBlock>).preload === 'function';
}
