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
  return () => {
    area.removeEventListener('focusin', onFocusIn);
    if (frame !== null) cancelAnimationFrame(frame);
  };
}
