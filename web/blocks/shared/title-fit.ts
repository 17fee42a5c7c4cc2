import { useLayoutEffect, useState } from 'react';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';

/**
 * The share of its full size a title is drawn at, so that its widest word
 * (`widest`, drawn at `current`) fits the row it stands in (`room`), but
 * never below `least` (the reader's own letter size): a word still too wide
 * there breaks instead. It grows back only by a clear step, so that rounding
 * cannot make it swing.
 */
export function titleScale(widest: number, room: number, current: number, least = 0): number {
  if (!(widest > 0) || !(room > 0) || !(current > 0)) return current;
  const floor = Math.min(1, Math.max(0, least));
  const fitting = Math.max(floor, Math.min(1, Math.floor(((room * current) / widest) * 1000) / 1000));
  if (widest > room) return Math.max(floor, Math.min(fitting, current - 0.001));
  return fitting > current + 0.01 || fitting === 1 ? fitting : current;
}

/**
 * The width of the widest word in `text`'s lettering on screen, however its
 * lines break it and whatever elements its letters are drawn in (a letter of
 * its own colour); a listen button's label is no word of it.
 */
function widestWord(text: HTMLElement): number {
  const walker = document.createTreeWalker(text, NodeFilter.SHOW_TEXT);
  const range = document.createRange();
  // Test pages lay nothing out.
  if (typeof range.getClientRects !== 'function') return 0;
  let widest = 0;
  let word = 0;
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    if (node.parentElement?.closest('button')) continue;
    for (const piece of (node.textContent ?? '').matchAll(/\s+|\S+/g)) {
      if (/\s/.test(piece[0])) {
        word = 0;
        continue;
      }
      // A word in an element of its own takes that element's padding along (a read-along word's).
      const owner = node.parentElement;
      let boxes: DOMRectList;
      if (owner && owner !== text && owner.textContent === piece[0]) boxes = owner.getClientRects();
      else {
        range.setStart(node, piece.index);
        range.setEnd(node, piece.index + piece[0].length);
        boxes = range.getClientRects();
      }
      word += Array.from(boxes).reduce((sum, r) => sum + r.width, 0);
      widest = Math.max(widest, word);
    }
  }
  return widest;
}

export interface TitleFit {
  /** The share of its full size the title is drawn at. */
  scale: number;
  /** At the reader's letter size and a word still wider than the row: words may break. */
  breaks: boolean;
}

/**
 * The fit of the title `text` (whose font size is `scale * full` em of its
 * parent's) in `row`: smaller only while its widest word is wider than the
 * row, never smaller than the letter size the reader chose (the page's
 * `.reading-root`), measured again when the row changes size (window), when
 * the reading letters or spacing change, when a font loads and when `words`
 * changes. Lengths are layout pixels, which the page's zoom leaves alone.
 * `leastPx` gives that letter size where no `.reading-root` holds it (a book's screens).
 */
export function useTitleFit(text: HTMLElement | null, row: HTMLElement | null, words: string, full = 1, leastPx?: number): TitleFit {
  const [fit, setFit] = useState<TitleFit>({ scale: 1, breaks: false });
  const letters = fasciculosAccessibilityStore((s) => `${s.fontFamily} ${s.fontSize} ${s.letterSpacing} ${s.wordSpacing}`);
  useLayoutEffect(() => {
    const parent = text?.parentElement;
    if (!text || !parent || !row) return;
    const measure = () => {
      const parentSize = parseFloat(getComputedStyle(parent).fontSize);
      // The size drawn now, read from the page rather than the state, which may not have reached it yet.
      const drawn = parseFloat(getComputedStyle(text).fontSize) / (full * parentSize);
      if (!(drawn > 0) || !(row.offsetWidth > 0)) return;
      // Words are measured on screen, where the page's zoom has scaled them.
      const zoom = row.getBoundingClientRect().width / row.offsetWidth;
      const widest = widestWord(text) / zoom;
      const reading = text.closest('.reading-root');
      const leastSize = leastPx ?? (reading ? parseFloat(getComputedStyle(reading).fontSize) : 0);
      const least = leastSize / (full * parentSize);
      // A pixel spare: a word of running text that fills its line to the last fraction of one still breaks.
      const room = row.clientWidth - 1;
      const scale = titleScale(widest, room, drawn, least);
      const breaks = scale <= least && (widest * scale) / drawn > room;
      setFit((was) => (was.scale === scale && was.breaks === breaks ? was : { scale, breaks }));
    };
    measure();
    // New letters may reach the page after this commit; fonts may load late.
    const frame = requestAnimationFrame(measure);
    document.fonts?.addEventListener('loadingdone', measure);
    // The row only: the title's own boxes change with its size, and watching
    // them set the size swinging back and forth, which moved the page under
    // the keyboard focus.
    const observer = typeof ResizeObserver === 'undefined' ? null : new ResizeObserver(measure);
    observer?.observe(row);
    return () => {
      cancelAnimationFrame(frame);
      document.fonts?.removeEventListener('loadingdone', measure);
      observer?.disconnect();
    };
  }, [text, row, words, letters, full, leastPx]);
  return fit;
}
