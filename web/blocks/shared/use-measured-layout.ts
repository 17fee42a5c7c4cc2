import { useLayoutEffect, useRef, useState } from 'react';
import { whenShown } from '../../shared/widgets/first-shown';

/** A box's size as a resize report gives it, to tell a real change from a repeat. */
export const reportedSize = (entry: ResizeObserverEntry) => {
  const box = entry.borderBoxSize?.[0];
  return box ? `${box.inlineSize}x${box.blockSize}` : `${entry.contentRect.width}x${entry.contentRect.height}`;
};

export interface Measuring<T> {
  /** The boxes whose sizes the decision rests on. */
  boxes: Element[];
  /** The decision from the boxes as they are laid out now; undefined while they are not laid out. */
  decide: () => T | undefined;
}

/**
 * A layout decided from measured sizes: decided when the root is attached,
 * before it is painted, when the block holding it is first shown, and again
 * in the next frame whenever one of the watched boxes really changes size
 * (at most once a frame). The decision is
 * kept while nothing is laid out. A decision that changes the layout re-renders
 * once: the sizes reported after it are measured again, and the same decision
 * renders nothing, so the boxes measured must not depend on the decision.
 * `again` names what, when it changes, brings other boxes to watch.
 */
export function useMeasuredLayout<T, E extends HTMLElement = HTMLElement>(
  initial: T,
  measuring: (root: E) => Measuring<T>,
  again?: unknown,
): [(root: E | null) => void, T] {
  const [root, setRoot] = useState<E | null>(null);
  const [decision, setDecision] = useState(initial);
  // Compared here rather than left to the state: the state still renders the
  // component once for a value it already holds.
  const decided = useRef(initial);
  const latest = useRef(measuring);
  useLayoutEffect(() => {
    latest.current = measuring;
  });

  useLayoutEffect(() => {
    if (!root) return;
    const { boxes, decide } = latest.current(root);
    const measure = () => {
      const next = decide();
      if (next === undefined || Object.is(next, decided.current)) return;
      decided.current = next;
      setDecision(next);
    };
    measure();
    const unheard = whenShown(root, measure);
    if (typeof ResizeObserver === 'undefined') return unheard;
    const sizes = new Map<Element, string>();
    let frame = 0;
    const observer = new ResizeObserver((entries) => {
      let changed = false;
      for (const entry of entries) {
        const size = reportedSize(entry);
        if (sizes.get(entry.target) !== size) changed = true;
        sizes.set(entry.target, size);
      }
      // Measured in the next frame, not inside the report: a layout the
      // decision changes is then reported in a later round, never this one.
      if (changed && !frame)
        frame = requestAnimationFrame(() => {
          frame = 0;
          measure();
        });
    });
    for (const box of boxes) observer.observe(box);
    return () => {
      unheard();
      observer.disconnect();
      cancelAnimationFrame(frame);
    };
  }, [root, again]);

  return [setRoot, decision];
}
