import { useEffect } from 'react';
import { clampBookContrast } from './stored-level';

/**
 * Puts the contrast level on the document root, where the style sheet's
 * palettes recolour every screen. Level 0 removes the attribute. Nothing is
 * undone on unmount: the level stays in force on the screens that follow.
 */
export function applyBookContrast(level: number, root: HTMLElement = document.documentElement): void {
  const clamped = clampBookContrast(level);
  if (clamped === 0) root.removeAttribute('data-contrast');
  else root.setAttribute('data-contrast', String(clamped));
}

export function useBookContrast(level: number): void {
  useEffect(() => applyBookContrast(level), [level]);
}
