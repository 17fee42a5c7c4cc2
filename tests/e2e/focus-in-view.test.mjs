// Keyboard focus never lands out of sight: Tab through every page of every
// sample booklet, from the header's last control to the end of the page. In
// the default window each control that takes focus must lie inside the
// visible part of every area that scrolls or clips it, with nothing over it
// (what the page shows at its centre and near its top is the control itself).
// In a narrow window with the page zoomed and the largest letters, where the
// pinned header and the round buttons over the page's corner cover more of
// it, each must be in sight from top to bottom and under nothing pinned;
// blocks wider than such a page are the layout checks' to judge, and are only
// counted here. Screenshots of the faults go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { PAGE, flatten, openBookletPage, samplePages } from './booklet-pages.mjs';
import { atWindowSizes, hostInvoke, screenshot, settle, storeSetting, visitorSession, waitFor } from './harness.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-focus-in-view-shots');
// More than the controls of the busiest sample page.
const MAX_TABS = 250;
const START = 'header [aria-label="Configuración de accesibilidad"]';

/**
 * Where the focused control stands once any scrolling it set off has come to
 * rest: null when focus has left the page, else its name, its box, the part
 * of the window where it can be seen (every area that scrolls or clips it),
 * and what lies over it, if anything, and whether that is pinned.
 */
const FOCUS_SIGHT = `
  const done = arguments[0];
  const e = document.activeElement;
  if (!e || !document.querySelector('main')?.contains(e)) return done(null);
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  const name = (e.getAttribute('aria-label') || (e.labels && e.labels[0] && e.labels[0].textContent) || e.textContent || e.tagName)
    .replace(/\\s+/g, ' ').trim().slice(0, 60);
  // A control drawn by its label (a visually hidden radio, say) is seen as that label.
  const drawn = (el) => { const r = el.getBoundingClientRect(); return r.width > 2 && r.height > 2; };
  let box = e;
  while (box && !drawn(box)) box = box.parentElement;
  const pinned = (el) => {
    for (let a = el; a && !a.contains(box); a = a.parentElement) if (/fixed|sticky/.test(getComputedStyle(a).position)) return true;
    return false;
  };
  (async () => {
    // A text field is revealed with its caret after the next layout, and an
    // area may scroll smoothly: wait until the box has stood still for three frames.
    const seen = [];
    for (let i = 0; i < 120; i++) {
      const r = box.getBoundingClientRect();
      seen.push(r.left + ',' + r.top);
      if (seen.length >= 4 && seen.slice(-4).every((p) => p === seen[seen.length - 1])) break;
      await frame();
    }
    const r = box.getBoundingClientRect();
    let view = { left: 0, top: 0, right: innerWidth, bottom: innerHeight };
    for (let a = box.parentElement; a && a !== document.documentElement; a = a.parentElement) {
      const s = getComputedStyle(a);
      if (s.overflowX === 'visible' && s.overflowY === 'visible') continue;
      const b = a.getBoundingClientRect();
      // An area inside the zoomed page is drawn larger than its own size.
      const sx = b.width / (a.offsetWidth || b.width) || 1;
      const sy = b.height / (a.offsetHeight || b.height) || 1;
      const left = b.left + a.clientLeft * sx;
      const top = b.top + a.clientTop * sy;
      if (s.overflowX !== 'visible') view = { ...view, left: Math.max(view.left, left), right: Math.min(view.right, left + a.clientWidth * sx) };
      if (s.overflowY !== 'visible') view = { ...view, top: Math.max(view.top, top), bottom: Math.min(view.bottom, top + a.clientHeight * sy) };
    }
    const covers = [];
    const x = (Math.max(r.left, view.left) + Math.min(r.right, view.right)) / 2;
    const top = Math.max(r.top, view.top);
    const bottom = Math.min(r.bottom, view.bottom);
    if (bottom > top && x > view.left && x < view.right) {
      for (const [where, y] of [['centre', (top + bottom) / 2], ['top', top + Math.min(4, (bottom - top) / 2)]]) {
        const hit = document.elementFromPoint(x, y);
        if (hit && (box.contains(hit) || hit.contains(box))) continue;
        const by = hit ? hit.tagName.toLowerCase() + ' ' + JSON.stringify((hit.getAttribute('aria-label') || hit.textContent || '').replace(/\\s+/g, ' ').trim().slice(0, 30)) : 'nothing';
        covers.push({ where, by, pinned: !!hit && pinned(hit) });
      }
    }
    const round = (b) => ({ left: Math.round(b.left), top: Math.round(b.top), right: Math.round(b.right), bottom: Math.round(b.bottom) });
    // How far the focus ring stands out of the control, as drawn (a ring drawn inside reaches nothing).
    const es = getComputedStyle(e);
    const scale = e.offsetHeight ? e.getBoundingClientRect().height / e.offsetHeight : 1;
    const ring = e === box ? Math.max(0, (parseFloat(es.outlineWidth) || 0) + (parseFloat(es.outlineOffset) || 0)) * scale : 0;
    done({ name, tag: e.tagName, block: e.closest('[data-block-type]')?.dataset.blockType ?? null, box: round(r), view: round(view), covers, ring });
  })();`;

