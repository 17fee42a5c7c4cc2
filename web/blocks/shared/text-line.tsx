import type { ReactNode } from 'react';

/** A zero-width space: text that opens a line whose first item is a control or a picture. */
export const LINE_OPENER = '\u200b';

/**
 * A control or picture in a line of text opened by `LINE_OPENER`. As a flex or grid item it
 * stands in no line, and alone at a line's start Orca's say-all leaves the block there (or
 * WebKit's text for screen readers runs past its end and the page crashes). The child takes
 * `align-top`, so nothing moves.
 */
export function InTextLine({ children, ownLeading = false }: { children: ReactNode; ownLeading?: boolean }) {
  return (
    // With `ownLeading` the line keeps the line height around it, which a child of the inherited
    // height (a word tile) takes as a <button> took it; its strut never outgrows the child.
    <span className={ownLeading ? undefined : 'leading-none'}>
      {LINE_OPENER}
      {children}
    </span>
  );
}
