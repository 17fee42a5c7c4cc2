import { startTransition, useEffect, useState } from 'react';

/**
 * True once a frame has been drawn with `key` on show and the task after it
 * has run; false again while a new key waits for its frame, and while the
 * key is null (nothing waits). What waits on it renders as a transition, so
 * input is never held back by it.
 */
export function useDrawn(key: string | null): boolean {
  const [drawn, setDrawn] = useState<string | null>(null);
  useEffect(() => {
    if (key === null) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => startTransition(() => setDrawn(key)));
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [key]);
  return key !== null && drawn === key;
}
