// The word a narration lights is kept in sight: when it leaves what its
// scrolling areas show (a zoomed book page, a booklet page at large letters
// scrolled down while its title is read), it is scrolled back the least way;
// while it stays in view nothing moves, so a child who scrolls is not pulled
// back until the next word lights.

/** The room an area leaves at one end for what is pinned over it (its scroll-padding). */
const padding = (value: string) => parseFloat(value) || 0;

/**
 * Whether an element stands wholly or partly outside what one of its
 * scrolling areas shows, the room each leaves at its ends for what is pinned
 * over it (the booklet's audio bar) counted as outside.
 */
export function outOfView(element: Element): boolean {
  const r = element.getBoundingClientRect();
  for (let e = element.parentElement; e; e = e.parentElement) {
    const style = getComputedStyle(e);
    if (!/auto|scroll/.test(style.overflowX + style.overflowY)) continue;
    const v = e.getBoundingClientRect();
    const left = v.left + e.clientLeft;
    const top = v.top + e.clientTop;
    if (
      r.left < left + padding(style.scrollPaddingLeft) ||
      r.top < top + padding(style.scrollPaddingTop) ||
      r.right > left + e.clientWidth - padding(style.scrollPaddingRight) ||
      r.bottom > top + e.clientHeight - padding(style.scrollPaddingBottom)
    ) {
      return true;
    }
  }
  return false;
}

/** Brings a lit word back into view when it has left it, the least way. */
export function keepInView(word: Element | null | undefined): void {
  if (word && outOfView(word)) word.scrollIntoView({ block: 'nearest', inline: 'nearest' });
}

/**
 * Follows the lit word inside `area` (the first element `lit` selects) while
 * it lasts: each time another word lights, it is kept in view. Returns the undo.
 */
export function followLitWord(area: HTMLElement, lit: string): () => void {
  let last: Element | null = null;
  const follow = () => {
    const word = area.querySelector(lit);
    if (word === last) return;
    last = word;
    keepInView(word);
  };
  follow();
  const observer = new MutationObserver(follow);
  observer.observe(area, { subtree: true, childList: true, attributes: true, attributeFilter: ['class', 'data-active'] });
  return () => observer.disconnect();
}
