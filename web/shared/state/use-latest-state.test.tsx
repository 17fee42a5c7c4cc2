import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useLatestState } from './use-latest-state';

describe('useLatestState', () => {
  afterEach(() => vi.useRealTimers());

  it('a timer set before a change reads the value after it', () => {
    vi.useFakeTimers();
    const { result } = renderHook(() => useLatestState(() => ['a']));
    const seen: string[][] = [];
    const [, set, latest] = result.current;
    setTimeout(() => seen.push(latest.current), 100);
    act(() => set(['a', 'b']));
    act(() => vi.advanceTimersByTime(100));
    expect(seen).toEqual([['a', 'b']]);
  });

  it('changes made before React renders build on each other', () => {
    const { result } = renderHook(() => useLatestState(0));
    const reads: number[] = [];
    act(() => {
      const [, set, latest] = result.current;
      set((n) => n + 1);
      reads.push(latest.current);
      set((n) => n + 10);
      reads.push(latest.current);
      set(latest.current * 2);
    });
    expect(reads).toEqual([1, 11]);
    expect(result.current[0]).toBe(22);
    expect(result.current[2].current).toBe(22);
  });

  it('starts from the value a function gives, computed once', () => {
    const make = vi.fn(() => ({ gaps: 3 }));
    const { result, rerender } = renderHook(() => useLatestState(make));
    rerender();
    expect(make).toHaveBeenCalledTimes(1);
    expect(result.current[2].current).toBe(result.current[0]);
    expect(result.current[0]).toEqual({ gaps: 3 });
  });

  it('keeps the setter and the latest holder across renders, so effects on them run once', () => {
    const { result } = renderHook(() => useLatestState('x'));
    const [, firstSet, firstLatest] = result.current;
    act(() => firstSet('y'));
    const [shown, set, latest] = result.current;
    expect(shown).toBe('y');
    expect(set).toBe(firstSet);
    expect(latest).toBe(firstLatest);
  });
});
