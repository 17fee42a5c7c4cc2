// Focus rings as painted: every control of a part of the page is focused in
// turn as the keyboard would show it (the caller has pressed a key first, so a
// focus from script shows its ring), and its ring is measured where it lies.
// Shared by the block sweep (inside one block) and the passes over the
// screens and their chrome (the whole window).

import { Key } from 'selenium-webdriver';

import { PAINT_KIT } from './contrast.mjs';
import { openRoute, settle, storeSetting, waitFor } from './harness.mjs';
import { READY } from './screens.mjs';

const RING_FAULTS = `${PAINT_KIT}
  const [, , boundary, faint] = arguments;
  const out = [];
  const scrolls = (v) => v === 'auto' || v === 'scroll';
  const CLEAR = 'rgba(0, 0, 0, 0)';
  const SHADOW = /((?:rgba?|oklab|oklch|lab|lch|color)\\([^)]*\\)|#[0-9a-f]+)\\s+(-?[\\d.]+)px\\s+(-?[\\d.]+)px\\s+([\\d.]+)px\\s+([\\d.]+)px(\\s+inset)?/gi;
  const nameOf = (el) => (el.getAttribute('aria-label') || el.textContent || el.getAttribute('placeholder') || el.tagName).replace(/\\s+/g, ' ').trim().slice(0, 40);
  // The edges a box cuts what it holds at, on screen, or null for a box that
  // cuts nothing. Sizes and scroll offsets are the box's own, before a zoomed
  // page's scale; a scrolling area cuts only what lies past the ends of what it scrolls.
  const clipOf = (a) => {
    const as = getComputedStyle(a);
    const paint = /paint|strict|content/.test(as.contain);
    const cutX = paint || as.overflowX !== 'visible';
    const cutY = paint || as.overflowY !== 'visible';
    if (!cutX && !cutY) return null;
    const ar = a.getBoundingClientRect();
    const sx = a.offsetWidth ? ar.width / a.offsetWidth : 1;
    const sy = a.offsetHeight ? ar.height / a.offsetHeight : 1;
    const box = { cutX, cutY, left: ar.left + a.clientLeft * sx, top: ar.top + a.clientTop * sy };
    box.right = box.left + a.clientWidth * sx;
    box.bottom = box.top + a.clientHeight * sy;
    box.view = { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
    box.scrollsX = scrolls(as.overflowX);
    box.scrollsY = scrolls(as.overflowY);
    if (box.scrollsX) { box.left -= a.scrollLeft * sx; box.right = box.left + a.scrollWidth * sx; }
    if (box.scrollsY) { box.top -= a.scrollTop * sy; box.bottom = box.top + a.scrollHeight * sy; }
    return box;
  };
  // Where a ring inside a scrolling area lies once scrolled into its view:
  // the boxes round that area cut only what the area shows.
  const shift = (lo, hi, min, max) => (lo < min ? [min, min + hi - lo] : hi > max ? [max - (hi - lo), max] : [lo, hi]);
  const scrolledTo = (box, ring) => {
    const to = { ...ring };
    if (box.scrollsX) [to.left, to.right] = shift(ring.left, ring.right, box.view.left, box.view.right);
    if (box.scrollsY) [to.top, to.bottom] = shift(ring.top, ring.bottom, box.view.top, box.view.bottom);
    return to;
  };
  // The window: a fixed box stays in its view, the rest may scroll to the
  // document's ends, and outlines add nothing to how far it scrolls.
  const windowOf = (el) => {
    const view = document.documentElement;
    for (let e = el; e; e = e.parentElement) {
      if (getComputedStyle(e).position === 'fixed') return { cutX: true, cutY: true, left: 0, top: 0, right: view.clientWidth, bottom: view.clientHeight };
    }
    const doc = document.scrollingElement ?? view;
    const left = -doc.scrollLeft;
    const top = -doc.scrollTop;
    return { cutX: true, cutY: true, left, top, right: left + Math.max(doc.scrollWidth, view.clientWidth), bottom: top + Math.max(doc.scrollHeight, view.clientHeight) };
  };
  const cutsOf = (box, ring) => {
    const cut = [];
    if (box.cutX && ring.left < box.left - 0.5) cut.push('left ' + (box.left - ring.left).toFixed(0));
    if (box.cutX && ring.right > box.right + 0.5) cut.push('right ' + (ring.right - box.right).toFixed(0));
    if (box.cutY && ring.top < box.top - 0.5) cut.push('top ' + (box.top - ring.top).toFixed(0));
    if (box.cutY && ring.bottom > box.bottom + 0.5) cut.push('bottom ' + (ring.bottom - box.bottom).toFixed(0));
    return cut;
  };
  const controls = root.querySelectorAll('button, input:not([type="hidden"]), select, textarea, a[href], [tabindex]:not([tabindex="-1"])');
  for (const el of controls) {
    if (el.disabled || el.closest('[hidden], [inert]')) continue;
    const first = el.getBoundingClientRect();
    if (first.width === 0 || first.height === 0) continue;
    el.focus({ preventScroll: true });
    if (document.activeElement !== el || !el.matches(':focus-visible')) continue;
    // A ring that fades or grows in is measured as it ends.
    for (const t of el.getAnimations()) if (t instanceof CSSTransition) t.finish();
    const s = getComputedStyle(el);
    const width = s.outlineStyle === 'none' ? 0 : parseFloat(s.outlineWidth) || 0;
    const offset = parseFloat(s.outlineOffset) || 0;
    const halo = [...s.boxShadow.matchAll(SHADOW)].find(([, colour, x, y, blur, spread]) => +x === 0 && +y === 0 && +blur === 0 && +spread >= 1 && parse(colour).a > 0);
    const r = el.getBoundingClientRect();
    const scale = el.offsetWidth ? r.width / el.offsetWidth : 1;
    const reach = Math.max(0, offset + width, halo && !halo[6] ? +halo[5] : 0) * scale;
    const ring = { left: r.left - reach, top: r.top - reach, right: r.right + reach, bottom: r.bottom + reach };
    let cut = [];
    let at = ring;
    for (let a = el.parentElement; a && !cut.length; a = a.parentElement) {
      if (boundary ? !boundary.contains(a) : a === document.body || a === document.documentElement) break;
      const box = clipOf(a);
      if (!box) continue;
      cut = cutsOf(box, at);
      at = scrolledTo(box, at);
    }
    if (!boundary && !cut.length) cut = cutsOf(windowOf(el), at);
    if (cut.length) out.push('focus ring of ' + JSON.stringify(nameOf(el)) + ' cut off (px): ' + cut.join(', '));
    if (!faint) continue;
    // The ring and its halo against the ground they lie on: the control's own
    // for a ring drawn inside it, what holds it for one drawn round it. One of
    // the two standing out at 3:1 shows where the focus is.
    if (width === 0 && !halo) { out.push('focus of ' + JSON.stringify(nameOf(el)) + ' draws no ring'); continue; }
    const inside = offset + width <= 0;
    const ground = inside ? el : el.parentElement;
    const inks = [];
    if (width > 0) inks.push(painted(ground, s.outlineColor));
    if (halo) inks.push(painted(halo[6] ? el : el.parentElement, halo[1]));
    if (inks.some((ink) => ink === null)) continue;
    const best = Math.max(...inks.map(({ fg, bg }) => ratio(fg, bg)));
    if (best < 3) out.push('focus ring of ' + JSON.stringify(nameOf(el)) + ' at ' + round(best) + ':1 against its ground');
  }
  document.activeElement?.blur();
  return out;`;