const span = (b) => `${b.left}..${b.right} × ${b.top}..${b.bottom}`;

/** Whether [lo, hi] stands inside [vlo, vhi]; a box larger than what shows of its area (a scrolling region) shows at least half that area. */
const fits = (lo, hi, vlo, vhi) => (hi - lo <= vhi - vlo ? lo >= vlo - 1 && hi <= vhi + 1 : Math.min(hi, vhi) - Math.max(lo, vlo) >= (vhi - vlo) / 2);

/** Every fault of a focused control, whole: sideways too, and anything over it. */
function strictFaults({ box, view, covers }) {
  if (!fits(box.left, box.right, view.left, view.right) || !fits(box.top, box.bottom, view.top, view.bottom)) {
    return [`out of sight: ${span(box)} against the visible ${span(view)}`];
  }
  return covers.map((c) => `covered at its ${c.where} by ${c.by}`);
}

/**
 * The focus ring too, above and below the control: a control brought in from
 * its area's top or bottom edge by the least scroll had its ring cut off
 * there. One taller than the area shows its start, as `strictFaults` allows.
 */
function ringFaults(at) {
  const { box, view, ring } = at;
  const faults = strictFaults(at);
  if (faults.length || !ring || box.bottom - box.top + 2 * ring > view.bottom - view.top) return faults;
  if (box.top - ring < view.top - 1) return [`focus ring cut at its top: ${box.top - ring} above the visible ${view.top}`];
  if (box.bottom + ring > view.bottom + 1) return [`focus ring cut at its bottom: ${box.bottom + ring} below the visible ${view.bottom}`];
  return [];
}

/**
 * Up and down and under what is pinned over the page only: at least its first
 * 48 px in sight (a tall text field shows the line with its caret).
 */
function pinnedFaults({ box, view, covers }) {
  const shown = Math.min(box.bottom, view.bottom) - Math.max(box.top, view.top);
  const faults = shown < Math.min(box.bottom - box.top, 48) - 1 ? [`out of sight: ${span(box)} against the visible ${span(view)}`] : [];
  return [...faults, ...covers.filter((c) => c.pinned).map((c) => `under the pinned ${c.by} at its ${c.where}`)];
}

const press = (driver, key) => driver.actions().sendKeys(key).perform();

/**
 * Tabs from the header to the end of the page on show, and with `back` on
 * from there up again with Shift+Tab (controls then come in from the area's
 * top): the faults `judge` finds, and how many others `strictFaults` would.
 */
