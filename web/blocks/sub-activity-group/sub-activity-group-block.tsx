import type { ContentBlock } from '../../data/document-types';
import { distinctKeys } from '../shared/block-keys';
import { ChildBlocks } from '../shared/child-blocks';
import { groupColumns, readSubActivityGroup } from './logic';

/** "sub-activity-group": badge-topped cards, each with its own blocks. */
export function SubActivityGroupBlock({ block }: { block: ContentBlock }) {
  const groups = readSubActivityGroup(block);
  const keys = distinctKeys(groups.map((g) => g.label));
  return (
    <div className={`mt-4 grid items-start gap-3 sm:gap-4 ${groupColumns(groups.length)}`}>
      {groups.map((group, i) => (
        <div key={keys[i]} className="relative rounded-2xl border border-blue-200 bg-blue-50/50 px-4 pb-4 pt-7">
          <span
            className={
              'absolute -top-4 left-1/2 flex h-9 w-9 -translate-x-1/2 items-center justify-center rounded-full ' +
              'border-2 border-blue-800 bg-blue-600 text-sm font-bold text-white shadow-sm'
            }
          >
            {group.label}
          </span>
          <ChildBlocks blocks={group.children} />
        </div>
      ))}
    </div>
  );
}
