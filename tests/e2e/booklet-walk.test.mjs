// Booklet pages walked as their users in the real program against the sample
// service: a dyslexic or low-vision child whose reading theme, font and
// spacing must reach the full-window overlays that blocks open, and a deaf
// child whose sign-language clip must stand beside the page, not over it, and
// say so while it loads or when it cannot come (offline).
// Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { afterEach, describe, test } from 'node:test';

import { Key } from 'selenium-webdriver';

import { atWindowSizes, openRoute, settle, settledScreenshot, storeSetting, visitorSession, waitFor } from './harness.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-booklet-walk-shots');
const DARK_GROUND = 'rgb(28, 31, 36)';

const pageTitle = (driver) => driver.executeScript(`return document.querySelector('main article h1')?.textContent ?? null`);
/** Presses the control named `label` (its aria-label, else its text). */
const press = (driver, label) =>
  driver.executeScript(
    `const b = document.querySelector(\`[aria-label="\${arguments[0]}"]\`) ??
       [...document.querySelectorAll('button')].find((e) => e.textContent.trim() === arguments[0]);
     if (!b) throw new Error('no control ' + arguments[0]);
     b.click();`,
    label,
  );
const shot = (driver, name) => settledScreenshot(driver, path.join(SHOTS, `${name}.png`));

/**
 * Opens an activity on its first page. An activity keeps the page it was
 * turned to while its address stays: one on view on another page is left for
 * its booklet and opened again.
 */
async function openPage(driver, route, title) {
  if ((await driver.executeScript('return location.hash')) === route && (await pageTitle(driver)) !== title) {
    await openRoute(driver, route.slice(0, route.lastIndexOf('/')));
  }
  await openRoute(driver, route);
  await waitFor(driver, async () => (await pageTitle(driver)) === title, `the page "${title}"`, 30_000);
}

/** Sets reading choices through the accessibility panel, as the child would, and closes it. */
async function chooseInPanel(driver, presses) {
  await press(driver, 'Configuración de accesibilidad');
  await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('[aria-label="Ajustes de accesibilidad"]')`), 'the panel');
  for (const [label, times = 1] of presses) for (let i = 0; i < times; i++) await press(driver, label);
  await closePanel(driver);
}

/** Closes the accessibility panel and waits until it has gone. */
async function closePanel(driver) {
  await press(driver, 'Cerrar');
  await waitFor(driver, () => driver.executeScript(`return !document.querySelector('[aria-label="Ajustes de accesibilidad"]')`), 'the panel to close');
}

/** Presses the sign-language switch and position choices of the accessibility panel by their text, then closes it. */
async function signChoices(driver, texts, shotName) {
  await press(driver, 'Configuración de accesibilidad');
  await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('[aria-label="Ajustes de accesibilidad"] [role="radiogroup"]')`), 'the sign-language choices');
  await driver.executeScript(
    `const panel = document.querySelector('[aria-label="Ajustes de accesibilidad"]');
     for (const text of arguments[0]) {
       const choice = [...panel.querySelectorAll('[role="switch"], [role="radio"]')].find((e) => e.textContent.includes(text));
       if (!choice) throw new Error('no choice ' + text);
       choice.click();
     }`,
    texts,
  );
  if (shotName) await shot(driver, shotName);
  await closePanel(driver);
}

/** Font, size, spacing and ground of the first element matching each selector. */
const looks = (driver, selectors) =>
  driver.executeScript(
    `return arguments[0].map((css) => {
       const e = document.querySelector(css);
       if (!e) return { css, missing: true };
       const s = getComputedStyle(e);
       return { css, font: s.fontFamily.split(',')[0].trim(), size: s.fontSize, letters: s.letterSpacing, words: s.wordSpacing, ground: s.backgroundColor };
     });`,
    selectors,
  );

