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

  it('stops with its undo', async () => {
    stop();
    byId('a').focus();
    await frame();
    expect(scrolled).toEqual([]);
  });
});
