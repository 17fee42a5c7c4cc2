// The keyboard stays in a block after its right answer. Every block that the
// sweep's rows (tests/e2e/sweep/rows-*.mjs) answer from the keyboard is
// answered wrong, then right, on its sample page; the control then focused
// must stand inside the block, enabled, shown and drawing its ring. A field
// or button that turns disabled while focused, at any step of the answer,
// drops the keyboard to the page's start in WebKit, and a keyboard or switch
// user would begin again from the top. A wrong answer is watched too: when its verdict shows, the
// keyboard is on the control the child used or on the verdict itself, never sent back to the
// block's first control or out of it, and once the wrong answer is over it is still in the block
// with its ring. Screenshots of each block once answered go to AUL_SHOTS_DIR.
// AUL_SWEEP_TYPES="a,b" answers only those types.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { describe, test } from 'node:test';

import { PAGE, flatten, openBookletPage, samplePages } from './booklet-pages.mjs';
import { screenshot, settle, visitorSession } from './harness.mjs';
import { makeContext } from './sweep/kit.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-answer-focus-shots');
const ONLY = process.env.AUL_SWEEP_TYPES ? new Set(process.env.AUL_SWEEP_TYPES.split(',')) : null;

// Blocks whose answer still hands the keyboard out of them, to a line that draws no ring, or
// disables the focused control on the way; printed, not failed, until mended.
const STILL_DROPS = new Set([]);
// Blocks whose wrong answer still sends the keyboard away from the control used and from the
// verdict; printed, not failed, until mended.
const STILL_SENDS_BACK = new Set([]);

async function loadRows() {
  const dir = path.join(HERE, 'sweep');
  const rows = [];
  for (const name of fs.readdirSync(dir).filter((n) => /^rows-.*\.mjs$/.test(n)).sort()) {
    const mod = await import(pathToFileURL(path.join(dir, name)).href);
    rows.push(...(mod.rows ?? []).filter((row) => row.right));
  }
  return rows;
}

/** Where the keyboard is, against the block's wrapper: null when all is well, else what is wrong. */
const FOCUS_FAULT = `
  const root = arguments[0];
  const e = document.activeElement;
  const name = (el) => (el.getAttribute('aria-label') || (el.labels && el.labels[0] && el.labels[0].textContent) || el.textContent || '')
    .replace(/\\s+/g, ' ').trim().slice(0, 50);
  const what = (el) => el.tagName.toLowerCase() + ' ' + JSON.stringify(name(el));
  if (!e || e === document.body || e === document.documentElement) return 'the keyboard fell to the page';
  if (!root.contains(e)) return 'the keyboard left the block for ' + what(e) + (e.closest('[data-block-type]') ? ' of ' + e.closest('[data-block-type]').dataset.blockType : '');
  if (e.matches(':disabled')) return 'the keyboard is on the disabled ' + what(e);
  if (e.closest('[inert], [hidden]') || !e.checkVisibility()) return 'the keyboard is on the hidden ' + what(e);
  if (e !== root && !e.matches(':focus-visible')) return 'the focused ' + what(e) + ' draws no ring';
  return null;`;

/**
 * Watches the block while it is answered: a control that loses the focus
 * while disabled or inert had turned so under it, and dropped the keyboard,
 * wherever a rescue then put it. One taken off the page is left to the line
 * its answer draws.
 */
const WATCH_DROPS = `
  const root = arguments[0];
  const dropped = [];
  const name = (el) => (el.getAttribute('aria-label') || (el.labels && el.labels[0] && el.labels[0].textContent) || el.textContent || '')
    .replace(/\\s+/g, ' ').trim().slice(0, 50);
  const onOut = (e) => {
    const el = e.target;
    if (!(el instanceof Element) || !root.contains(el)) return;
    if (el.matches(':disabled') || el.closest('[inert]')) dropped.push(el.tagName.toLowerCase() + ' ' + JSON.stringify(name(el)));
  };
  document.addEventListener('focusout', onOut, true);
  window.__answerDrops = () => {
    document.removeEventListener('focusout', onOut, true);
    return [...new Set(dropped)];
  };`;

/**
 * Watches the block while it is answered wrong: where the keyboard is on the
 * frame after the wrong verdict first shows (the rescue of a removed control
 * has acted by then), against the control the last key went to.
 */
