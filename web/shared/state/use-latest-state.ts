import { useCallback, useRef, useState } from 'react';

/** The next value, or a function of the latest one (so the value must not itself be a function). */
export type LatestUpdate<T> = T | ((latest: T) => T);

/**
 * State whose latest value handlers, timers and clip ends can read between
 * renders: keys and taps may come faster than React draws, and a timer set
 * before a change must judge what is on screen after it. The setter writes
 * `latest` at once, so every change must go through it.
 */
export function useLatestState<T>(
  initial: T | (() => T),
): readonly [T, (next: LatestUpdate<T>) => void, { readonly current: T }] {
  const [state, setState] = useState(initial);
  const latest = useRef(state);
  const set = useCallback((next: LatestUpdate<T>) => {
    const value = typeof next === 'function' ? (next as (latest: T) => T)(latest.current) : next;
    latest.current = value;
    setState(value);
  }, []);
  return [state, set, latest];
}
