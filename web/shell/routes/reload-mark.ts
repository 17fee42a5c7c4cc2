// After the page's web process died, the host loads the interface again with
// "aul-reloaded" in its address. It is taken once and out of the address, so
// a later reload (the recovery screen's) is not told as one.

export const RELOAD_MARK = 'aul-reloaded';

let taken: boolean | undefined;

/** Whether this document was loaded again after a crash; the first call takes the mark. */
export function reloadedAfterCrash(): boolean {
  if (taken !== undefined) return taken;
  taken = false;
  if (typeof location === 'undefined') return taken;
  const parts = location.search.slice(1).split('&').filter(Boolean);
  const rest = parts.filter((p) => p !== RELOAD_MARK && !p.startsWith(`${RELOAD_MARK}=`));
  if (rest.length === parts.length) return taken;
  taken = true;
  history.replaceState(history.state, '', `${location.pathname}${rest.length ? `?${rest.join('&')}` : ''}${location.hash}`);
  return taken;
}

/** For tests: forget what was taken. */
export function forgetReloadMark(): void {
  taken = undefined;
}
