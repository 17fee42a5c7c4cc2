// The book activities in the real program against the sample service:
// "el-pollito-pito" lists its seven activities by type, a card opens the
// letter activity, the right letter shows the verdict and plays the book's own
// right-answer sound, and "Salir" returns to the list; the sign-language
// switch leaves the end of every activity clear. Screenshots go to
// AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { startServer } from '../../tools/sample-service/server.mjs';
import { atWindowSizes, enterAsVisitor, settledScreenshot, startApp, waitFor } from './harness.mjs';

// The built interface talks to the API base fixed at build time.
const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-book-activities-shots');
const SLUG = 'el-pollito-pito';
const CARD_TITLES = [
  'Selección de Letras',
  'Completar Sílabas',
  'Personajes y Frases',
  'Ordenar Secuencias',
  'Actividades',
  'Ordena las Frases',
  'Elige un Final',
];

// The activities' own titles, in the book's order.
const ACTIVITY_TITLES = ['La primera letra', 'Completa la palabra', '¿Quién lo dice?', 'Ordena el cuento', 'Palabra e imagen', 'Inicio, medio o final', 'Otro final'];

const go = (driver, fragment) => driver.executeScript('location.hash = arguments[0]', fragment);
const cardTitles = (driver) =>
  driver.executeScript(`return [...document.querySelectorAll('li > button[aria-label]')].map((b) => b.getAttribute('aria-label').split('. ')[0])`);
const heading = (driver, level) => driver.executeScript(`return document.querySelector('h${level}')?.textContent ?? null`);
// On an activity the title chip is the one level-1 heading (the header's book title is plain text).
const headings = (driver, level) => driver.executeScript(`return [...document.querySelectorAll('h${level}')].map((h) => h.textContent)`);

const shot = (driver, name) => settledScreenshot(driver, path.join(SHOTS, `${name}.png`));

