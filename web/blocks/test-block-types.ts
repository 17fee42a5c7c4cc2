// Test helper: every block type's script loaded, so pages render their blocks
// in the first render, as they do once the scripts are in.
import { isLazyBlock } from './lazy-block';
import { blockRegistry } from './registry';

export async function loadAllBlockTypes(): Promise<void> {
  const entries = Object.values(blockRegistry()).flatMap((entry) =>
    entry === null ? [] : typeof entry === 'function' ? [entry] : [...Object.values(entry.variants), entry.fallback],
  );
  await Promise.all(entries.filter(isLazyBlock).map((block) => block.preload()));
}
