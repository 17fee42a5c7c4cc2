// A resize observer for tests: reports only when the test says so, through
// the last observer made. Undone by vi.unstubAllGlobals().
import { act } from '@testing-library/react';
import { vi } from 'vitest';

export interface ResizeStandIn {
  /** The boxes the last observer made watches. */
  watched: () => Element[];
  /**
   * Reports boxes (all the watched ones unless named) as resized to `width`
   * (a width none had before unless given), then lets the frame after the
   * report pass, in which the sizes are measured again.
   */
  report: (boxes?: Element[], width?: number) => Promise<void>;
}

export function stubResizeObserver(): ResizeStandIn {
  let last: { callback: ResizeObserverCallback; watched: Set<Element> } | undefined;
  let fresh = 0;
  vi.stubGlobal('ResizeObserver', class {
    readonly watched = new Set<Element>();
    constructor(readonly callback: ResizeObserverCallback) {
      last = this;
    }
    observe(box: Element) {
      this.watched.add(box);
    }
    unobserve(box: Element) {
      this.watched.delete(box);
    }
    disconnect() {
      this.watched.clear();
    }
  });
  return {
    watched: () => [...(last?.watched ?? [])],
    report: (boxes, width) =>
      act(async () => {
        if (!last) return;
        const inlineSize = width ?? 1e6 + ++fresh;
        const entries = (boxes ?? [...last.watched]).map((target) => ({
          target,
          borderBoxSize: [{ inlineSize, blockSize: 0 }],
          contentRect: { width: inlineSize, height: 0 },
        }));
        last.callback(entries as unknown as ResizeObserverEntry[], last as unknown as ResizeObserver);
        if (vi.isFakeTimers()) vi.advanceTimersToNextFrame();
        else await new Promise<void>((resolve) => requestAnimationFrame(() => resolve()));
      }),
  };
}
