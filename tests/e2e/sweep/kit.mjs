// What a sweep row is handed: its block's record and wrapper, and the
// keyboard moves a child makes. Every wait awaits a condition in the page.
import assert from 'node:assert/strict';

import { By, Key } from 'selenium-webdriver';

import { measureTexts } from '../contrast.mjs';
import { waitFor } from '../harness.mjs';

export { Key };

/** Collects what the page logs at error level from now on, as the program's log does. */
export async function installErrorWatch(driver) {
  await driver.executeScript(`
    if (window.__sweepErrors) return;
    const seen = (window.__sweepErrors = []);
    const text = (v) => (v instanceof Error ? v.name + ': ' + v.message : typeof v === 'object' ? (() => { try { return JSON.stringify(v); } catch { return String(v); } })() : String(v));
    const kept = console.error.bind(console);
    console.error = (...args) => { seen.push(args.map(text).join(' ').slice(0, 500)); kept(...args); };
    window.addEventListener('error', (e) => seen.push('uncaught: ' + e.message));
    window.addEventListener('unhandledrejection', (e) => seen.push('unhandled rejection: ' + text(e.reason)));`);
}

const TIMER_HOLD = `
  if (!window.__timerHold) {
    const set = window.setTimeout.bind(window);
    const hold = (window.__timerHold = { queue: null, count: 0, from: Infinity });
    window.setTimeout = (fn, ms, ...args) => {
      const born = hold.count++;
      return set(() => {
        const run = () => (typeof fn === 'function' ? fn(...args) : null);
        if (hold.queue && born < hold.from) hold.queue.push(run);
        else run();
      }, ms);
    };
  }`;

/** Lets `withTimersHeld` hold the timers the page sets from now on. */
export async function installTimerHold(driver) {
  await driver.executeScript(TIMER_HOLD);
}

/**
 * Holds the page's pending timers while `measure()` runs: a wrong mark that
 * its block clears after half a second stays shown while the sweep switches
 * themes to measure it. Timers set meanwhile (the settings panel's) run as
 * ever; the held ones run, in order, once it ends. Only timers set after
 * `installTimerHold` can be held.
 */
export async function withTimersHeld(driver, measure) {
  await driver.executeScript(`${TIMER_HOLD}
    const hold = window.__timerHold;
    hold.queue = [];
    hold.from = hold.count;`);
  try {
    return await measure();
  } finally {
    await driver.executeScript(`
      const hold = window.__timerHold;
      const due = hold.queue ?? [];
      hold.queue = null;
      for (const run of due) run();`);
  }
}

/** Errors logged since the last call; a reload that lost the watch counts as one. */
export async function pageErrors(driver) {
  const errors = await driver.executeScript(
    'if (!window.__sweepErrors) return null; return window.__sweepErrors.splice(0);');
  if (errors !== null) return errors;
  await installErrorWatch(driver);
  await installTimerHold(driver);
  return ['the page reloaded: errors before it were not seen'];
}

const VISIBLE = `
  const e = arguments[0];
  const r = e.getBoundingClientRect();
  const s = getComputedStyle(e);
  return r.width > 0 && r.height > 0 && s.visibility === 'visible' && Number(s.opacity) > 0;`;

