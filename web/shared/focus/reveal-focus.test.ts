import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { keepFocusInView } from './reveal-focus';

const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(undefined)));
const byId = (id: string) => document.getElementById(id) as HTMLElement;

let stop: () => void;
let scrolled: { id: string; options: unknown }[];
beforeEach(() => {
  document.body.innerHTML = '<main id="area"><button id="a">A</button><textarea id="text"></textarea><div id="scope" data-focus-parked tabindex="-1"></div></main><button id="out">Fuera</button>';
  scrolled = [];
  Element.prototype.scrollIntoView = vi.fn(function (this: Element, options?: unknown) {
    scrolled.push({ id: this.id, options });
  });
  stop = keepFocusInView(byId('area'));
});
afterEach(() => {
  stop();
  document.body.innerHTML = '';
});

describe('keepFocusInView', () => {
  it.each([
    { what: 'a control of the area is brought nearest into view after the focus', focus: ['a'], expected: [{ id: 'a', options: { block: 'nearest', inline: 'nearest' } }] },
    { what: 'a control outside the area is left to the browser', focus: ['out'], expected: [] },
    { what: 'a scope the focus rescue parked keeps its place', focus: ['scope'], expected: [] },
    { what: 'focus gone on before the frame: nothing scrolls for it', focus: ['a', 'out'], expected: [] },
  ])('$what', async ({ focus, expected }) => {
    for (const id of focus) byId(id).focus();
    await frame();
    await frame();
    expect(scrolled).toEqual(expected);
  });

  it.each([
    { what: 'taller than the room clear of the end room: its start is shown', height: 301, block: 'start' },
    { what: 'as tall as that room: brought nearest', height: 300, block: 'nearest' },
  ])('$what', async ({ height, block }) => {
    const area = byId("area");
    Object.defineProperty(area, 'clientHeight', { configurable: true, value: 500 });
    area.style.scrollPaddingBottom = '200px';
    // A text field shows its ring however it was focused.
    vi.spyOn(byId('text'), 'getBoundingClientRect').mockReturnValue({ height } as DOMRect);
    byId('text').focus();
    await frame();
    await frame();
    expect(scrolled).toEqual([{ id: 'text', options: { block, inline: 'nearest' } }]);
  });

  /** A ResizeObserver whose report the test gives. */
  function stubSizeWatch() {
    const watch = { watched: [] as Element[], report: () => {} };
    vi.stubGlobal(
      'ResizeObserver',
      class {
        constructor(callback: () => void) {
          watch.report = callback;
        }
        observe(el: Element) {
          watch.watched.push(el);
        }
        disconnect() {
          watch.watched = [];
        }
      },
    );
    return watch;
  }

  it.each([
    { what: 'content above the focused control grows while nothing scrolls: the area follows it', scrollBetween: 0, moved: 3576, scrollTop: 1140 + 3576 },
    { what: 'it shrinks: the area follows it up', scrollBetween: 0, moved: -657, scrollTop: 1140 - 657 },
    { what: 'a scroll not yet reported moved it: left alone', scrollBetween: 300, moved: -300, scrollTop: 1440 },
  ])('$what', async ({ scrollBetween, moved, scrollTop }) => {
    stop();
    document.body.innerHTML = '<main id="area"><div id="page"><button id="a">A</button></div></main>';
    const size = stubSizeWatch();
    try {
      const area = byId('area');
      stop = keepFocusInView(area);
      expect(size.watched).toEqual([byId('page')]);
      let top = 206;
      vi.spyOn(byId('a'), 'getBoundingClientRect').mockImplementation(() => ({ top }) as DOMRect);
      // Focused from the keyboard (jsdom draws no ring: the selector is unknown to it, so yes).
      area.scrollTop = 1140;
      byId('a').focus();
      area.scrollTop += scrollBetween;
      top += moved;
      size.report();
      expect(area.scrollTop).toBe(scrollTop);
    } finally {
      vi.unstubAllGlobals();
    }
  });

  it('stops with its undo', async () => {
    stop();
    byId('a').focus();
    await frame();
    expect(scrolled).toEqual([]);
  });
});
