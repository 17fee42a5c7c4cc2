import { useCallback, useEffect, useState } from 'react';
import { whenShown } from './first-shown';

export interface ElementSize {
  width: number;
  height: number;
}

/**
 * Measures an element when it is attached, again on every resize report and
 * when the block holding it is first shown. A zero-sized box (not laid out
 * yet) is not recorded.
 */
export function useElementSize<T extends Element = HTMLElement>(): [(element: T | null) => void, ElementSize | null] {
  const [element, setElement] = useState<T | null>(null);
  const [size, setSize] = useState<ElementSize | null>(null);
  const ref = useCallback((next: T | null) => setElement(next), []);

  useEffect(() => {
    if (!element) return;
    const measure = () => {
      const { width, height } = element.getBoundingClientRect();
      if (width > 0 && height > 0)
        setSize((old) => (old && old.width === width && old.height === height ? old : { width, height }));
    };
    measure();
    const unheard = whenShown(element, measure);
    if (typeof ResizeObserver === 'undefined') return unheard;
    const observer = new ResizeObserver(measure);
    observer.observe(element);
    return () => {
      unheard();
      observer.disconnect();
    };
  }, [element]);

  return [ref, size];
}
