import { useId, useMemo } from 'react';

export interface ArrowIds {
  /** Id of the element an arrow starts from: item i of the block. */
  from: (i: number) => string;
  /** Id of the element an arrow ends at: answer j of the block. */
  to: (j: number) => string;
}

/** Arrows find their ends by element id: ids of this block's own, so two blocks on a page never join each other's cards. */
export function useArrowIds(): ArrowIds {
  const base = useId();
  return useMemo(() => ({ from: (i) => `${base}from-${i}`, to: (j) => `${base}to-${j}` }), [base]);
}