describe('booklet pages walked as their users', () => {
  const session = visitorSession();

  // A test that failed part way may leave a panel open, reading choices or sign
  // language on, or the service offline: the next one starts from the defaults.
  afterEach(async (t) => {
    if (t.passed !== false || !session.app) return;
    const { driver } = session.app;
    await session.service.control({ offline: false, faults: [] });
    await storeSetting(driver, 'fasciculos-accessibility', { state: {} });
    await driver.navigate().refresh();
    await waitFor(driver, () => driver.executeScript('return document.readyState === "complete" && !!document.querySelector("main")'), 'the interface again');
  });

  test("an overlay a block opens over the whole window keeps the page's theme, font, letter size and spacing", async () => {
    const { driver } = session.app;
    await openPage(driver, '#/fasciculo/matematicas/repaso', 'Repaso');
    await chooseInPanel(driver, [
      ['Oscuro'],
      ['Andika'],
      ['Aumentar tamaño de letra', 2],
      ['Aumentar espaciado entre letras', 3],
      ['Aumentar espaciado entre palabras', 3],
    ]);
    const [page] = await looks(driver, ['main article p']);
    assert.equal(page.font, 'andika', 'the page takes the reading font');
    await press(driver, 'Ver la tabla del 2');
    const overlay = '[role="dialog"][aria-modal="true"]:has(table)';
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('${overlay} table')`), 'the referenced table');
    await shot(driver, 'overlay-dark-andika');
    const [frame, title, text] = await looks(driver, [overlay, `${overlay} h2`, `${overlay} p:not(header p)`]);
    assert.equal(frame.ground, DARK_GROUND, "the overlay's ground is the dark theme's");
    for (const part of [title, text]) {
      assert.equal(part.font, 'andika', `${part.css}: the reading font`);
      assert.notEqual(part.letters, 'normal', `${part.css}: the letter spacing`);
      assert.notEqual(part.words, '0px', `${part.css}: the word spacing`);
    }
    assert.equal(text.size, page.size, "the overlay's text is as large as the page's");
    await press(driver, 'Volver a la actividad');
    await waitFor(driver, () => driver.executeScript(`return !document.querySelector('${overlay}')`), 'the overlay to close');
    await chooseInPanel(driver, [['Restablecer valores predeterminados']]);
  });

  test('the sign-language clip beside the page leaves the page uncovered, normal and enlarged', async () => {
    const { driver } = session.app;
    await openPage(driver, '#/fasciculo/lengua-espanola/las-vocales', 'Conocemos las vocales');
    await press(driver, 'Activar lengua de señas');
    // The sample clips are 4:3, wider than an interpreter standing upright.
    await waitFor(driver, () => driver.executeScript(`return document.querySelector('[data-lse-layout] video')?.readyState >= 2`), 'the clip');
    const overlap = () =>
      driver.executeScript(`
        const main = document.querySelector('main');
        const room = main.getBoundingClientRect().right - parseFloat(getComputedStyle(main).paddingRight);
        const video = document.querySelector('[data-lse-layout="side"] video');
        if (!video) return null;
        const box = video.getBoundingClientRect();
        return { covered: Math.round(room - box.left), width: Math.round(box.width) };`);
    const overlaps = {};
    await atWindowSizes(driver, [[1024, 768], [1280, 900]], async (width) => {
      for (const expanded of [false, true]) {
        if (expanded) await press(driver, 'Ampliar video de lengua de señas');
        // The page's room for the clip grows with a transition.
        await settle(driver);
        await shot(driver, `sign-side-${width}${expanded ? '-expanded' : ''}`);
        overlaps[`${width}${expanded ? ' expanded' : ''}`] = await overlap();
        if (expanded) await press(driver, 'Reducir video de lengua de señas');
      }
    });
    // Shown, at least half as wide as its room, and over none of the page.
    assert.deepEqual(
      Object.entries(overlaps).filter(([, { covered, width }]) => covered > 0 || width < 168),
      [],
      'pixels of the page under the clip and its width, by window width',
    );
    await press(driver, 'Desactivar lengua de señas');
  });

  test('a press on the accessibility button while its panel slides away leaves the panel open', async () => {
    const { driver } = session.app;
    await openPage(driver, '#/fasciculo/lengua-espanola/las-vocales', 'Conocemos las vocales');
    const panel = `document.querySelector('[aria-label="Ajustes de accesibilidad"]')`;
    const centre = (css) =>
      driver.executeScript(`const r = document.querySelector(arguments[0]).getBoundingClientRect(); return { x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2) };`, css);
    const toggle = await centre('header [aria-label="Configuración de accesibilidad"]');
    // Whether each press came while the panel was sliding away.
    await driver.executeScript(`window.__aulPresses = []; document.addEventListener('pointerdown', () => __aulPresses.push(!!${panel}?.classList.contains('is-closing')), true);`);
    // WebDriver's two presses come 100-200 ms apart: only a second press during the slide tells, so try until one does.
    for (let attempt = 1; ; attempt++) {
      // With the pointer, as a child would: what lies over the button takes the press.
      await driver.actions().move(toggle).click().perform();
      await waitFor(
        driver,
        () => driver.executeScript(`const p = ${panel}; const r = p.getBoundingClientRect();
          return Math.round(r.right) === innerWidth && p.getAnimations().every((a) => a.playState === 'finished');`),
        'the panel to slide in',
      );
      const close = await centre('[aria-label="Ajustes de accesibilidad"] [aria-label="Cerrar"]');
      await driver.executeScript('__aulPresses.length = 0');
      await driver.actions().move(close).click().move(toggle).click().perform();
      await waitFor(driver, () => driver.executeScript(`return !${panel} || !${panel}.classList.contains('is-closing')`), 'the panel to go or stay');
      if (await driver.executeScript('return __aulPresses[1]')) break;
      assert.ok(attempt < 6, 'no second press came while the panel slid away');
      if (await driver.executeScript(`return !!${panel}`)) await closePanel(driver);
    }
    await shot(driver, 'panel-pressed-again');
    assert.equal(await driver.executeScript(`return !!${panel}`), true, 'the panel is open');
    assert.equal(await driver.executeScript(`return document.querySelector('header [aria-label="Configuración de accesibilidad"]').getAttribute('aria-pressed')`), 'true');
    await closePanel(driver);
  });

  test('a sign-language clip that has ended keeps a picture in its box, page after page, and plays again from the start', async () => {
    const { driver } = session.app;
    const titles = ['Conocemos las vocales', 'Palabras con vocales'];
    await openPage(driver, '#/fasciculo/lengua-espanola/las-vocales', titles[0]);
    // "ended" does not bubble, but the document sees it on its way down.
    await driver.executeScript(`window.__aulEnded = []; document.addEventListener('ended', (e) => __aulEnded.push(e.target), true);`);
    await press(driver, 'Activar lengua de señas');
    const clip = `document.querySelector('[data-lse-layout] video')`;
    const endedAndStill = () =>
      driver.executeScript(`const v = ${clip}; return !!v && __aulEnded.includes(v) && v.paused && !v.seeking;`);
    // A blank box leaves a few colours of the ground; the sample clips have hundreds.
    const coloursInClip = async () =>
      driver.executeAsyncScript(
        `const [png, done] = arguments;
         const box = ${clip}.getBoundingClientRect();
         const img = new Image();
         img.onload = () => {
           const c = Object.assign(document.createElement('canvas'), { width: img.width, height: img.height }).getContext('2d');
           c.drawImage(img, 0, 0);
           const s = img.width / innerWidth;
           const d = c.getImageData(box.left * s + 2, box.top * s + 2, box.width * s - 4, box.height * s - 4).data;
           const seen = new Set();
           for (let i = 0; i < d.length; i += 4) seen.add((d[i] >> 4) * 256 + (d[i + 1] >> 4) * 16 + (d[i + 2] >> 4));
           done(seen.size);
         };
         img.src = 'data:image/png;base64,' + png;`,
        await driver.takeScreenshot(),
      );
    // WebKitGTK lost the picture at a clip's end only now and then, for good: several endings, each of a new clip.
    for (let round = 0; round < 12; round++) {
      if (round > 0) {
        await driver.executeScript(`window.__aulOldClip = ${clip}`);
        await press(driver, round % 2 ? 'Siguiente' : 'Anterior');
        await waitFor(driver, async () => (await pageTitle(driver)) === titles[round % 2], `the page "${titles[round % 2]}"`);
        await waitFor(driver, () => driver.executeScript(`const v = ${clip}; return !!v && v !== __aulOldClip`), 'the clip of the page');
      }
      await waitFor(driver, endedAndStill, 'the clip to end', 30_000);
      await waitFor(driver, async () => (await coloursInClip()) >= 100, `a picture in the box of ended clip ${round + 1}`, 8_000);
    }
    await shot(driver, 'sign-ended');

    await driver.executeScript(`window.__aulEnded = []; window.__aulStarts = []; document.addEventListener('playing', (e) => __aulStarts.push(e.target.currentTime), true);`);
    await press(driver, 'Reproducir video de lengua de señas');
    await waitFor(driver, endedAndStill, 'the clip to end again', 30_000);
    const [from] = await driver.executeScript('return __aulStarts');
    assert.ok(from < 0.5, `played again from ${from} s`);
    await press(driver, 'Desactivar lengua de señas');
  });

  test('the accessibility dialog of a page with clips offers where they stand; floating, the keyboard moves the clip and its position buttons are big enough to hit', async () => {
    const { driver } = session.app;
    await openPage(driver, '#/fasciculo/lengua-espanola/las-vocales', 'Conocemos las vocales');
    await signChoices(driver, ['Videos en lengua de señas', 'Libre'], 'panel-sign-language');
    const column = '[data-lse-layout="float"]';
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('${column}')`), 'the floating clip');
    const place = () => driver.executeScript(`const r = document.querySelector('${column}').getBoundingClientRect(); return [Math.round(r.left), Math.round(r.top)];`);
    const before = await place();
    await driver.executeScript(`document.querySelector('[aria-label="Mover el video de lengua de señas (arrastrar)"]').focus()`);
    await driver.actions().sendKeys(Key.ARROW_LEFT, Key.ARROW_LEFT, Key.ARROW_UP).perform();
    assert.deepEqual(await place(), [before[0] - 48, before[1] - 24], 'two steps left and one up');
    const targets = await driver.executeScript(
      `return [...document.querySelectorAll('${column} [role="group"] button, ${column} [role="button"]')].map((b) => {
         const r = b.getBoundingClientRect();
         return [b.getAttribute('aria-label'), Math.round(r.width), Math.round(r.height)];
       }).filter(([, w, h]) => w < 24 || h < 24);`,
    );
    assert.deepEqual(targets, [], 'controls smaller than 24 px');
    await shot(driver, 'sign-float-moved');
    await signChoices(driver, ['Al lado', 'Videos en lengua de señas']);
  });

  test('a clip on its way says so; offline the panel says the clip is not available and the page goes on', async () => {
    const { driver } = session.app;
    const clipState = () =>
      driver.executeScript(`
        const column = document.querySelector('[data-lse-layout]');
        const text = (role) => column?.querySelector(\`[role="\${role}"]\`)?.textContent ?? null;
        return { loading: text('status'), failed: text('alert'), ready: (column?.querySelector('video')?.readyState ?? 0) >= 2 };`);
    await openPage(driver, '#/fasciculo/lengua-espanola/las-vocales', 'Conocemos las vocales');
    // A reading font, which the notices are read in too.
    await chooseInPanel(driver, [['Andika']]);
    await press(driver, 'Activar lengua de señas');
    try {
      // The second page's clip has not been fetched yet: offline it cannot come.
      await session.service.control({ offline: true });
      await press(driver, 'Siguiente');
      await waitFor(driver, async () => (await pageTitle(driver)) === 'Palabras con vocales', 'the second page');
      await waitFor(driver, async () => (await clipState()).failed !== null, 'the failure notice');
      assert.deepEqual(await clipState(), { loading: null, failed: 'El video de lengua de señas no está disponible.', ready: false });
      assert.equal((await looks(driver, ['[data-lse-layout] [role="alert"]']))[0].font, 'andika', 'the notice in the reading font');
      await shot(driver, 'sign-offline');

      await session.service.control({ offline: false, faults: [{ type: 'slow-head', prefix: '/aulavera/fasciculos/lengua-espanola/lse/', delayMs: 4000 }] });
      await press(driver, 'Anterior');
      await press(driver, 'Siguiente');
      await waitFor(driver, async () => (await clipState()).loading !== null, 'the loading notice');
      assert.deepEqual(await clipState(), { loading: 'Cargando video de lengua de señas…', failed: null, ready: false });
      await shot(driver, 'sign-loading');
      await waitFor(driver, async () => (await clipState()).loading === null, 'the clip', 30_000);
      assert.deepEqual(await clipState(), { loading: null, failed: null, ready: true });
    } finally {
      await session.service.control({ offline: false, faults: [] });
      await chooseInPanel(driver, [['Restablecer valores predeterminados']]);
    }
  });
});
