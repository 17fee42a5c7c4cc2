/**
 * A booklet page lays out none of its blocks until each first comes into
 * view (block-renderer.tsx). Until then what a box inside a skipped block
 * measures is nothing or stale, and when it is shown its boxes may keep the
 * sizes they had, so no resize report comes: whatever measures such a box
 * measures again when its block is first shown.
 */
const SHOWN = 'aul-first-shown';

/** Marks a block's root as shown (laid out from now on) and tells whatever measures inside it. */
export function markShown(root: Element) {
  root.setAttribute('data-shown', '');
  root.dispatchEvent(new Event(SHOWN));
}

/** Calls `measure` when a block holding `element` is first shown; returns the call that stops listening. */
export function whenShown(element: Element, measure: () => void): () => void {
  // Heard on its way down to the block's root, which may be any ancestor.
  const heard = (event: Event) => {
    if (event.target instanceof Node && event.target.contains(element)) measure();
  };
  document.addEventListener(SHOWN, heard, true);
  return () => document.removeEventListener(SHOWN, heard, true);
}
