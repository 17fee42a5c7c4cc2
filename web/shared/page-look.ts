// The look a booklet page gives its content (reading theme, letter size,
// spacing, line height, reading font), handed to the full-window overlays
// that blocks draw into the document body: outside the page they would fall
// back to the plain theme and the default letters.
import { createContext, useContext, type CSSProperties } from 'react';

export interface PageLook {
  /** The reading theme, for the overlay root's data-contrast; none outside a page. */
  contrast: string | undefined;
  /** The spacing marks the reading rules look for. */
  attributes: Record<string, string | undefined>;
  /** The class that makes the style sheet's reading rules apply. */
  className: string;
  style: CSSProperties;
}

export const PageLookContext = createContext<PageLook | null>(null);

const NO_LOOK: PageLook = { contrast: undefined, attributes: {}, className: '', style: {} };

/** The page's look, or none outside a booklet page. */
export function usePageLook(): PageLook {
  return useContext(PageLookContext) ?? NO_LOOK;
}
