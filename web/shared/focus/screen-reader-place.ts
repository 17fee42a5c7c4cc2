/**
 * Puts the caret, collapsed and so not drawn, at the start of `element`, where the desktop's
 * screen reader takes its place in the page: it takes none from a focused heading, so
 * "read everything" reads on from the caret. The focus does not move.
 */
export function placeReaderAt(element: HTMLElement): void {
  // Laid out before the caret moves: put in an element not laid out yet (a cover's heading, on
  // every visit but the first), the caret was never told to the screen reader, and say-all read nothing.
  element.getBoundingClientRect();
  window.getSelection()?.collapse(element, 0);
}
