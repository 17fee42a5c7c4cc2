// On every change of screen, focus goes to the new screen's level-one heading,
// so a keyboard or screen-reader user starts at its top, not at the body. The
// layout's title bar (data-layout-title) names every screen inside it and stays
// when the screen changes: a screen's own heading wins over it.
import { useLayoutEffect, useRef } from 'react';
import { announce } from '../../shared/announce/announce';
import { placeReaderAt } from '../../shared/focus/screen-reader-place';
import { useLocation } from '../../shared/routing/router';
import { reloadedAfterCrash } from '../../shared/routing/reload-mark';
import { dismissReloadNotice, showReloadNotice } from './reload-notice-state';

/** How long a screen may take to draw its heading (its script and its data load first). */
export const HEADING_WAIT_MS = 10_000;
/** After this long without a level-one heading of its own, the layout's title or the main area's first heading will do. */
export const FIRST_HEADING_GRACE_MS = 1_000;
/** Said before the title of the screen the interface was loaded again at, after its page died. */
export const RELOADED_WORDS = 'Aulavera se cargó de nuevo';

function screenHeading(lenient: boolean): HTMLElement | null {
  const shown = (h: HTMLElement) => !h.closest('[role="dialog"], [hidden], [aria-hidden="true"]');
  const own = (h: HTMLElement) => shown(h) && !h.hasAttribute('data-layout-title');
  const first = (selector: string, keep = own) => [...document.querySelectorAll<HTMLElement>(selector)].find(keep);
  const screens = first('main h1') ?? first('h1');
  if (screens || !lenient) return screens ?? null;
  return first('[data-layout-title]', shown) ?? first('main :is(h2, h3)') ?? null;
}

// A screen reader says nothing of a heading that takes focus in the web
// view: its words are said through the window as well.
function focusHeading(heading: HTMLElement, reloaded: boolean): void {
  if (!heading.hasAttribute('tabindex')) heading.tabIndex = -1;
  heading.focus();
  // Without the caret there, "read everything" on arrival read nothing (the screen reader's
  // place was the last screen's control, gone).
  placeReaderAt(heading);
  const title = (heading.getAttribute('aria-label') || heading.textContent || '').trim();
  if (!reloaded) return announce(title);
  const words = title ? `${RELOADED_WORDS}: ${title}` : `${RELOADED_WORDS}.`;
  announce(words);
  showReloadNotice(words);
}

export function RouteFocus() {
  const { pathname } = useLocation();
  const first = useRef(true);
  // Until a heading takes the focus, or the child acts, after the page died.
  const reloaded = useRef<boolean | null>(null);
  // In the commit itself: a screen that comes whole has its heading focused
  // before the focus rescue sees the old screen's control gone and sends focus
  // to the new screen's first control on the way.
  useLayoutEffect(() => {
    reloaded.current ??= reloadedAfterCrash();
    // The first screen keeps what it focuses itself (the login's first field),
    // but one loaded again after the page died is where a child already was:
    // it is arrived at as any screen, and said to have come back.
    if (first.current) {
      first.current = false;
      if (!reloaded.current) return;
    } else {
      // What it told belongs to the screen it came back to.
      dismissReloadNotice();
    }
    let observer: MutationObserver | null = null;
    const stop = () => {
      observer?.disconnect();
      clearTimeout(timer);
      clearTimeout(grace);
      window.removeEventListener('keydown', giveWay, true);
      window.removeEventListener('pointerdown', giveWay, true);
    };
    const giveWay = () => {
      reloaded.current = false;
      stop();
    };
    let lenient = false;
    const attempt = () => {
      const heading = screenHeading(lenient);
      if (!heading) return false;
      focusHeading(heading, reloaded.current === true);
      reloaded.current = false;
      stop();
      return true;
    };
    const timer = setTimeout(stop, HEADING_WAIT_MS);
    const grace = setTimeout(() => {
      lenient = true;
      attempt();
    }, FIRST_HEADING_GRACE_MS);
    // Whatever the user does before the heading comes decides instead.
    window.addEventListener('keydown', giveWay, true);
    window.addEventListener('pointerdown', giveWay, true);
    if (!attempt()) {
      observer = new MutationObserver(attempt);
      observer.observe(document.body, { childList: true, subtree: true });
    }
    return stop;
  }, [pathname]);
  return null;
}
