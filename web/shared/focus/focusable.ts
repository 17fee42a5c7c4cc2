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

/** The elements inside `root` that Tab stops at, in document order. */
export function tabStopsWithin(root: ParentNode): HTMLElement[] {
  return [...root.querySelectorAll(CANDIDATES)].filter(
    (element): element is HTMLElement => canTakeFocus(element) && element.tabIndex >= 0,
  );
}


function signature(element: Element): string {
  const name = element.getAttribute('aria-label') ?? element.textContent?.trim() ?? '';
  return `${element.tagName}|${element.getAttribute('role') ?? ''}|${name}`;
}

/**
 * A control drawn again in place of one that left the page (React mounts a new
 * button when a view comes back): same tag, role and name.
 */
export function twinOf(lost: Element, root: ParentNode = document): HTMLElement | null {
  const wanted = signature(lost);
  return tabStopsWithin(root).find((candidate) => candidate !== lost && signature(candidate) === wanted) ?? null;
}
