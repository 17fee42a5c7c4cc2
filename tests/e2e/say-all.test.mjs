// A blind child reads a booklet page with the screen reader's own keys: Orca's
// "read everything" (keypad plus) from the page's heading, and Tab from field to
// field, with real X keys. WebKit's text for screen readers once crashed the
// page's web process on both (a landmark of icon buttons with no text of its
// own, and a field's unseen copy that counted as text); the host says so in its
// log, and the test fails on that line.
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';

import { PAGE, openBookletPage, samplePages } from './booklet-pages.mjs';
import { openRoute, pressSystemKey, visitorSession, waitFor } from './harness.mjs';
import { startOrca } from './orca.mjs';
import { READY } from './screens.mjs';

// The page read whole, reached as a child does (from another screen): the fable where it
// crashed. Others (the vowels, the letters) lose Orca its place on arrival here: it reads nothing.
const PAGES = [['lectura-y-escritura', 'el-zorro']];
const TABLE = ['juegos-de-palabras', 'barco', 1];

const squash = (text) => (text ?? '').replace(/\s+/g, ' ').trim().toLowerCase();
// The last line of words the page shows.
const LAST_WORDS = `return document.querySelector(arguments[0]).innerText.split('\\n').map((l) => l.trim()).filter(Boolean).at(-1) ?? ''`;

describe('reading a booklet page with the screen reader', () => {
  let orca;
  const session = visitorSession({}, async ({ app }) => {
    await waitFor(app.driver, () => app.driver.executeScript(READY), 'the library', 30_000);
    orca = await startOrca(app);
  });
  after(async () => orca?.stop());

  const crashLine = () => session.app.log.join('').match(/.*the page's web process.*/)?.[0];
  /** `waiting`, failed at once with the host's line when the page's web process ends meanwhile. */
  async function unlessCrashed(waiting, what) {
    let watch;
    const crashed = new Promise((resolve, reject) => {
      watch = setInterval(() => crashLine() && reject(new Error(`${what}: ${crashLine()}`)), 100);
    });
    try {
      return await Promise.race([waiting, crashed]);
    } finally {
      clearInterval(watch);
    }
  }
  /** Opens the page from another screen, as a child arrives at it: the focus is on its heading. */
  async function arrive([slug, activitySlug, index = 0]) {
    const { driver } = session.app;
    const at = samplePages().find((p) => p.slug === slug && p.activity.slug === activitySlug && p.index === index);
    assert.ok(at, `the sample page ${slug}/${activitySlug}/${index}`);
    await openRoute(driver, '#/ajustes');
    await waitFor(driver, () => driver.executeScript(READY), 'the settings screen', 30_000);
    await openBookletPage(driver, slug, at.activity, index);
    if (index === 0) await waitFor(driver, () => driver.executeScript(`return document.activeElement === document.querySelector('${PAGE} h1')`), 'the focus on the page heading');
    return at;
  }

  /** Reads the page on show with say-all; resolves what Orca said, or null when it had lost its place. */
  async function sayAll(what) {
    const { driver } = session.app;
    // Orca has taken the page's events before the key.
    await orca.quiet();
    const from = orca.mark();
    const logged = orca.logMark();
    await pressSystemKey(driver, 'KP_Add');
    await orca.noted(/Handler is Speak entire document/, `${what}: say-all begun`, logged);
    // With no speech server the whole reading is gathered within the key's handling.
    await unlessCrashed(orca.noted(/\^{5} CONSUME ATSPI_KEY_PRESSED_EVENT: '\+'/, `${what}: say-all ended`, logged, 60_000), `${what}: say-all`);
    // The page still answers, and no web process ended on the way.
    await driver.executeScript('return 1');
    assert.equal(crashLine(), undefined, `${what}: the page crashed during say-all`);
    const said = orca.spoken().slice(from);
    return said.some((line) => /Could not find current location/.test(line)) ? null : squash(said.join(' '));
  }

  test('say-all reads each page to its end', async () => {
    const { driver } = session.app;
    for (const page of PAGES) {
      const what = page.join('/');
      let said = null;
      // Orca loses its place with a screen that goes after it read it (its focus "DEAD"),
      // and says so rather than read: each page has an Orca of its own, and is reached
      // once more when even that one lost it.
      for (let attempt = 0; said === null && attempt < 3; attempt++) {
        await orca.stop();
        orca = await startOrca(session.app);
        await arrive(page);
        said = await sayAll(what);
      }
      assert.ok(said !== null, `${what}: Orca never found its place on the page`);
      const last = squash(await driver.executeScript(LAST_WORDS, PAGE));
      assert.ok(last, `${what}: the page shows words`);
      assert.ok(said.includes(last), `${what}: say-all stopped before the page's last words "${last}"; said: ${said.slice(-300)}`);
    }
  });

  test('Tab from field to field of the fill table', async () => {
    const { driver } = session.app;
    await arrive(TABLE);
    const table = `${PAGE} [data-block-type="fill-table"] textarea`;
    await waitFor(driver, async () => (await driver.findElements({ css: table })).length >= 3, 'the table with three fields to fill');
    const fields = await driver.findElements({ css: table });
    await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', fields[0]);
    for (let i = 1; i < fields.length; i++) {
      await orca.quiet();
      const logged = orca.logMark();
      await pressSystemKey(driver, 'Tab');
      await waitFor(driver, () => driver.executeScript('return document.activeElement === arguments[0]', fields[i]), `the focus on field ${i + 1}`);
      // Orca has presented the field it reached, reading the text around it.
      await unlessCrashed(orca.noted(/PROCESS OBJECT EVENT object:state-changed:focused/, `Orca taking field ${i + 1}`, logged), `Tab to field ${i + 1}`);
      await unlessCrashed(orca.quiet(), `Tab to field ${i + 1}`);
      await driver.executeScript('return 1');
      assert.equal(crashLine(), undefined, `Tab to field ${i + 1} crashed the page`);
    }
  });
});