const WATCH_WRONG = `
  const root = arguments[0];
  const VERDICT = '[role="status"], [data-status-region], [role="alert"], [data-verdict="wrong"]';
  const said = (e) => /Inténtalo|Intenta|Revisa|incorrect/i.test(e.textContent) && e.getClientRects().length > 0;
  const name = (el) => (el.getAttribute('aria-label') || el.textContent || '').replace(/\\s+/g, ' ').trim().slice(0, 50);
  let pressed = null;
  let seen = null;
  let tabbed = false;
  const onKey = (e) => {
    pressed = document.activeElement;
    tabbed = e.key === 'Tab';
  };
  // A field judged when left is answered with Tab: the control the child used is the one Tab reaches.
  const onFocus = (e) => {
    if (!tabbed) return;
    pressed = e.target;
    tabbed = false;
  };
  document.addEventListener('keydown', onKey, true);
  document.addEventListener('focusin', onFocus, true);
  const look = () => {
    const e = document.activeElement;
    if (!e || e === document.body || e === document.documentElement) return 'the keyboard fell to the page';
    const what = e.tagName.toLowerCase() + ' ' + JSON.stringify(name(e));
    if (!root.contains(e)) return 'the keyboard left the block for ' + what;
    // The verdict line itself, with a role of its own or said through the block's status region.
    if (e === pressed || e.closest(VERDICT) || (e.tabIndex < 0 && said(e))) return null;
    return 'the keyboard went from ' + (pressed ? pressed.tagName.toLowerCase() + ' ' + JSON.stringify(name(pressed)) : 'nothing') + ' to ' + what;
  };
  const watch = new MutationObserver(() => {
    if (seen || ![...root.querySelectorAll(VERDICT)].some(said)) return;
    seen = 'pending';
    requestAnimationFrame(() => (seen = { fault: look() }));
  });
  watch.observe(root, { subtree: true, childList: true, characterData: true, attributes: true });
  // Resolves once the keyboard has been looked at, if a verdict is being said:
  // on a loaded machine the row's next press came before that frame.
  window.__wrongLooked = () => new Promise((resolve) => {
    const wait = () => (seen === 'pending' ? requestAnimationFrame(wait) : resolve());
    wait();
  });
  window.__wrongFocus = () => {
    watch.disconnect();
    document.removeEventListener('keydown', onKey, true);
    document.removeEventListener('focusin', onFocus, true);
    return seen && seen !== 'pending' ? seen.fault : null;
  };`;

const rowFor = (rows, block) => rows.find((r) => r.type === block.type && (!r.when || r.when(block)));

describe('the keyboard after a right answer', () => {
  const session = visitorSession();

  test('stays inside every block answered from the keyboard, on a control that shows its ring', async () => {
    const { driver } = session.app;
    const rows = await loadRows();
    fs.mkdirSync(SHOTS, { recursive: true });
    const faults = [];
    const pending = [];
    const tally = new Set();
    const dropped = new Set();
    const sentBack = new Set();
    for (const { slug, activity, page, index } of samplePages()) {
      const records = flatten(page.content);
      if (!records.some((b) => rowFor(rows, b) && (!ONLY || ONLY.has(b.type)))) continue;
      await openBookletPage(driver, slug, activity, index);
      await settle(driver);
      const wrappers = await driver.findElements({ css: `${PAGE} [data-block-type]` });
      const drawn = await Promise.all(wrappers.map((w) => w.getAttribute('data-block-type')));
      const paired = records.filter((r) => drawn.includes(r.type));
      assert.deepEqual(drawn, paired.map((r) => r.type), `${slug}/${activity.slug}/${index + 1}: wrappers follow the records`);
      for (let i = 0; i < paired.length; i++) {
        const block = paired[i];
        const row = rowFor(rows, block);
        if (!row || (ONLY && !ONLY.has(block.type))) continue;
        const key = row.variant ? `${block.type}:${row.variant}` : block.type;
        const where = `${key} on ${slug}/${activity.slug}/${index + 1}`;
        const ctx = makeContext(driver, wrappers[i], block);
        await ctx.scrollTo();
        if (row.wrong) {
          await driver.executeScript(WATCH_WRONG, wrappers[i]);
          const press = ctx.press;
          ctx.press = async (...args) => {
            await driver.executeAsyncScript('window.__wrongLooked().then(() => arguments[0]())');
            return press(...args);
          };
          await row.wrong(ctx);
          ctx.press = press;
          await settle(driver);
          const sent = await driver.executeScript('return window.__wrongFocus()');
          const after = await driver.executeScript(FOCUS_FAULT, wrappers[i]);
          const fault = [sent && `at the wrong verdict ${sent}`, after && `after the wrong answer ${after}`].filter(Boolean).join('; ') || null;
          if (fault) (STILL_SENDS_BACK.has(key) ? pending : faults).push(`${where}: ${fault}`);
          if (fault) sentBack.add(key);
        }
        await driver.executeScript(WATCH_DROPS, wrappers[i]);
        await row.right(ctx);
        await settle(driver);
        const drops = await driver.executeScript('return window.__answerDrops()');
        const fault = [await driver.executeScript(FOCUS_FAULT, wrappers[i]), ...drops.map((d) => `the answer disabled the focused ${d}`)]
          .filter(Boolean).join('; ') || null;
        if (!tally.has(key)) await screenshot(driver, path.join(SHOTS, `${key.replace(':', '-')}.png`));
        tally.add(key);
        if (fault) (STILL_DROPS.has(key) ? pending : faults).push(`${where}: ${fault}`);
        if (fault) dropped.add(key);
      }
    }
    console.log(`# answered ${tally.size} block types and variants`);
    if (pending.length) console.log(`# still to mend:\n${pending.join('\n')}`);
    const mended = [...STILL_DROPS].filter((key) => tally.has(key) && !dropped.has(key));
    if (mended.length) console.log(`# keep the keyboard now, to take off the list: ${mended.join(' ')}`);
    const mendedWrong = [...STILL_SENDS_BACK].filter((key) => tally.has(key) && !sentBack.has(key));
    if (mendedWrong.length) console.log(`# keep the keyboard after a wrong answer now, to take off the list: ${mendedWrong.join(' ')}`);
    assert.ok(tally.size > 0, 'no block answered');
    assert.deepEqual(faults, []);
  });
});
