// One behaviour for every panel and overlay that covers the page: focus moves
// in, Tab stays in, Escape closes, focus goes back to the opener, and no key or
// click inside reaches what lies behind (React bubbles portal events through
// the components that opened them, cards included).
import { useEffect, useLayoutEffect, useRef, type KeyboardEvent, type MouseEvent, type RefObject } from 'react';
import { tabStopsWithin, twinOf } from './focusable';
import { focusIsLost, lastFocusedElement } from './focus-tracker';

export interface ModalDialogOptions {
  /** Focused on opening; otherwise the first tab stop, else the dialog itself. */
  initialFocus?: RefObject<HTMLElement | null>;
  /** Where focus goes on closing when the opener has left the page. */
  fallbackFocus?: () => HTMLElement | null;
  /** Keeps the page under a full-window overlay from scrolling while it is open. */
  lockScroll?: boolean;
}

export interface ModalDialogProps<T extends HTMLElement> {
  ref: RefObject<T | null>;
  role: 'dialog';
  'aria-modal': true;
  tabIndex: -1;
  onKeyDown: (event: KeyboardEvent<T>) => void;
  onClick: (event: MouseEvent<T>) => void;
}

/** Open dialogs, the top one last: only it answers keys. */
const openDialogs: HTMLElement[] = [];

function wrapTab(dialog: HTMLElement, backwards: boolean, active: Element | null): boolean {
  const stops = tabStopsWithin(dialog);
  if (stops.length === 0) {
    dialog.focus();
    return true;
  }
  const first = stops[0];
  const last = stops[stops.length - 1];
  const inside = active instanceof Node && dialog.contains(active);
  if (!inside) {
    (backwards ? last : first).focus();
    return true;
  }
  if (backwards && (active === first || active === dialog)) {
    last.focus();
    return true;
  }
  if (!backwards && active === last) {
    first.focus();
    return true;
  }
  return false;
}

/** Props for the dialog element; spread them on it and give it a name (aria-label or aria-labelledby). */
export function useModalDialog<T extends HTMLElement = HTMLDivElement>(
  onClose: () => void,
  options: ModalDialogOptions = {},
): ModalDialogProps<T> {
  const ref = useRef<T | null>(null);
  const latest = useRef({ onClose, options });
  latest.current = { onClose, options };

  useLayoutEffect(() => {
    const dialog = ref.current;
    if (!dialog) return;
    // The opener may be gone already when the dialog is drawn in its place.
    const opener = focusIsLost() ? lastFocusedElement() : (document.activeElement as HTMLElement);
    openDialogs.push(dialog);
    const first = latest.current.options.initialFocus?.current ?? tabStopsWithin(dialog)[0] ?? dialog;
    first.focus();
    return () => {
      openDialogs.splice(openDialogs.indexOf(dialog), 1);
      // Back to the opener, unless the user has already put focus somewhere else.
      const now = document.activeElement;
      if (!focusIsLost() && now && !dialog.contains(now)) return;
      if (opener?.isConnected) {
        opener.focus();
        return;
      }
      // An opener that the closing redraws is back once this commit is done.
      queueMicrotask(() => {
        if (!focusIsLost()) return;
        const target = (opener && twinOf(opener)) ?? latest.current.options.fallbackFocus?.();
        target?.focus();
      });
    };
  }, []);

  const lockScroll = options.lockScroll ?? false;
  useEffect(() => {
    if (!lockScroll) return;
    const saved = document.body.style.overflow;
    document.body.style.overflow = 'hidden';
    return () => {
      document.body.style.overflow = saved;
    };
  }, [lockScroll]);

  // Focus left on the page behind (a click outside the panel): Tab and Escape still belong to the dialog.
  useEffect(() => {
    const onKey = (event: globalThis.KeyboardEvent) => {
      const dialog = ref.current;
      if (!dialog || openDialogs[openDialogs.length - 1] !== dialog) return;
      if (event.target instanceof Node && dialog.contains(event.target)) return;
      if (event.key === 'Escape') {
        event.preventDefault();
        latest.current.onClose();
      } else if (event.key === 'Tab' && wrapTab(dialog, event.shiftKey, document.activeElement)) {
        event.preventDefault();
      }
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, []);

  return {
    ref,
    role: 'dialog',
    'aria-modal': true,
    tabIndex: -1,
    onKeyDown: (event) => {
      event.stopPropagation();
      if (event.key === 'Escape') {
        event.preventDefault();
        latest.current.onClose();
      } else if (event.key === 'Tab' && ref.current && wrapTab(ref.current, event.shiftKey, document.activeElement)) {
        event.preventDefault();
      }
    },
    onClick: (event) => event.stopPropagation(),
  };
}
