// What the keyboard can reach: shared by the dialogs, the focus rescue and the
// route focus.

const CANDIDATES = [
  'a[href]',
  'button',
  'input:not([type="hidden"])',
  'select',
  'textarea',
  'iframe',
  'audio[controls]',
  'video[controls]',
  'summary',
  '[contenteditable=""]',
  '[contenteditable="true"]',
  '[tabindex]',
].join(',');

function isHidden(element: Element): boolean {
  if (element.closest('[hidden], [inert]')) return true;
  // Boxless elements are hidden; jsdom lays nothing out, so it counts on `display` alone.
  const style = getComputedStyle(element);
  return style.display === 'none' || style.visibility === 'hidden';
}

/** Whether the element can take focus now (in the document, enabled, shown). */
export function canTakeFocus(element: Element | null): element is HTMLElement {
  if (!(element instanceof HTMLElement) || !element.isConnected) return false;
  if ((element as HTMLButtonElement).disabled) return false;
  if (!element.matches(CANDIDATES)) return false;
  return !isHidden(element);
}

const isTabStop = (element: Element): element is HTMLElement =>
  canTakeFocus(element) && (element as HTMLElement).tabIndex >= 0;

/** The elements inside `root` that Tab stops at, in document order. */
export function tabStopsWithin(root: ParentNode): HTMLElement[] {
  return [...root.querySelectorAll(CANDIDATES)].filter(isTabStop);
}

/**
 * The first of them. Checks only as far as it must: each check reads the
 * element's style, which a page just turned has still to work out.
 */
export function firstTabStopWithin(root: ParentNode): HTMLElement | null {
  for (const element of root.querySelectorAll(CANDIDATES)) if (isTabStop(element)) return element;
  return null;
}

const accessibleName = (element: Element) => element.getAttribute('aria-label') ?? element.textContent?.trim() ?? '';

/**
 * A control drawn again in place of one that left the page (React mounts a new
 * button when a view comes back): same tag, role and name. The tag, role and
 * name are compared before the element's style is read.
 */
export function twinOf(lost: Element, root: ParentNode = document): HTMLElement | null {
  const roleOf = (element: Element) => element.getAttribute('role') ?? '';
  const role = roleOf(lost);
  const name = accessibleName(lost);
  for (const candidate of root.querySelectorAll(CANDIDATES)) {
    if (candidate === lost || candidate.tagName !== lost.tagName || roleOf(candidate) !== role) continue;
    if (accessibleName(candidate) === name && isTabStop(candidate)) return candidate;
  }
  return null;
}
