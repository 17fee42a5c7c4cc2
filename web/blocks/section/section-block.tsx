import type { ContentBlock } from '../../data/document-types';
import { ChildBlocks } from '../shared/child-blocks';
import { readSectionBlock } from './logic';

/** "section": a grey box with a label over its own blocks. */
export function SectionBlock({ block }: { block: ContentBlock }) {
  const { label, star, children } = readSectionBlock(block);
  return (
    <section className="flex flex-col gap-3 rounded-2xl border border-gray-200 bg-gray-50 p-4">
      <div className="flex items-center gap-2">
        {star && (
          <span aria-hidden="true" className="text-yellow-400">
            ★
          </span>
        )}
        <span className="text-xs font-semibold uppercase tracking-wider text-gray-500">{label}</span>
      </div>
      {children.length > 0 && <ChildBlocks blocks={children} />}
    </section>
  );
}
