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
  // How a box stands among what it is drawn with: a stacking context of
  // its own (a z-index on a positioned box or an item, a move, a fade...)
  // at its z-index, or a positioned box at 0, both drawn after the flow of
  // their layer (and after the outlines drawn in it); null for the flow.
  const stacking = (e) => {
    const es = getComputedStyle(e);
    const item = /flex|grid/.test(getComputedStyle(e.parentElement ?? e).display);
    const z = es.zIndex === 'auto' ? null : Number(es.zIndex);
    const moved = ['transform', 'translate', 'scale', 'rotate', 'filter', 'backdropFilter', 'clipPath', 'mask'].some((p) => es[p] && es[p] !== 'none');
    if (z !== null && (es.position !== 'static' || item)) return { context: true, z };
    if (moved || Number(es.opacity) < 1 || es.mixBlendMode !== 'normal' || es.isolation === 'isolate') return { context: true, z: 0 };
    return es.position !== 'static' ? { context: false, z: 0 } : null;
  };
  // The order key of a chain of boxes below a shared ancestor: the first
  // stacking context in it decides, else a positioned box, else the flow.
  const orderOf = (chain) => {
    let key = null;
    for (const e of chain) {
      const s = stacking(e);
      if (s?.context) return s.z;
      if (s && key === null) key = 0;
    }
    return key;
  };
  // Whether an element paints anything at a point: a fill, a picture, or a border it lies on.
  const paintsAt = (e, x, y) => {
    const es = getComputedStyle(e);
    if (Number(es.opacity) === 0) return false;
    if (parse(es.backgroundColor).a > 0 || es.backgroundImage !== 'none') return true;
    if (e.matches('img, svg, video, canvas, iframe')) return true;
    const b = e.getBoundingClientRect();
    const k = e.offsetWidth ? b.width / e.offsetWidth : 1;
    const edge = (side, d) => es['border' + side + 'Style'] !== 'none' && parse(es['border' + side + 'Color']).a > 0 && d >= 0 && d < parseFloat(es['border' + side + 'Width']) * k;
    return edge('Left', x - b.left) || edge('Right', b.right - x) || edge('Top', y - b.top) || edge('Bottom', b.bottom - y);
  };
  // Whether what \`other\` paints lies over the ring of \`el\`. An outline is drawn
  // after the flow of its layer, so only a box with a layer of its own, later
  // or higher, covers it; a halo is drawn with the control's fill, so a later
  // box of the same flow covers it too.
  const paintsOver = (el, other, outline) => {
    const up = (e) => { const chain = []; for (; e; e = e.parentElement) chain.unshift(e); return chain; };
    const a = up(el);
    const b = up(other);
    let i = 0;
    while (i < a.length && i < b.length && a[i] === b[i]) i++;
    const mine = orderOf(a.slice(i));
    const theirs = orderOf(b.slice(i));
    const later = a[i] && b[i] ? Boolean(a[i].compareDocumentPosition(b[i]) & Node.DOCUMENT_POSITION_FOLLOWING) : true;
    if (theirs !== null && mine === null) return true;
    if (mine !== null && theirs === null) return false;
    if (mine !== null) return theirs > mine || (theirs === mine && later);
    return !outline && later;
  };
  // What lies over the ring on each side, \`d\` outside the border box, at
  // a quarter, half and three quarters of the side, or nothing.
  const coversOf = (el, d, outline) => {
    const r = el.getBoundingClientRect();
    const points = [];
    for (const f of [0.25, 0.5, 0.75]) {
      const x = r.left + r.width * f;
      const y = r.top + r.height * f;
      points.push(['left', r.left - d, y], ['right', r.right + d, y], ['top', x, r.top - d], ['bottom', x, r.bottom + d]);
    }
    const found = [];
    // A control hidden there itself (under a bar the page scrolls beneath)
    // says nothing of its ring.
    const seen = (side, x, y) => {
      const px = side === 'left' ? r.left + 1 : side === 'right' ? r.right - 1 : x;
      const py = side === 'top' ? r.top + 1 : side === 'bottom' ? r.bottom - 1 : y;
      const top = document.elementFromPoint(px, py);
      return top !== null && (top === el || el.contains(top));
    };
    for (const [side, x, y] of points) {
      if (x < 0 || y < 0 || x >= innerWidth || y >= innerHeight || !seen(side, x, y)) continue;
      for (const other of document.elementsFromPoint(x, y)) {
        if (other === el || el.contains(other)) continue;
        if (!paintsAt(other, x, y)) continue;
        if (!other.contains(el) && paintsOver(el, other, outline)) {
          const line = side + ' by ' + JSON.stringify(nameOf(other).slice(0, 20) || other.tagName.toLowerCase());
          if (!found.includes(line)) found.push(line);
        }
        break;
      }
    }
    return found;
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
    // The ring's first pixel outside the border box: the part that must
    // show; a neighbour reaching only its outer edge leaves most of it.
    const near = (width > 0 && offset + width > 0 ? Math.max(0, offset) + Math.min(1, width / 2) : halo && !halo[6] ? Math.min(1, +halo[5] / 2) : 0) * scale;
    if (near > 0) {
      // Sampled in the middle of the view, clear of the bars pinned at its
      // edges, as focus would show it; the boxes scrolled go back after.
      const scrolled = [];
      for (let a = el.parentElement; a; a = a.parentElement) scrolled.push([a, a.scrollLeft, a.scrollTop]);
      if (document.scrollingElement) scrolled.push([document.scrollingElement, document.scrollingElement.scrollLeft, document.scrollingElement.scrollTop]);
      el.scrollIntoView({ block: 'center', inline: 'center' });
      const covers = coversOf(el, Math.max(0.5, near), width > 0 && offset + width > 0);
      for (const [a, x, y] of scrolled) { a.scrollLeft = x; a.scrollTop = y; }
      if (covers.length) out.push('focus ring of ' + JSON.stringify(nameOf(el)) + ' painted over: ' + covers.join(', '));
    }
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
    try {
      await waitFor(driver, () => driver.executeScript(state.ready ?? READY), what, 30_000);
    } catch (e) {
      // What the screen shows tells a list still loading from a screen gone wrong.
      const says = await driver.executeScript(`return location.hash + ' ' + document.body.innerText.replace(/\\s+/g, ' ').slice(0, 400)`).catch(() => '?');
      e.message += `; at ${says}`;
      throw e;
    }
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