describe('book activities against the sample service', () => {
  let service;
  let app;

  before(async () => {
    service = await startServer({ port: SERVICE_PORT, settings: { email: 'e2e@example.org' } });
    app = await startApp();
    await enterAsVisitor(app.driver);
    await go(app.driver, `#/leer/${SLUG}/actividades`);
    await waitFor(app.driver, async () => (await heading(app.driver, 1)) === 'El Pollito Pito', 'the activities of "el-pollito-pito"');
  });

  after(async () => {
    await app?.cleanup();
    await service?.close();
  });

  test('the index lists the seven activities by type with their totals', async () => {
    const { driver } = app;
    await waitFor(driver, async () => (await cardTitles(driver)).length === 7, 'seven activity cards');
    assert.deepEqual(await cardTitles(driver), CARD_TITLES);
    assert.equal(await heading(driver, 2), 'Actividades');
    const texts = await driver.executeScript(`return document.body.innerText`);
    assert.match(texts, /Total: 7 actividades en 7 categorías/);
    assert.match(texts, /Iniciemos/);
    await shot(driver, 'book-activities-index');
  });

  test('a card opens its activity, the right letter shows the verdict and plays the right-answer sound', async () => {
    const { driver } = app;
    await driver.findElement(By.css('li > button[aria-label^="Selección de Letras."]')).click();
    await waitFor(driver, async () => (await headings(driver, 1)).includes('La primera letra'), 'the letter activity');
    assert.deepEqual(await headings(driver, 1), ['La primera letra']);
    assert.equal(
      await driver.executeScript(`return location.hash`),
      `#/leer/${SLUG}/actividades/1`,
    );
    const letters = await driver.executeScript(
      `return [...document.querySelectorAll('button')].map((b) => b.textContent.trim()).filter((t) => /^[a-z]$/.test(t))`,
    );
    assert.deepEqual(letters, ['p', 'm', 's']);
    await driver.executeScript(`[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'p').click()`);
    await waitFor(
      driver,
      () => driver.executeScript(`return document.querySelector('main [role="status"]')?.textContent === '¡Muy bien!' && document.querySelector('[data-verdict="right"]')?.textContent === '¡Muy bien!'`),
      'the verdict "¡Muy bien!"',
      5_000,
    );
    // The verdict sound starts 300 ms after the answer, from the media server.
    await waitFor(
      driver,
      () => service.state().requests.some((r) => r.path === `/aulavera/books/${SLUG}/audio/activities/correcto.mp3`),
      'the right-answer sound fetched',
      10_000,
    );
    const file = await shot(driver, 'book-activities-verdict');
    test.diagnostic?.(`screenshot: ${file}`);
  });

  test('"Salir" returns to the index', async () => {
    const { driver } = app;
    await driver.executeScript(`[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Salir').click()`);
    await waitFor(driver, async () => (await cardTitles(driver)).length === 7, 'the index again');
    assert.equal(await driver.executeScript(`return location.hash`), `#/leer/${SLUG}/actividades`);
  });

  test('the sign-language switch leaves the end of each activity clear, and the keyboard scrolls a button out from under it', async () => {
    const { driver } = app;
    const problems = [];
    await atWindowSizes(driver, [[1024, 768], [600, 800]], async (width, height) => {
      for (const [i, title] of ACTIVITY_TITLES.entries()) {
        const n = i + 1;
        await go(driver, `#/leer/${SLUG}/actividades/${n}`);
        await waitFor(driver, () => driver.executeScript(`return document.querySelector('[data-testid="activity-title-chip"] h1')?.textContent === arguments[0] && !!(${SWITCH})`, title), `activity ${n}`);
        const where = `activity ${n} at ${width}×${height}`;
        problems.push(...(await driver.executeScript(UNDER_THE_SWITCH)).map((p) => `${where}: ${p}`));
        const { control, name } = await driver.executeScript(LAST_BUTTON_UNDER_IT);
        assert.ok(control, `${where}: a button to reach`);
        await driver.actions().sendKeys(Key.TAB).perform();
        // The column may scroll smoothly: wait for the button to come clear.
        const clear = () => driver.executeScript(
          `return document.activeElement === arguments[0] && arguments[0].getBoundingClientRect().bottom <= (${SWITCH}).getBoundingClientRect().top`, control);
        await waitFor(driver, clear, `"${name}" clear`, 3_000).catch(() => {});
        if (!(await clear())) problems.push(`${where}: the keyboard left "${name}" under the switch`);
      }
      if (width < 640) await shot(driver, 'book-activity-end-narrow');
    });
    assert.deepEqual(problems, []);
  });
});

// The fixed group of round sign-language buttons at the lower right.
const SWITCH = `[...document.querySelectorAll('button[aria-pressed]')].map((b) => b.parentElement).find((g) => getComputedStyle(g).position === 'fixed')`;
const COLUMN = `document.querySelector('[data-testid="activity-title-chip"]').parentElement`;

/** At the end of the activity's scrolling: its texts, pictures and buttons under the switch. */
const UNDER_THE_SWITCH = `
  const g = ${SWITCH};
  const column = ${COLUMN};
  column.scrollTop = column.scrollHeight;
  const a = g.getBoundingClientRect();
  const found = [];
  for (const e of column.querySelectorAll('*')) {
    const own = e.matches('button, input, img, [role="button"]') || [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
    const b = e.getBoundingClientRect();
    if (own && b.width && b.height && b.left < a.right && b.right > a.left && b.top < a.bottom && b.bottom > a.top) found.push('under it at the end: ' + (e.getAttribute('aria-label') || e.textContent.trim().slice(0, 30) || e.tagName));
  }
  return found;`;

/**
 * Scrolls the activity so that its last enabled button stands under the switch,
 * with the keyboard on the button before it: {control, name}.
 */
const LAST_BUTTON_UNDER_IT = `
  const g = ${SWITCH};
  const column = ${COLUMN};
  const buttons = [...column.querySelectorAll('button')].filter((b) => !b.disabled && b.getBoundingClientRect().height > 0);
  const [previous, control] = buttons.slice(-2);
  if (!control) return { control: null };
  previous.focus({ preventScroll: true });
  column.scrollTop += control.getBoundingClientRect().top - (g.getBoundingClientRect().top + 8);
  return { control, name: control.textContent.trim() };`;
