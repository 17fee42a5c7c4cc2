import { useCallback, useEffect, useMemo, useRef } from 'react';

export interface OneShotTimers {
  /** Runs `run` once after `ms`, unless cancelled first. */
  later: (ms: number, run: () => void) => void;
  /** Drops every pending run. */
  cancelAll: () => void;
}

/** One-shot timers of a block, all cancelled when the block unmounts. */
export function useOneShotTimers(): OneShotTimers {
  const pending = useRef(new Set<ReturnType<typeof setTimeout>>());
  const later = useCallback((ms: number, run: () => void) => {
    const id = setTimeout(() => {
      pending.current.delete(id);
      run();
    }, ms);
    pending.current.add(id);
  }, []);
  const cancelAll = useCallback(() => {
    pending.current.forEach(clearTimeout);
    pending.current.clear();
  }, []);
  useEffect(() => cancelAll, [cancelAll]);
  return useMemo(() => ({ later, cancelAll }), [later, cancelAll]);
}
