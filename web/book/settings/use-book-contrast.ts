import { useEffect } from 'react';
import { applyBookContrast } from './stored-level';

/** Keeps the root's contrast level in step with the reader's setting. */
export function useBookContrast(level: number): void {
  useEffect(() => applyBookContrast(level), [level]);
}
