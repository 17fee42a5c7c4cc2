// The live region the screen reader is told verdicts through (a block's, an activity's, a card's).

/** The page's one live region; throws when there is none or more than one, as a query by role would. */
export function liveRegion(): HTMLElement {
  const found = document.querySelectorAll<HTMLElement>('[data-status-region]');
  if (found.length !== 1) throw new Error(`${found.length} live regions on the page, not one`);
  return found[0];
}
