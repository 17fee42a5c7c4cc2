import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { keepFocusInView } from './reveal-focus';

const frame = () => new Promise((resolve) => requestAnimationFrame(() => resolve(undefined)));
const byId = (id: string) => document.getElementById(id) as HTMLElement;

let stop: () => void;
let scrolled: { id: string; options: unknown }[];
beforeEach(() => {
  document.body.innerHTML = '<main id="area"><button id="a">A</button><div id="scope" data-focus-parked tabindex="-1"></div></main><button id="out">Fuera</button>';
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

  it('stops with its undo', async () => {
    stop();
    byId('a').focus();
    await frame();
    expect(scrolled).toEqual([]);
  });
});
