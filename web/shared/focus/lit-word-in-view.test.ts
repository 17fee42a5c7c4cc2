import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { followLitWord, keepInView, outOfView } from './lit-word-in-view';

const byId = (id: string) => document.getElementById(id) as HTMLElement;
const box = (left: number, top: number, width: number, height: number) =>
  ({ left, top, width, height, right: left + width, bottom: top + height, x: left, y: top, toJSON: () => ({}) }) as DOMRect;

// An area 400 × 300 at (0, 0) that scrolls, holding words placed by `at`.
let at: Record<string, DOMRect>;
let scrolled: string[];
beforeEach(() => {
  document.body.innerHTML =
    '<main id="area" style="overflow-y: auto"><p><span id="one">uno</span> <span id="two">dos</span></p></main>';
  const area = byId('area');
  Object.defineProperty(area, 'clientWidth', { configurable: true, value: 400 });
  Object.defineProperty(area, 'clientHeight', { configurable: true, value: 300 });
  at = { area: box(0, 0, 400, 300), one: box(10, 10, 40, 20), two: box(10, 10, 40, 20) };
  vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
    return at[this.id] ?? box(0, 0, 0, 0);
  });
  scrolled = [];
  Element.prototype.scrollIntoView = vi.fn(function (this: Element, options?: unknown) {
    expect(options).toEqual({ block: 'nearest', inline: 'nearest' });
    scrolled.push(this.id);
  });
});
afterEach(() => {
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

describe('outOfView', () => {
  it.each([
    { what: 'inside the area', word: box(10, 10, 40, 20), padding: '', out: false },
    { what: 'above the area (scrolled past)', word: box(10, -30, 40, 20), padding: '', out: true },
    { what: 'partly below the area', word: box(10, 290, 40, 20), padding: '', out: true },
    { what: 'past its right side', word: box(380, 10, 40, 20), padding: '', out: true },
    { what: 'under the room kept at its end for the pinned bar', word: box(10, 250, 40, 20), padding: '60px', out: true },
    { what: 'clear of that room', word: box(10, 210, 40, 20), padding: '60px', out: false },
  ])('$what: $out', ({ word, padding, out }) => {
    byId('area').style.scrollPaddingBottom = padding;
    at.one = word;
    expect(outOfView(byId('one'))).toBe(out);
  });

  it('an inner area that shows the word does not hide that the outer one has scrolled it away', () => {
    byId('area').innerHTML = '<div id="inner" style="overflow-x: auto"><span id="one">uno</span></div>';
    Object.defineProperty(byId('inner'), 'clientWidth', { configurable: true, value: 400 });
    Object.defineProperty(byId('inner'), 'clientHeight', { configurable: true, value: 40 });
    at.inner = box(0, -100, 400, 40);
    at.one = box(10, -90, 40, 20);
    expect(outOfView(byId('one'))).toBe(true);
  });

  it('keepInView leaves a word in view alone and brings one out of view in, and takes no word', () => {
    keepInView(byId('one'));
    at.two = box(10, -40, 40, 20);
    keepInView(byId('two'));
    keepInView(null);
    expect(scrolled).toEqual(['two']);
  });
});

describe('followLitWord', () => {
  const light = (id: string | null) => {
    for (const w of ['one', 'two']) byId(w).classList.toggle('lit', w === id);
  };
  // MutationObserver answers after the change, in a microtask.
  const settled = () => new Promise((resolve) => setTimeout(resolve));

  it('brings each newly lit word that stands out of view back, and only when another lights', async () => {
    at.one = box(10, -40, 40, 20);
    at.two = box(10, 400, 40, 20);
    light('one');
    const stop = followLitWord(byId('area'), '.lit');
    expect(scrolled).toEqual(['one']);
    // The same word lit still (a class of something else changes): the child's own scroll stays.
    byId('area').classList.add('busy');
    await settled();
    expect(scrolled).toEqual(['one']);
    light('two');
    await settled();
    expect(scrolled).toEqual(['one', 'two']);
    stop();
    light('one');
    await settled();
    expect(scrolled).toEqual(['one', 'two']);
  });

  it('leaves the page where it is while each lit word is in view', async () => {
    const stop = followLitWord(byId('area'), '.lit');
    light('one');
    await settled();
    light('two');
    await settled();
    light(null);
    await settled();
    stop();
    expect(scrolled).toEqual([]);
  });
});
