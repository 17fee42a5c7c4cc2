// Booklet pages walked as their users in the real program against the sample
// service: a dyslexic or low-vision child whose reading theme, font and
// spacing must reach the full-window overlays that blocks open.
// Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { startServer } from '../../tools/sample-service/server.mjs';
import { enterAsVisitor, openRoute, settledScreenshot, startApp, waitFor } from './harness.mjs';

const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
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
const shot = (driver, name) => settledScreenshot(driver, path.join(SHOTS, `${name}.png`), 500);

async function openPage(driver, route, title) {
  await openRoute(driver, route);
  await waitFor(driver, async () => (await pageTitle(driver)) === title, `the page "${title}"`, 30_000);
}

/** Sets reading choices through the accessibility panel, as the child would, and closes it. */
async function chooseInPanel(driver, presses) {
  await press(driver, 'Configuración de accesibilidad');
  await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('[aria-label="Ajustes de accesibilidad"]')`), 'the panel');
  for (const [label, times = 1] of presses) for (let i = 0; i < times; i++) await press(driver, label);
  await press(driver, 'Cerrar');
  await waitFor(driver, () => driver.executeScript(`return !document.querySelector('[aria-label="Ajustes de accesibilidad"]')`), 'the panel to close');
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
  let service;
  let app;

  before(async () => {
    service = await startServer({ port: SERVICE_PORT, settings: { email: 'e2e@example.org' } });
    app = await startApp();
    await enterAsVisitor(app.driver);
  });

  after(async () => {
    await app?.cleanup();
    await service?.close();
  });

  test("an overlay a block opens over the whole window keeps the page's theme, font, letter size and spacing", async () => {
    const { driver } = app;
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
});
