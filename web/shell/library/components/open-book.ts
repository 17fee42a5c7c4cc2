import type { MouseEvent } from 'react';

/** From the click to the navigation; the overlay then fades and is removed. */
export const OPEN_BOOK_NAVIGATE_MS = 640;
export const OPEN_BOOK_FADE_MS = 220;
export const OPEN_BOOK_REMOVE_MS = 260;

function prefersReducedMotion(): boolean {
  return typeof window.matchMedia === 'function' && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
}

/**
 * Click handler for a button holding a `HardcoverBook`: zooms a copy of the
 * book open over the window and calls `go` while the copy still covers it,
 * so the next screen appears behind the opened page.
 */
export function openBookAndGo(event: MouseEvent<HTMLElement>, { title, go }: { title: string; go: () => void }): void {
  if (event.defaultPrevented || event.button !== 0) return;
  event.preventDefault();

  const book = event.currentTarget.querySelector<HTMLElement>('.ds-hb');
  if (!book || prefersReducedMotion()) {
    go();
    return;
  }

  const { left, top, width, height } = book.getBoundingClientRect();
  const overlay = document.createElement('div');
  overlay.className = 'ds-opener ds-keep';
  overlay.setAttribute('role', 'status');
  overlay.setAttribute('aria-label', `Abriendo ${title}`);

  const copy = book.cloneNode(true) as HTMLElement;
  copy.classList.remove('ds-hb-fit');
  copy.querySelector('.ds-hb-inside')?.replaceChildren();
  Object.assign(copy.style, {
    position: 'fixed',
    left: `${left}px`,
    top: `${top}px`,
    width: `${width}px`,
    height: `${height}px`,
    margin: '0',
  });
  overlay.appendChild(copy);
  document.body.appendChild(overlay);

  const vw = window.innerWidth;
  const vh = window.innerHeight;
  // A book not laid out (no size) has nothing to grow from.
  const scale = width > 0 && height > 0 ? Math.max(vw / width, vh / height) * 1.25 : 1;
  const dx = vw / 2 - (left + width / 2);
  const dy = vh / 2 - (top + height / 2);

  // Two frames, so the copy is painted in place before it starts to move.
  requestAnimationFrame(() =>
    requestAnimationFrame(() => {
      copy.classList.add('is-opening');
      copy.style.transform = `translate(${dx}px, ${dy}px) scale(${scale})`;
      setTimeout(() => {
        go();
        overlay.style.transition = `opacity ${OPEN_BOOK_FADE_MS}ms linear`;
        overlay.style.opacity = '0';
        setTimeout(() => overlay.remove(), OPEN_BOOK_REMOVE_MS);
      }, OPEN_BOOK_NAVIGATE_MS);
    }),
  );
}
