// The browser brings a focused control into its scrolling area, but counts as
// seen one that stands inside the area under what is pinned over the area's
// end (the audio bar, the round buttons in its corner); only scrollIntoView
// keeps clear of the room the area leaves for them (its scroll-padding). So
// once the browser's own scroll is done, a control the keyboard reached is
// brought clear of them, and in from a side of an area that scrolls sideways.
// One taller than the room between them shows its start: brought nearest, it
// would stand with its end at the room's end and its top cut off.

const PARKED = '[data-focus-parked]';

/** Whether focus shows its ring, as it does when it came from the keyboard; where the selector is unknown, yes. */
function showsRing(element: Element): boolean {
  try {
    return element.matches(':focus-visible');
  } catch {
    return true;
  }
}

/** The height of what `area` shows clear of the room it leaves at its top and end. */
function roomHeight(area: HTMLElement): number {
  const style = getComputedStyle(area);
  return area.clientHeight - (parseFloat(style.scrollPaddingTop) || 0) - (parseFloat(style.scrollPaddingBottom) || 0);
}

/** Keeps the control the keyboard focuses inside `area` in sight; returns the undo. */
export function keepFocusInView(area: HTMLElement): () => void {
  let frame: number | null = null;
  const onFocusIn = (event: FocusEvent) => {
    const target = event.target;
    // A scope parked by the focus rescue took focus without scrolling, on purpose.
    if (!(target instanceof HTMLElement) || target.matches(PARKED) || !showsRing(target)) return;
    if (frame !== null) cancelAnimationFrame(frame);
    frame = requestAnimationFrame(() => {
      frame = null;
      if (document.activeElement !== target) return;
      // The focused control's scroll margin brings its ring along either way.
      const fits = target.getBoundingClientRect().height <= roomHeight(area);
      target.scrollIntoView({ block: fits ? 'nearest' : 'start', inline: 'nearest' });
    });
  };
  area.addEventListener('focusin', onFocusIn);
  const release = holdFocusInPlace(area);
  return () => {
    area.removeEventListener('focusin', onFocusIn);
    if (frame !== null) cancelAnimationFrame(frame);
    release();
  };
}

/**
 * The engine does not anchor scrolling: when something above the focused
 * control grows or shrinks while nothing scrolls (a page's skipped blocks laid
 * out late, a block's timed guide going away), the control moves away from
 * where the keyboard brought it, out of sight. So the area is scrolled by as
 * much as the control moved, and it stays where the last scroll or focus left
 * it. Returns the undo.
 */
function holdFocusInPlace(area: HTMLElement): () => void {
  if (typeof ResizeObserver === 'undefined') return () => {};
  let held: { control: Element; top: number; scrolled: number } | null = null;
  const note = () => {
    const control = document.activeElement;
    held =
      control && control !== area && area.contains(control) && showsRing(control)
        ? { control, top: control.getBoundingClientRect().top, scrolled: area.scrollTop }
        : null;
  };
  // Every change of the area's content reaches the size of one of its children.
  // A scroll not yet reported (the browser's own reveal of a control just
  // focused) is left alone: only a move with the area standing still is undone.
  const resized = new ResizeObserver(() => {
    if (held && held.control === document.activeElement && held.scrolled === area.scrollTop) {
      const moved = held.control.getBoundingClientRect().top - held.top;
      if (moved !== 0) area.scrollTop += moved;
    }
    note();
  });
  const watch = () => {
    resized.disconnect();
    for (const child of area.children) resized.observe(child);
  };
  const children = new MutationObserver(watch);
  children.observe(area, { childList: true });
  watch();
  area.addEventListener('focusin', note);
  area.addEventListener('scroll', note, { passive: true });
  return () => {
    resized.disconnect();
    children.disconnect();
    area.removeEventListener('focusin', note);
    area.removeEventListener('scroll', note);
  };
}
