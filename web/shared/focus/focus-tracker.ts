// The element that last held focus, with its ancestors as they stood then:
// once React has removed it, they are the only way back to its place.

let lastFocused: HTMLElement | null = null;
let lastAncestors: HTMLElement[] = [];
let installed = false;

function onFocusIn(event: FocusEvent): void {
  if (!(event.target instanceof HTMLElement)) return;
  lastFocused = event.target;
  lastAncestors = [];
  for (let node = event.target.parentElement; node; node = node.parentElement) lastAncestors.push(node);
}

/** Starts following focus (once; later calls do nothing). */
export function trackFocus(): void {
  if (installed || typeof document === 'undefined') return;
  installed = true;
  document.addEventListener('focusin', onFocusIn, true);
}

/** The element focused last, possibly no longer in the page. */
export function lastFocusedElement(): HTMLElement | null {
  return lastFocused;
}

/** Forgets it: what happens to it from now on no longer concerns focus. */
export function forgetLastFocused(): void {
  lastFocused = null;
  lastAncestors = [];
}

/** Its ancestors when it took focus, nearest first. */
export function lastFocusedAncestors(): readonly HTMLElement[] {
  return lastAncestors;
}

/** Whether nothing holds focus: the body, or an element that has left the page. */
export function focusIsLost(): boolean {
  const active = document.activeElement;
  return !active || active === document.body || active === document.documentElement || !active.isConnected;
}

trackFocus();