/**
 * One line for each control inside `root` (an element) whose focus ring is
 * cut off: inside `boundary` (an element), by the boxes between the control
 * and it that clip or scroll; with none, by every box up to the page and by
 * the window itself. With `faint`, also one for each ring that stands out
 * less than 3:1 from the ground it is drawn on (the ring or its halo,
 * whichever stands out more), and each control that draws no ring at all.
 * The focus is let go at the end.
 */
export function ringFaults(driver, root, { boundary = null, faint = true } = {}) {
  return driver.executeScript(RING_FAULTS, root, null, boundary, faint);
}

/**
 * Opens each of `states` in turn as screens.mjs lists them ({name, hash?,
 * act?, ready?}; `pre`, a condition to wait for before `act`), presses Tab
 * and measures the rings of the open dialog's controls, or of the whole
 * window's when none is open. Resolves the lines of ringFaults, each led by
 * `where` and the state's name.
 */
export async function ringFaultsOn(driver, states, where) {
  const out = [];
  for (const state of states) {
    const what = `${where} / ${state.name}`;
    if (state.hash) await openRoute(driver, state.hash);
    if (state.pre) await waitFor(driver, () => driver.executeScript(state.pre), `${what}: ready to act`, 30_000);
    if (state.act) await driver.executeScript(state.act);
    await waitFor(driver, () => driver.executeScript(state.ready ?? READY), what, 30_000);
    await settle(driver);
    await driver.actions().sendKeys(Key.TAB).perform();
    const root = await driver.executeScript(`return document.querySelector('[role="dialog"][aria-modal="true"]') ?? document.body`);
    for (const line of await ringFaults(driver, root)) out.push(`${what}: ${line}`);
  }
  return out;
}

/** A script expression for the button whose accessible name is `label`, for a state's `pre` and `act`. */
export const buttonNamed = (label) => `[...document.querySelectorAll('button')].find((b) => b.getAttribute('aria-label') === ${JSON.stringify(label)})`;

/**
 * Stores the reader's level, the booklet's theme and both zooms as the
 * panels keep them ({level, theme, zoom, readerScale}; the rest at their
 * defaults) and loads the page again, which reads them.
 */
export async function storeLook(driver, { level = 0, theme = 'normal', zoom = 100, readerScale = undefined }) {
  for (const [key, value] of [
    ['books-accessibility', { state: { contrast: level, ...(readerScale === undefined ? {} : { readerScale }) }, version: 1 }],
    ['fasciculos-accessibility', { state: { contrastTheme: theme, zoom }, version: 4 }],
  ]) {
    await storeSetting(driver, key, value);
  }
  await driver.navigate().refresh();
}
