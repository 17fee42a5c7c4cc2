// After the page's web process died, the host loads the interface again with
// "aul-reloaded" in its address. It is taken once and out of the address, so
// a later reload (the recovery screen's) is not told as one.
//
// The host brings back only the screen's route; a screen that pages (a
// booklet activity, a picture book) keeps its page in the session's storage,
// which outlives the page's process but not the program, and takes it back
// when the reload comes back to it.

export const RELOAD_MARK = 'aul-reloaded';
/** Where a paging screen keeps its page: {screen, page}. */
export const PLACE_KEY = 'aul-place';

let taken: boolean | undefined;
/** The route the reload came back to. */
let reloadedAt = '';

/** Whether this document was loaded again after a crash; the first call takes the mark. */
export function reloadedAfterCrash(): boolean {
  if (taken !== undefined) return taken;
  taken = false;
  if (typeof location === 'undefined') return taken;
  const parts = location.search.slice(1).split('&').filter(Boolean);
  const rest = parts.filter((p) => p !== RELOAD_MARK && !p.startsWith(`${RELOAD_MARK}=`));
  if (rest.length === parts.length) return taken;
  taken = true;
  reloadedAt = routeOf(location.hash.slice(1));
  history.replaceState(history.state, '', `${location.pathname}${rest.length ? `?${rest.join('&')}` : ''}${location.hash}`);
  return taken;
}

/** The path of a route, without its query, decoded. */
function routeOf(route: string): string {
  const path = route.split('?')[0];
  try {
    return decodeURIComponent(path);
  } catch {
    return path;
  }
}

function session(): Storage | null {
  try {
    return typeof sessionStorage === 'undefined' ? null : sessionStorage;
  } catch {
    return null;
  }
}

/** Keeps `page` (from 0) as the page on view at the screen of route `screen`. */
export function keepPlace(screen: string, page: number): void {
  try {
    session()?.setItem(PLACE_KEY, JSON.stringify({ screen: routeOf(screen), page }));
  } catch {
    // No storage: a reload comes back to the first page.
  }
}

/** Forgets the page kept for `screen`, once it is left. */
export function forgetPlace(screen: string): void {
  try {
    const kept = JSON.parse(session()?.getItem(PLACE_KEY) ?? 'null') as { screen?: unknown } | null;
    if (kept?.screen === routeOf(screen)) session()?.removeItem(PLACE_KEY);
  } catch {
    // Nothing kept that could be read.
  }
}

/**
 * The page to show at `screen`, of `pageCount`: the one it showed when the
 * page died, when this document was loaded again at that screen; else null.
 */
export function pageAfterCrash(screen: string, pageCount: number): number | null {
  if (!reloadedAfterCrash() || routeOf(screen) !== reloadedAt) return null;
  try {
    const kept = JSON.parse(session()?.getItem(PLACE_KEY) ?? 'null') as { screen?: unknown; page?: unknown } | null;
    const page = kept?.page;
    if (kept?.screen !== reloadedAt || typeof page !== 'number' || !Number.isInteger(page)) return null;
    return page >= 0 && page < pageCount ? page : null;
  } catch {
    return null;
  }
}

/** For tests: forget what was taken. */
export function forgetReloadMark(): void {
  taken = undefined;
  reloadedAt = '';
}
