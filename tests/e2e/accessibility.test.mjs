// An accessibility pass over the real program: axe-core, injected through
// WebDriver, over every screen, the reader's two panels, every book activity
// type and a booklet page with its evaluation, under the normal colours and a
// dark theme (the reader's "Noche" level on the reader's screens, "Oscuro"
// chosen in Ajustes on the booklet's and the program's own screens). Any
// critical or serious finding fails; moderate and minor ones are printed.
// Under the reader's dark level a group of screens whose colours do not yet
// all follow the palette has its findings printed, not failed
// (DARK_READER_FAILS, by group); the booklet screens under "Oscuro" do fail.
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';

import { axeTally, runAxe } from './axe.mjs';
import { storeLook } from './focus-rings.mjs';
import { appSession, enterAsVisitor, openRoute, settle, waitFor } from './harness.mjs';
import { READY, screens } from './screens.mjs';

const DARK_READER_FAILS = { book: true, shell: true, booklet: true };

describe('accessibility of every screen (axe-core)', () => {
  const session = appSession({ service: true });
  const tally = axeTally();

  async function audit(theme, list) {
    const { driver } = session.app;
    for (const screen of list) {
      try {
        if (screen.hash) await openRoute(driver, screen.hash);
        if (screen.act) await driver.executeScript(screen.act);
        await waitFor(driver, () => driver.executeScript(screen.ready ?? READY), `${theme}: ${screen.name}`, 30_000);
        if (screen.ready) await waitFor(driver, () => driver.executeScript(READY), `${theme}: ${screen.name} settled`, 30_000);
        await settle(driver);
        const counted = theme !== 'dark' || !screen.readerLevel || DARK_READER_FAILS[screen.group];
        tally.add(`${theme} / ${screen.name}`, await runAxe(driver), { failing: counted });
      } catch (error) {
        error.message = `${theme} / ${screen.name}: ${error.message}`;
        throw error;
      }
    }
  }

  after(() => console.log(`# axe findings (nodes): ${JSON.stringify(tally.counts)}`));

  test('the login screen', async () => {
    await session.app.driver.executeScript('location.hash = "#/login"');
    await audit('normal', [{ name: 'login', ready: `return !!document.querySelector('input[type=email]') && !!document.querySelector('h1')` }]);
  });

  test('every screen under the normal colours', async () => {
    await enterAsVisitor(session.app.driver);
    await audit('normal', screens(false));
  });

  test('every screen under a dark theme', async () => {
    const { driver } = session.app;
    await storeLook(driver, { level: 3, theme: 'oscuro' });
    await audit('dark', screens(true));
  });

  test('no critical or serious finding', () => {
    assert.deepEqual(tally.failures, []);
  });
});
