// The window itself never scrolls: every screen keeps its own scrolling
// area, so the top bar and the side menu stay where they are. Every screen
// and state the accessibility passes visit, wide and narrow, is opened; its
// document must be no taller than the window, before and after its scrolling
// areas are taken to their end and the wheel is turned on past it. A text
// that sticks out below the window (a visually hidden status far down a long
// list) would let the wheel carry the whole window up into white.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { appSession, atWindowSizes, openRoute, settle, turnWheel, waitFor } from './harness.mjs';
import { READY, screens } from './screens.mjs';

const SIZES = [
  [1024, 768],
  [600, 768],
];

// The document's own scroll extent, and where it stands.
const DOCUMENT = `const d = document.scrollingElement;
  return { height: d.scrollHeight, view: d.clientHeight, top: d.scrollTop };`;

// Every scrolling area taken to its end, as a hand on the wheel would.
const TO_THE_END = `for (const e of document.querySelectorAll('*')) {
    if (e !== document.scrollingElement && e.scrollHeight > e.clientHeight) e.scrollTop = e.scrollHeight;
  }`;

describe('the window never scrolls, only the areas within it', () => {
  const session = appSession({ service: true, visitor: true });

  test('on every screen, 1024 and 600 px wide, also with the wheel turned past the end', async () => {
    const { driver } = session.app;
    // The login last: the level of the dark pass is not set here, so its list is only the login's.
    const list = [...screens(false), ...screens(true).filter((s) => s.name === 'login')];
    const faults = [];
    await atWindowSizes(driver, SIZES, async (width, height) => {
      for (const screen of list) {
        const where = `${width}×${height} ${screen.name}`;
        if (screen.hash) await openRoute(driver, screen.hash);
        if (screen.act) await driver.executeScript(screen.act);
        await waitFor(driver, () => driver.executeScript(screen.ready ?? READY), where, 30_000);
        if (screen.ready) await waitFor(driver, () => driver.executeScript(READY), `${where} settled`, 30_000);
        await settle(driver);
        const opened = await driver.executeScript(DOCUMENT);
        if (opened.height > opened.view) faults.push(`${where}: the document is ${opened.height - opened.view} px taller than the window`);
        await driver.executeScript(TO_THE_END);
        await turnWheel(driver, 6);
        const wheeled = await driver.executeScript(DOCUMENT);
        if (wheeled.top !== 0) faults.push(`${where}: the wheel moved the window ${wheeled.top} px up`);
        // The next screen starts at the top again.
        await driver.executeScript('document.scrollingElement.scrollTop = 0');
      }
    });
    assert.deepEqual(faults, []);
  });
});
