// The reader's settings row and contrast level, without the settings store:
// the start-up script reads the stored level here, since the level is
// document-wide and must recolour the first screen, not only the screens
// after the reader.
import { getSetting } from '../../data/database';

export const BOOKS_ACCESSIBILITY_PERSIST_NAME = 'books-accessibility';
export const BOOKS_ACCESSIBILITY_VERSION = 1;
export const MAX_BOOK_CONTRAST = 4;

/** A contrast level limited to 0..4. */
export function clampBookContrast(level: number): number {
  return Math.min(MAX_BOOK_CONTRAST, Math.max(0, level));
}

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

/**
 * Puts the stored level on the document root at start-up. A level already
 * there (a reader that opened first) wins; a row the store would ignore (of
 * another version) or cannot read leaves the normal colours.
 */
export async function restoreBookContrast(
  read: (key: string) => Promise<string | null> = getSetting,
  root: HTMLElement = document.documentElement,
): Promise<void> {
  let level: unknown;
  try {
    const text = await read(BOOKS_ACCESSIBILITY_PERSIST_NAME);
    const stored: unknown = text ? JSON.parse(text) : null;
    if (typeof stored !== 'object' || stored === null) return;
    const { version, state } = stored as { version?: unknown; state?: { contrast?: unknown } };
    if (typeof version === 'number' && version !== BOOKS_ACCESSIBILITY_VERSION) return;
    level = state?.contrast;
  } catch {
    return;
  }
  if (typeof level !== 'number' || !Number.isFinite(level) || root.hasAttribute('data-contrast')) return;
  applyBookContrast(level, root);
}
