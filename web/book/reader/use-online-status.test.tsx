import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { useOnlineStatus } from './use-online-status';

afterEach(() => vi.restoreAllMocks());

describe('useOnlineStatus', () => {
  it.each([true, false])('starts from the navigator flag %s', (flag) => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(flag);
    expect(renderHook(() => useOnlineStatus()).result.current).toBe(flag);
  });

  it('follows the window events and lets go of them when unmounted', () => {
    vi.spyOn(navigator, 'onLine', 'get').mockReturnValue(true);
    const removed = vi.spyOn(window, 'removeEventListener');
    const { result, unmount } = renderHook(() => useOnlineStatus());
    act(() => void window.dispatchEvent(new Event('offline')));
    expect(result.current).toBe(false);
    act(() => void window.dispatchEvent(new Event('online')));
    expect(result.current).toBe(true);
    unmount();
    expect(removed.mock.calls.map(([name]) => name)).toEqual(expect.arrayContaining(['online', 'offline']));
  });
});