export function makeContext(driver, root, block) {
  const ctx = {
    driver,
    root,
    block,
    Key,

    wait: (check, what, ms = 10_000) => waitFor(driver, check, what, ms),

    async scrollTo(el = root) {
      await driver.executeScript(
        `const e = arguments[0];
         const box = e.getBoundingClientRect().height > 0 ? e : [...e.querySelectorAll('*')].find((c) => c.getBoundingClientRect().height > 0) ?? e;
         box.scrollIntoView({ block: 'center' });`, el);
    },

    find: (css) => root.findElement(By.css(css)),
    findAll: (css) => root.findElements(By.css(css)),

    /** The control whose accessible name (aria-label, its label, or its own text) is `name`. */
    async control(name, css = 'button, input, textarea, select, [role="button"], [tabindex]') {
      const el = await driver.executeScript(
        `const [root, name, css] = arguments;
         const clean = (t) => (t ?? '').replace(/\\s+/g, ' ').trim();
         const nameOf = (e) => e.getAttribute('aria-label') ?? (e.labels && e.labels[0] ? clean(e.labels[0].textContent) : clean(e.textContent));
         return [...root.querySelectorAll(css)].find((e) => clean(nameOf(e)) === name) ?? null;`,
        root, name, css);
      assert.ok(el, `no control named ${JSON.stringify(name)} in the ${block.type} block`);
      return el;
    },

    /** All controls whose accessible name matches `pattern`, in page order. */
    async controls(pattern, css = 'button, input, textarea') {
      return driver.executeScript(
        `const [root, source, flags, css] = arguments;
         const re = new RegExp(source, flags);
         const clean = (t) => (t ?? '').replace(/\\s+/g, ' ').trim();
         const nameOf = (e) => e.getAttribute('aria-label') ?? (e.labels && e.labels[0] ? clean(e.labels[0].textContent) : clean(e.textContent));
         return [...root.querySelectorAll(css)].filter((e) => re.test(clean(nameOf(e))));`,
        root, pattern.source, pattern.flags, css);
    },

    /** Focuses `el` as the Tab key would reach it and presses a key (Enter by default). */
    async press(el, key = Key.ENTER) {
      const focused = await driver.executeScript(
        `const e = arguments[0];
         e.scrollIntoView({ block: 'center' });
         e.focus();
         return document.activeElement === e && e.tabIndex >= 0;`, el);
      const name = await driver.executeScript('return arguments[0].getAttribute("aria-label") ?? arguments[0].textContent', el);
      assert.ok(focused, `${block.type}: ${JSON.stringify(name)} cannot take the keyboard focus`);
      await driver.actions().sendKeys(key).perform();
    },

    /** Types into a field from the keyboard, after emptying it. */
    async type(el, text) {
      await ctx.clear(el);
      await el.sendKeys(text);
    },

    async clear(el) {
      const value = await el.getAttribute('value');
      if (value) await el.sendKeys(Key.END, ...Array.from(value, () => Key.BACK_SPACE));
    },

    /** The block's text as shown (its wrapper has no box, so its children are read). */
    text: () => driver.executeScript('return [...arguments[0].children].map((c) => c.innerText).join("\\n")', root),

    async visible(el) {
      return driver.executeScript(VISIBLE, el);
    },

    /**
     * Waits for `text` to be both seen and said: shown by a visible element of
     * the block and held by a status or alert element of it (the block's status
     * region, present from the first render, or a line of its own).
     */
    async status(text, what = `the status "${text}"`) {
      await ctx.wait(
        () =>
          driver.executeScript(
            `const [root, text] = arguments;
             const said = [...root.querySelectorAll('[role="status"], [data-status-region], [role="alert"]')].some((s) => s.textContent.includes(text));
             const shown = (el) => { const box = el.getBoundingClientRect(); const style = getComputedStyle(el);
               return box.width > 0 && box.height > 0 && style.visibility !== 'hidden' && +style.opacity > 0 && !el.closest('.sr-only'); };
             const seen = [...root.querySelectorAll('*')].some((el) => !el.closest('[data-status-region]') && (el.innerText ?? '').includes(text) && shown(el));
             return said && seen;`,
            root,
            text,
          ),
        `${block.type}: ${what}`,
      );
    },

    /** Waits for a field or button to be marked wrong, visibly. */
    async invalid(el, what = 'the field marked wrong') {
      await ctx.wait(async () => (await el.getAttribute('aria-invalid')) === 'true' && (await ctx.visible(el)), `${block.type}: ${what}`);
    },

    async disabled(el) {
      return !(await el.isEnabled());
    },

    /**
     * Fails on a text of the block that a child cannot read well right now,
     * between the wrong answer and the end (a prompt of a later step): under
     * 4.5:1 (3:1 when large) as painted, or fading without end.
     */
    async legible(what) {
      const faint = (await measureTexts(driver, root))
        .filter((t) => t.pulsing || (t.ratio < t.need && /[\p{L}\p{N}]/u.test(t.text)))
        .map((t) => `"${t.text}" ${t.pulsing ? 'pulses' : `at ${t.ratio}:1`}`);
      assert.deepEqual(faint, [], `${block.type}: the texts ${what}`);
    },
  };
  return ctx;
}
