// When the focused control leaves the page or turns disabled (an answer that
// locks its field, a card whose button changes with its download state, a
// question that gives way to the next), focus would fall to the body and the
// keyboard user would start again from the top. This puts it back near where
// it was: the same control drawn again, else the next control after it, else
// the nearest control around it, never past the focus scope it was in.
import { canTakeFocus, firstTabStopWithin, tabStopsWithin, twinOf } from './focusable';
import { focusIsLost, forgetLastFocused, lastFocusedAncestors, lastFocusedElement, trackFocus } from './focus-tracker';

/** Marks a container (a card, an activity) whose focus never wanders out of it. */
export const FOCUS_SCOPE_ATTRIBUTE = 'data-focus-scope';
/** Set on a scope while it holds focus only because nothing inside could. */
const PARKED_ATTRIBUTE = 'data-focus-parked';

const isScope = (element: Element) => element.hasAttribute(FOCUS_SCOPE_ATTRIBUTE) || element.getAttribute('role') === 'dialog';

function nextStopAfter(element: Element, root: ParentNode): HTMLElement | null {
  const stops = tabStopsWithin(root);
  return (
    stops.find((stop) => element.compareDocumentPosition(stop) & Node.DOCUMENT_POSITION_FOLLOWING) ??
    [...stops].reverse().find((stop) => element.compareDocumentPosition(stop) & Node.DOCUMENT_POSITION_PRECEDING) ??
    null
  );
}

function park(scope: HTMLElement): void {
  if (!scope.hasAttribute('tabindex')) scope.tabIndex = -1;
  scope.setAttribute(PARKED_ATTRIBUTE, '');
  scope.addEventListener('focusout', () => scope.removeAttribute(PARKED_ATTRIBUTE), { once: true });
  scope.focus({ preventScroll: true });
}

/** Where focus belongs now that `lost` cannot hold it; null when nowhere near. */
export function rescueTarget(lost: HTMLElement, ancestors: readonly HTMLElement[]): HTMLElement | 'park' | null {
  const chain = ancestors.filter((node) => node.isConnected);
  const scopeIndex = chain.findIndex(isScope);
  const within = scopeIndex === -1 ? chain : chain.slice(0, scopeIndex + 1);
  if (within.length === 0) return null;
  const nearest = within[0];
  if (lost.isConnected) {
    const next = nextStopAfter(lost, within[within.length - 1]);
    if (next) return next;
  } else {
    const twin = twinOf(lost, nearest);
    if (twin) return twin;
    for (const container of within) {
      const first = firstTabStopWithin(container);
      if (first) return first;
    }
  }
  return scopeIndex === -1 ? null : 'park';
}

function rescue(): void {
  const active = document.activeElement;
  // A parked scope hands focus on to the first control that comes back into it.
  if (active instanceof HTMLElement && active.hasAttribute(PARKED_ATTRIBUTE)) {
    const first = active.querySelector<HTMLElement>('[data-focus-first]') ?? firstTabStopWithin(active);
    if (first && canTakeFocus(first)) first.focus();
    return;
  }
  const lost = lastFocusedElement();
  if (!lost) return;
  // Cheap checks first: this runs on every change of the page.
  if (!focusIsLost() && !(active === lost && (lost as HTMLButtonElement).disabled)) return;
  if (canTakeFocus(lost)) {
    // Focus went to the body by the user's own doing (a click on nothing): leave it there.
    forgetLastFocused();
    return;
  }
  const ancestors = lastFocusedAncestors();
  // A closed dialog gives focus back to its opener itself.
  if (ancestors.some((node) => !node.isConnected && node.getAttribute('role') === 'dialog')) return;
  const target = rescueTarget(lost, ancestors);
  forgetLastFocused();
  if (target === 'park') {
    const scope = ancestors.find((node) => node.isConnected && isScope(node));
    if (scope) park(scope);
  } else {
    target?.focus();
  }
}

/** Starts watching the page; returns the stop. */
export function installFocusRescue(root: Node = document.body): () => void {
  trackFocus();
  const observer = new MutationObserver(rescue);
  observer.observe(root, { childList: true, subtree: true, attributes: true, attributeFilter: ['disabled', 'hidden', 'inert'] });
  return () => observer.disconnect();
}

