// The shell in the real program against the sample content service: the
// first start lands on the login screen, a visitor reaches the library, every
// menu entry opens its screen with every icon at 3:1 against its ground,
// settings survive a restart and the settings screen shows the program's own
// version; each font family draws its weights from faces of its own. Every
// control of every screen, focused from the keyboard, shows
// its ring whole and at 3:1 against its ground under every reader level.
// Screenshots of each screen go to AUL_SHOTS_DIR (default: a folder in the
// system's temporary directory).
// Last, the audio-off guard in the webview: a play during a click is refused
// and shows the notice, a play outside a gesture is refused silently.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';

import webdriver from 'selenium-webdriver';
import { measureIcons, measureTexts, unmarkedDisabled } from './contrast.mjs';
import { startSampleService } from './download-driver.mjs';
import { ringFaultsOn, storeLook } from './focus-rings.mjs';
import { appSession, clickWhenStill, hostInvoke, restartApp, settle, settledScreenshot, storeSetting, waitFor } from './harness.mjs';
import { screens } from './screens.mjs';

const { By, Key } = webdriver;
// The reader's levels, which recolour every screen after the reader.
const LEVELS = [0, 1, 2, 3, 4];
const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The built interface talks to the API base fixed at build time.
const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-shell-shots');
const WAIT_MS = 20_000;
const PROGRAM_VERSION = /project\(aulavera VERSION (\S+)/.exec(readFileSync(path.join(ROOT, 'CMakeLists.txt'), 'utf8'))[1];

const hash = (driver) => driver.executeScript('return location.hash');
const bodyText = (driver) => driver.executeScript('return document.body.innerText');
const topTitle = (driver) =>
  driver.executeScript("const h = document.querySelector('header h1'); return h ? h.textContent : null");

// Buttons and links by their accessible name or their text, as the user sees them.
async function press(driver, name, scope = '') {
  const element = await waitFor(
    driver,
    () =>
      driver.executeScript(
        `const [name, scope] = arguments;
         const root = scope ? document.querySelector(scope) : document;
         return [...root.querySelectorAll('button, a, [role=switch], [role=radio]')].find((e) =>
           !e.disabled && (e.getAttribute('aria-label') === name || e.textContent.trim() === name)) || null;`,
        name,
        scope,
      ),
    `no control named "${name}"`,
    WAIT_MS,
  );
  await clickWhenStill(driver, element);
}

const shot = (driver, name) => settledScreenshot(driver, path.join(SHOTS, `${name}.png`));

// WebKit writes local storage to disk a while after the page sets it, or at
// once when the window closes (closing.test.mjs); restartApp ends the program
// with a kill, as WebDriver does, so it waits for the disk first. True once a
// file of the web storage under `dir` holds `key` (stored as UTF-16 or UTF-8).
function storedOnDisk(dir, key) {
  const names = [Buffer.from(key, 'utf16le'), Buffer.from(key)];
  return readdirSync(dir, { recursive: true, withFileTypes: true }).some((entry) => {
    if (!entry.isFile() || !/localstorage/i.test(path.join(entry.parentPath ?? entry.path, entry.name))) return false;
    const bytes = readFileSync(path.join(entry.parentPath ?? entry.path, entry.name));
    return names.some((name) => bytes.includes(name));
  });
}

// An empty fragment is the home too: the program opens its document without one.
const samePlace = (actual, fragment) => actual === fragment || (fragment === '#/' && actual === '');

async function showScreen(driver, fragment, title) {
  try {
    await waitFor(driver, async () => samePlace(await hash(driver), fragment) && (await topTitle(driver)) === title, 'screen');
  } catch (e) {
    // What the page says tells a press that did not take from an error shown.
    const says = (await bodyText(driver)).replace(/\s+/g, ' ').slice(0, 400);
    e.message = `expected ${fragment} titled ${title}; at "${await hash(driver)}" titled ${await topTitle(driver)}, saying: ${says}`;
    throw e;
  }
}

describe('the shell', () => {
  const session = appSession({ service: () => startSampleService(SERVICE_PORT) });

  test('a first start lands on the login screen', async () => {
    const { driver } = session.app;
    await waitFor(driver, async () => (await hash(driver)) === '#/login', 'not sent to the login');
    await waitFor(driver, async () => (await bodyText(driver)).includes('Continuar como visitante'), 'no login screen');
    await shot(driver, '01-login');
    assert.deepEqual(await ringFaultsOn(driver, [{ name: 'login' }], 'normal'), []);
  });

  test('continuing as a visitor reaches the library home', async () => {
    const { driver } = session.app;
    await press(driver, 'Continuar como visitante');
    await press(driver, 'Niña');
    await press(driver, 'Continuar como visitante');
    await showScreen(driver, '#/', 'Biblioteca');
    await waitFor(driver, async () => (await bodyText(driver)).includes('En línea'), 'never online');
    assert.match(await bodyText(driver), /Visitante/);
    await shot(driver, '02-library-home');
  });

  test('every menu entry opens its screen, its icons at 3:1 against their ground', async () => {
    const { driver } = session.app;
    const faint = [];
    for (const { entry, fragment, title, shotName } of [
      { entry: 'Descargas', fragment: '#/descargas', title: 'Descargas', shotName: '03-downloads' },
      { entry: 'Ajustes', fragment: '#/ajustes', title: 'Ajustes', shotName: '04-settings' },
      { entry: 'Ayuda', fragment: '#/ayuda', title: 'Ayuda', shotName: '05-help' },
      { entry: 'Biblioteca', fragment: '#/', title: 'Biblioteca', shotName: null },
    ]) {
      await press(driver, entry, 'nav');
      await showScreen(driver, fragment, title);
      const current = await driver.findElement(By.css('nav a[aria-current="page"]'));
      assert.equal(await current.getAttribute('aria-label'), entry);
      if (shotName) await shot(driver, shotName);
      else await settle(driver);
      // The side menu and the screen, a disabled control's icon too: it is greyed, never faded.
      for (const icon of await measureIcons(driver, 'body')) {
        if (icon.ratio < icon.need) faint.push(`${title}: ${icon.text} at ${icon.ratio}:1`);
      }
    }
    assert.deepEqual(faint, []);
    await press(driver, 'VVisitanteSin cuentaAbrir ajustes de la cuenta');
    await showScreen(driver, '#/ajustes', 'Ajustes');
    await press(driver, 'Política de privacidadQué datos usamos y cómo los protegemos');
    await showScreen(driver, '#/privacidad', 'Política de privacidad');
    await shot(driver, '06-privacy');
  });

  test('every control of the screens shows its focus ring whole and at 3:1 against its ground, under every reader level', async () => {
    const { driver } = session.app;
    const faults = [];
    for (const level of LEVELS) {
      await storeLook(driver, { level });
      faults.push(...(await ringFaultsOn(driver, screens(false).filter((s) => s.group === 'shell'), `level ${level}`)));
    }
    await storeLook(driver, {});
    assert.deepEqual(faults, []);
  });

  test('the settings screen shows the program version', async () => {
    const { driver } = session.app;
    await driver.executeScript("location.hash = '#/ajustes'");
    await waitFor(driver, async () => (await bodyText(driver)).includes(`Aulavera · versión ${PROGRAM_VERSION}`), 'no version line');
  });

  // Disabled at its limit, "+" lost the focus to "Reducir zoom", whose next Enter set the zoom to 75 %.
  test('a step at its limit keeps the keyboard, changes nothing else, and is greyed and edged, never faded', async () => {
    const { driver } = session.app;
    await driver.executeScript("location.hash = '#/ajustes'");
    await showScreen(driver, '#/ajustes', 'Ajustes');
    // Arrived at without a heading of its own, the screen's title takes the focus up to a second
    // later, unless a key comes first: a focus given by script alone would be taken from the button.
    await driver.actions().keyDown(Key.SHIFT).keyUp(Key.SHIFT).perform();
    const shown = () =>
      driver.executeScript(`return [...document.querySelectorAll('main .tabular-nums')].map((e) => e.textContent.trim())`);
    const focused = () => driver.executeScript(`return document.activeElement?.getAttribute('aria-label') ?? ''`);
    const larger = await driver.findElement(By.css('button[aria-label="Aumentar tamaño de letra"]'));
    await driver.executeScript('arguments[0].focus()', larger);
    const [size, ...others] = await shown();
    const presses = (28 - Number.parseInt(size, 10)) / 2 + 2;
    for (let i = 0; i < presses; i++) {
      await driver.switchTo().activeElement().sendKeys(Key.ENTER);
      assert.equal(await focused(), 'Aumentar tamaño de letra', `the focus left the button after press ${i + 1}`);
    }
    await waitFor(driver, async () => (await shown())[0] === '28 px', 'the letters at their largest');
    assert.deepEqual((await shown()).slice(1), others, 'another setting changed');
    assert.equal(await driver.executeScript('return document.activeElement.getAttribute("aria-disabled")'), 'true');

    await driver.executeScript(`document.querySelector('button[aria-label="Reducir zoom"]').focus()`);
    while (await driver.executeScript(`return document.activeElement.getAttribute('aria-disabled') !== 'true'`)) {
      await driver.switchTo().activeElement().sendKeys(Key.ENTER);
    }
    await shot(driver, '04-settings-least-zoom');
    const faults = (await unmarkedDisabled(driver, 'main')).map((name) => `disabled "${name}" has no edge of 3:1`);
    for (const icon of await measureIcons(driver, 'main')) if (icon.ratio < icon.need) faults.push(`${icon.text} at ${icon.ratio}:1`);
    await press(driver, 'Aumentar zoom');
    await press(driver, 'Restablecer valores');
    await waitFor(driver, async () => (await bodyText(driver)).includes('100 %'), 'zoom back to 100 %');
    assert.deepEqual(faults, []);
  });

  // A weight no face holds is faked by WebKit: a smeared regular as wide as the
  // regular, so every weight from semibold up looked alike.
  test('each family used at several weights draws them from its own faces, none faked', async () => {
    const { driver } = session.app;
    const ranges = await driver.executeScript(`
      const text = 'Lectura y escritura, ¡Ñandú!';
      const ranges = [['montserrat', 300, 900], ['geist', 400, 800], ['lexend', 300, 700], ['quicksand', 300, 700]];
      const loads = ranges.flatMap(([family, ...weights]) => weights.map((w) => document.fonts.load(w + ' 20px ' + family, text)));
      const width = (family, weight) => {
        const span = document.createElement('span');
        span.style.cssText = 'position:fixed;top:0;left:0;visibility:hidden;white-space:nowrap;font:' + weight + ' 20px ' + family;
        span.textContent = text;
        document.body.append(span);
        const w = span.getBoundingClientRect().width;
        span.remove();
        return w;
      };
      return Promise.all(loads).then(() =>
        ranges.map(([family, low, high]) => ({ family, low, high, ratio: Math.round((width(family, high) / width(family, low)) * 1000) / 1000 })));`);
    // Real faces: the heaviest at least 5 % wider (7 % to 12 % measured); faked, the same width.
    assert.deepEqual(ranges.filter((r) => r.ratio < 1.05), [], JSON.stringify(ranges));
  });

  test('a coming-soon card dims only its picture: its badge and words read at every reading level', async () => {
    const { driver } = session.app;
    const faults = [];
    await driver.executeScript("location.hash = '#/'");
    await showScreen(driver, '#/', 'Biblioteca');
    const soon = () => driver.executeScript(`return [...document.querySelectorAll('.ds-lib-card')].filter((c) => c.textContent.includes('Próximamente'))`);
    await waitFor(driver, async () => (await soon()).length > 0, 'the coming-soon cards');
    // The book reader's level stays on the page root and paints the library too.
    for (const level of [null, '1', '2', '3', '4']) {
      await driver.executeScript(`const level = arguments[0]; level ? document.documentElement.setAttribute('data-contrast', level) : document.documentElement.removeAttribute('data-contrast')`, level);
      const cards = await soon();
      await driver.executeScript('arguments[0].scrollIntoView({ block: "center" })', cards[0]);
      await shot(driver, `08-coming-soon-level-${level ?? 0}`);
      for (const card of cards) {
        for (const t of await measureTexts(driver, card)) {
          if (t.ratio < t.need) faults.push(`level ${level ?? 0}: "${t.text}" at ${t.ratio}:1`);
          if (t.faded) faults.push(`level ${level ?? 0}: "${t.text}" faded`);
        }
        for (const icon of await measureIcons(driver, card)) if (icon.ratio < icon.need) faults.push(`level ${level ?? 0}: ${icon.text} at ${icon.ratio}:1`);
      }
    }
    await driver.executeScript(`document.documentElement.removeAttribute('data-contrast')`);
    // The note inside a drawn cover, seen as its lid swings open, keeps its ink too.
    const notes = await driver.executeScript(
      `return [...document.querySelectorAll('.ds-lib-card')].filter((c) => c.textContent.includes('Próximamente'))
         .flatMap((c) => [...c.querySelectorAll('.ds-hb-inside')].filter((note) => note.textContent.trim()))
         .map((note) => { let e = note; while (e && +getComputedStyle(e).opacity >= 1) e = e.parentElement; return { text: note.textContent, faded: !!e }; })`,
    );
    assert.ok(notes.length > 0, 'the drawn covers hold their notes');
    const [first] = await soon();
    await driver.actions().move({ origin: first }).perform();
    await shot(driver, '08-coming-soon-lid-open');
    for (const note of notes.filter((n) => n.faded)) faults.push(`note "${note.text}" faded`);
    assert.deepEqual(faults, []);
  });

  test('settings changes survive a restart', async () => {
    let { driver } = session.app;
    await driver.executeScript("location.hash = '#/ajustes'");
    await showScreen(driver, '#/ajustes', 'Ajustes');
    await press(driver, 'Aumentar zoom');
    await press(driver, 'Oscuro');
    await press(driver, 'Lengua de señas sin internet');
    await press(driver, 'Cerrar menú');
    await waitFor(driver, async () => (await bodyText(driver)).includes('125 %'), 'zoom not changed');
    await shot(driver, '07-settings-changed-menu-folded');
    await waitFor(driver, async () => storedOnDisk(session.app.dataDir, 'aul_menu_collapsed'), 'the folded menu never reached the disk');

    session.app = await restartApp(session.app);
    driver = session.app.driver;
    // The visitor stays a visitor: the guard opens the library, not the login.
    await showScreen(driver, '#/', 'Biblioteca');
    await driver.executeScript("location.hash = '#/ajustes'");
    await showScreen(driver, '#/ajustes', 'Ajustes');
    const state = () =>
      driver.executeScript(`
        const q = (s) => document.querySelector(s);
        return {
          zoom: [...document.querySelectorAll('[aria-live=polite]')].map((e) => e.textContent).find((t) => t.endsWith(' %')),
          dark: q('[role=radiogroup][aria-label=Contraste] [role=radio][aria-checked=true]')?.textContent,
          signLanguage: q('[role=switch][aria-label="Lengua de señas sin internet"]')?.getAttribute('aria-checked'),
          menu: q('[aria-controls=app-menu]')?.getAttribute('aria-label'),
        };`);
    await waitFor(driver, async () => (await state()).signLanguage === 'false' && (await state()).zoom === '125 %', 'settings not restored');
    assert.deepEqual(await state(), { zoom: '125 %', dark: 'Oscuro', signLanguage: 'false', menu: 'Abrir menú' });
  });

  test('with audio off a play is refused, and after a click the notice offers to turn it on', async () => {
    const { driver } = session.app;
    const db = 'sqlite:aulavera.db';
    const row = await hostInvoke(driver, 'plugin:sql|select', {
      db,
      query: 'SELECT value FROM settings WHERE key = $1',
      values: ['fasciculos-accessibility'],
    });
    const envelope = JSON.parse(row.value[0].value);
    envelope.state.audioOff = true;
    await storeSetting(driver, 'fasciculos-accessibility', envelope);
    await driver.navigate().refresh();
    await showScreen(driver, '#/ajustes', 'Ajustes');

    // A player of our own, outside the interface, so the click is the user's.
    const refusals = () => driver.executeScript('return window.__refusals || []');
    await driver.executeScript(`
      const play = () => new Audio('/audios/activities/VO_Muy bien.wav').play().then(
        () => (window.__refusals = [...(window.__refusals || []), 'played']),
        (e) => (window.__refusals = [...(window.__refusals || []), e.name + ': ' + e.message]));
      window.__play = play;
      const button = document.createElement('button');
      button.id = 'e2e-play';
      button.textContent = 'e2e play';
      button.style.cssText = 'position:fixed;top:0;right:0;z-index:100';
      button.onclick = play;
      document.body.append(button);`);
    // Outside a gesture (the page was loaded again with no input since): refused, no notice.
    await waitFor(driver, () => driver.executeScript('return !navigator.userActivation?.isActive'), 'no gesture in force');
    await driver.executeScript('window.__play()');
    await waitFor(driver, async () => (await refusals()).length === 1, 'no answer to the play');
    assert.equal(await driver.executeScript("return document.body.innerText.includes('El audio está desactivado')"), false);

    const noticeShown = async () => (await bodyText(driver)).includes('El audio está desactivado');
    await driver.findElement(By.id('e2e-play')).click();
    await waitFor(driver, async () => (await refusals()).length === 2, 'no answer to the clicked play');
    assert.deepEqual(await refusals(), ['NotAllowedError: Audio desactivado', 'NotAllowedError: Audio desactivado']);
    await waitFor(driver, noticeShown, 'no notice after the click');
    await shot(driver, '08-audio-off-notice');
    // The notice hides itself a few seconds after the last refused play, which
    // a screenshot under load can outlast: one more refused play gives it its time again.
    await driver.findElement(By.id('e2e-play')).click();
    await waitFor(driver, async () => (await refusals()).length === 3, 'no answer to the second clicked play');
    await waitFor(driver, noticeShown, 'no notice after the second click');

    await press(driver, 'Activar audio');
    await waitFor(driver, async () => !(await bodyText(driver)).includes('El audio está desactivado'), 'the notice stayed');
    await waitFor(
      driver,
      async () =>
        JSON.parse((await hostInvoke(driver, 'plugin:sql|select', { db, query: 'SELECT value FROM settings WHERE key = $1', values: ['fasciculos-accessibility'] })).value[0].value).state.audioOff === false,
      'audio not switched back on',
    );
  });
});