async function walkPage(driver, where, judge, { back = false } = {}) {
  await settle(driver);
  await driver.executeScript(`document.querySelector('main').scrollTop = 0; document.querySelector('${START}').focus();`);
  const faults = [];
  let others = 0;
  let key = Key.TAB;
  for (let i = 0, seen = 0; i < 2 * MAX_TABS; i++) {
    await press(driver, key === Key.TAB ? Key.TAB : Key.chord(Key.SHIFT, Key.TAB));
    const at = await driver.executeAsyncScript(FOCUS_SIGHT);
    if (at === null) {
      // The first Tab may stay in the header.
      if (i === 0) continue;
      // Tab went past the page's last control, or Shift+Tab back past its first.
      if (!back || key !== Key.TAB || !seen) return { faults, others };
      key = Key.SHIFT;
      continue;
    }
    seen++;
    const found = judge(at);
    if (found.length && !faults.length) await screenshot(driver, path.join(SHOTS, `${where.replace(/\W+/g, '-')}-${i}.png`));
    for (const fault of found) faults.push(`${where}${key === Key.TAB ? '' : ' (back)'}: "${at.name}" (${at.block ?? at.tag}) ${fault}`);
    if (!found.length && strictFaults(at).length) others++;
  }
  faults.push(`${where}: focus still inside the page after ${MAX_TABS} tabs`);
  return { faults, others };
}

/** Every sample page, walked; the faults of all of them. */
async function walkEveryPage(driver, label, judge, options) {
  const faults = [];
  let others = 0;
  for (const { slug, activity, index } of samplePages()) {
    await openBookletPage(driver, slug, activity, index);
    const page = await walkPage(driver, `${label} ${slug}/${activity.slug}/${index + 1}`, judge, options);
    faults.push(...page.faults);
    others += page.others;
  }
  if (judge === pinnedFaults) console.log(`${label}: focused controls cut at a side or overlapped by their own block: ${others}`);
  return faults;
}

describe('keyboard focus in sight', () => {
  const session = visitorSession();

  test('every control Tab and Shift+Tab reach on every booklet page is in sight with its ring, and uncovered', async () => {
    const faults = await walkEveryPage(session.app.driver, 'default', ringFaults, { back: true });
    assert.deepEqual(faults, []);
  });

  test('a card the keyboard reaches beside a raised alphabet card is drawn above it', async () => {
    const { driver } = session.app;
    const at = samplePages().find(({ page }) => flatten(page.content).some((b) => b.type === 'alphabet-grid'));
    await openBookletPage(driver, at.slug, at.activity, at.index);
    await settle(driver);
    // The pointer resting on the first card raises it over its neighbours, as play-all's highlight does.
    const first = await driver.findElement(By.css(`${PAGE} [data-block-type="alphabet-grid"] .grid [role="button"]`));
    await driver.actions().move({ origin: first }).perform();
    await waitFor(
      driver,
      () => driver.executeScript('const r = arguments[0].getBoundingClientRect(); return r.width > arguments[0].offsetWidth * 1.4;', first),
      'the first alphabet card raised under the pointer',
    );
    const { faults } = await walkPage(driver, 'alphabet, first card raised', strictFaults);
    assert.deepEqual(faults, []);
  });

  test('in a narrow window, the page zoomed to 150 % with the largest letters, nothing pinned hides the focused control', async () => {
    const { driver } = session.app;
    const sql = (query, values) => hostInvoke(driver, 'plugin:sql|execute', { db: 'sqlite:aulavera.db', query, values });
    const key = 'fasciculos-accessibility';
    const largest = { state: { fontSize: 28, letterSpacing: 0.35, wordSpacing: 0.5, lineHeight: 2.5, zoom: 150 }, version: 4 };
    await storeSetting(driver, key, largest);
    let faults;
    try {
      await atWindowSizes(driver, [[400, 600]], async () => {
        await driver.navigate().refresh();
        await waitFor(driver, () => driver.executeScript('return document.readyState === "complete"'), 'the interface after the reload');
        faults = await walkEveryPage(driver, 'narrow', pinnedFaults);
      });
    } finally {
      // Back to the default reading options.
      await sql('DELETE FROM settings WHERE key = $1', [key]);
    }
    assert.deepEqual(faults, []);
  });
});
