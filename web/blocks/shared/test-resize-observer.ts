// A resize observer for tests: reports only when the test says so, through
// the callback of the last observer made. Undone by vi.unstubAllGlobals().
import { act } from '@testing-library/react';
import { vi } from 'vitest';

export function stubResizeObserver(): () => void {
  let report = () => {};
  vi.stubGlobal('ResizeObserver', class {
    constructor(callback: () => void) {
      report = callback;
    }
    observe() {}
    disconnect() {}
  });
  return () => act(() => report());
}
