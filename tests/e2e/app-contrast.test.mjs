// The contrast chosen in Ajustes paints the program's own screens (the
// library, downloads, Ajustes, help, privacy, a book's details, the login and
// a booklet's overview), as the help says: each takes the theme's ground and
// ink, and every text reads at 4.5:1 (3:1 when large) and every icon at 3:1
// in every theme, and under every level the book reader leaves when the
// theme is "Normal". The picture-book reader keeps its own level under any of
// them. Screenshots of the library, Ajustes and a book's details in each
// theme go to AUL_SHOTS_DIR. Small letters (the help's notes, the reader's
// contents) are read from the screen too, in every theme and level that
// paints them: thin glyphs a few pixels high show paler than their colour.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { measureIcons, measureTexts, paintedFaults } from './contrast.mjs';
import { storeLook } from './focus-rings.mjs';
import { settledScreenshot, visitorSession, waitFor } from './harness.mjs';
import { BOOK, ownScreens, screens, visitScreen } from './screens.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-app-contrast-shots');
// The library's ground and its greeting's ink in each theme.
const THEMES = [
  { id: 'normal', look: { ground: 'rgb(255, 255, 255)', ink: 'rgb(17, 24, 39)' } },
  { id: 'crema', look: { ground: 'rgb(255, 250, 239)', ink: 'rgb(33, 24, 15)' } },
  { id: 'oscuro', look: { ground: 'rgb(38, 42, 49)', ink: 'rgb(244, 243, 241)' } },
  { id: 'alto', look: { ground: 'rgb(255, 255, 255)', ink: 'rgb(0, 0, 0)' } },
  { id: 'amarillo', look: { ground: 'rgb(18, 18, 18)', ink: 'rgb(255, 238, 50)' } },
];
const themed = (id) => THEMES.find((t) => t.id === id).look;
const SHOWN = new Set(['library home', 'settings', 'book details']);
const OWN_SCREENS = ownScreens();

const libraryLook = (driver) =>
  driver.executeScript(
    `return { ground: getComputedStyle(document.querySelector('main')).backgroundColor, ink: getComputedStyle(document.querySelector('main h1')).color };`,
  );

// The small letters of a screen, read as painted besides (see paintedFaults).
const SMALL = { help: 'main *', 'reader contents': '[role="dialog"] *' };

/** Texts under 4.5:1 (3:1 large) and icons under 3:1 on the screen on view, as lines starting with `where`. */
async function unreadable(driver, where, screen = null) {
  const faults = SMALL[screen] ? await paintedFaults(driver, SMALL[screen], `${where}, as painted`) : [];
  const texts = await measureTexts(driver, 'body');
  assert.ok(texts.length > 3, `${where}: texts measured`);
  for (const t of texts) if (t.ratio < t.need && !t.inactive) faults.push(`${where}: "${t.text}" at ${t.ratio}:1`);
  for (const i of await measureIcons(driver, 'body')) if (i.ratio < i.need) faults.push(`${where}: ${i.text} at ${i.ratio}:1`);
  return faults;
}

describe('the contrast chosen in Ajustes on the program\'s own screens', () => {
  const session = visitorSession();

  test('every screen takes the theme, every text and icon readable', async () => {
    const { driver } = session.app;
    const faults = [];
    try {
      for (const theme of THEMES) {
        await storeLook(driver, { theme: theme.id });
        for (const screen of OWN_SCREENS) {
          await visitScreen(driver, screen);
          const where = `${theme.id} / ${screen.name}`;
          if (screen.name === 'library home') assert.deepEqual(await libraryLook(driver), theme.look, `${where}: its ground and ink`);
          if (SHOWN.has(screen.name)) await settledScreenshot(driver, path.join(SHOTS, `${theme.id}-${screen.name.replace(/ /g, '-')}.png`));
          faults.push(...(await unreadable(driver, where, screen.name)));
        }
      }
    } finally {
      await storeLook(driver, {});
    }
    assert.deepEqual(faults, []);
  });

  test('under "Normal" the level the book reader left paints these screens, every text and icon readable', async () => {
    const { driver } = session.app;
    const faults = [];
    try {
      for (const level of [1, 2, 3, 4]) {
        await storeLook(driver, { level });
        for (const screen of OWN_SCREENS) {
          await visitScreen(driver, screen);
          faults.push(...(await unreadable(driver, `level ${level} / ${screen.name}`, screen.name)));
        }
      }
    } finally {
      await storeLook(driver, {});
    }
    assert.deepEqual(faults, []);
  });

  test('under a reader level the theme chosen wins on these screens, "Normal" leaves the level, and the reader keeps it', async () => {
    const { driver } = session.app;
    const [library, overview] = ['library home', 'booklet overview'].map((name) => OWN_SCREENS.find((s) => s.name === name));
    const reader = { name: 'reader', hash: `#/leer/${BOOK}`, ready: `return !!document.querySelector('main img')` };
    // The reader's page area in its level's ground.
    const readerGround = () => driver.executeScript(`return getComputedStyle(document.querySelector('[class*="contrast-level-"]')).backgroundColor`);
    const faults = [];
    try {
      for (const [level, theme, readerBg] of [[3, 'crema', 'rgb(18, 18, 18)'], [2, 'amarillo', 'rgb(233, 221, 200)']]) {
        await storeLook(driver, { level, theme });
        for (const screen of [library, overview]) {
          await visitScreen(driver, screen);
          faults.push(...(await unreadable(driver, `level ${level}, ${theme} / ${screen.name}`)));
        }
        await visitScreen(driver, library);
        assert.deepEqual(await libraryLook(driver), themed(theme), `level ${level}, ${theme}: the library`);
        await visitScreen(driver, reader);
        await waitFor(driver, async () => (await readerGround()) === readerBg, `level ${level}, ${theme}: the reader in its level`);
      }
      // "Normal" sets nothing: the level the reader left shows, as before.
      await storeLook(driver, { level: 3 });
      await visitScreen(driver, library);
      assert.deepEqual(await libraryLook(driver), { ground: 'rgb(24, 24, 66)', ink: 'rgb(255, 255, 255)' }, 'level 3, normal: the library');
    } finally {
      await storeLook(driver, {});
    }
    assert.deepEqual(faults, []);
  });

  test('the reader\'s contents read at 4.5:1 as painted at every level', async () => {
    const { driver } = session.app;
    const [reader, contents] = ['reader', 'reader contents'].map((name) => screens(true).find((s) => s.name === name));
    const faults = [];
    try {
      for (const level of [0, 1, 2, 3, 4]) {
        await storeLook(driver, { level });
        await visitScreen(driver, reader);
        await driver.executeScript(contents.act);
        await visitScreen(driver, contents);
        await settledScreenshot(driver, path.join(SHOTS, `level-${level}-reader-contents.png`));
        faults.push(...(await unreadable(driver, `level ${level} / reader contents`, contents.name)));
      }
    } finally {
      await storeLook(driver, {});
    }
    assert.deepEqual(faults, []);
  });
});
