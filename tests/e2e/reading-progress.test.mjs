// Reading progress in the real program against the sample service: the sample
// book read to its last page and every activity of the "lengua-espanola"
// booklet completed move the library home's figures and the booklet's own
// counts together, an address of no activity records nothing, a return to an
// activity opens its first page, and all of it survives a restart; reading a
// completed item again leaves its completion time as it was. Screenshots of
// the home before and after go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { By } from 'selenium-webdriver';

import { clickWhenStill, hostInvoke, restartApp, settledScreenshot, visitorSession, waitFor } from './harness.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-progress-shots');
const DB = 'sqlite:aulavera.db';
const BOOK = 'el-pollito-pito';
const BOOKLET = 'lengua-espanola';
const BOOKLET_TITLE = 'Lengua Española G1';
// Named here, so that other sample booklets change nothing in this test.
const ACTIVITIES = ['las-vocales', 'ordena-las-letras', 'leemos-un-cuento', 'evaluacion-secuencia-2'];
const SAMPLE = JSON.parse(
  readFileSync(new URL(`../../tools/sample-service/library/api/fasciculos/${BOOKLET}.json`, import.meta.url), 'utf8'),
);
const QUIZ = SAMPLE.sequences.flatMap((s) => s.activities).find((a) => a.slug === ACTIVITIES[3]).content.questions;

const go = (driver, fragment) => driver.executeScript('location.hash = arguments[0]', fragment);
const hashIs = (driver, fragment) => waitFor(driver, async () => (await driver.executeScript('return location.hash')) === fragment, fragment);
const click = async (driver, css) => (await driver.findElement(By.css(css))).click();
const clickText = (driver, text) =>
  driver.executeScript(
    `const b = [...document.querySelectorAll('button')].find((e) => e.innerText.trim() === arguments[0]);
     if (!b) throw new Error('no button ' + arguments[0]);
     b.click();`,
    text,
  );
const bookCounter = (driver) =>
  driver.executeScript(`return [...document.querySelectorAll('p, span')].map((s) => s.textContent.trim()).find((t) => /^Página \\d+ de \\d+$/.test(t)) ?? null`);
const pageTitle = (driver) => driver.executeScript(`return document.querySelector('main article h1')?.textContent ?? null`);
const bodyText = (driver) => driver.executeScript('return document.body.innerText');
const shot = (driver, name) => settledScreenshot(driver, path.join(SHOTS, `${name}.png`));

async function progressRows(driver) {
  const answer = await hostInvoke(driver, 'plugin:sql|select', {
    db: DB,
    query: 'SELECT actividad_slug, fasciculo_slug, completed_at, updated_at, completed_pages_json FROM progreso ORDER BY actividad_slug',
    values: [],
  });
  assert.equal(answer.ok, true, answer.error);
  return answer.value;
}

const completedSlugs = async (driver) =>
  (await progressRows(driver)).filter((r) => r.completed_at !== null).map((r) => r.actividad_slug).sort();

/** The library home's figures as the screen shows them. */
const homeFigures = (driver) =>
  driver.executeScript(`
    const text = (e) => (e ? e.innerText.replace(/\\s+/g, ' ').trim() : null);
    const card = [...document.querySelectorAll('button.ds-card-open')].find((b) => b.getAttribute('aria-label') === arguments[0]);
    const proceed = document.querySelector('[data-continue-card]');
    return {
      done: document.querySelector('section[aria-label="Actividades completadas"] [role="img"]')?.getAttribute('aria-label') ?? null,
      week: text(document.querySelector('section[aria-label="Actividades completadas"] p:last-child')),
      streak: text(document.querySelector('section[aria-label="Racha"] p')),
      bar: card ? card.parentElement.querySelector('[role="progressbar"]')?.getAttribute('aria-label') ?? null : null,
      card: text(card?.parentElement),
      proceed: text(proceed),
    };`, BOOKLET_TITLE);

async function openHome(driver) {
  await go(driver, '#/');
  await waitFor(driver, () => driver.executeScript(`return document.querySelector('.ds-panel h1')?.textContent === '¡Hola, Visitante!'`), 'the home');
  // The catalogue card of the booklet comes with the service's list.
  await waitFor(driver, async () => (await homeFigures(driver)).card !== null, 'the booklet card');
}

async function expectHomeAfterReading(driver) {
  // Four activities and the book; the figures fill in after the first refresh.
  await waitFor(driver, async () => (await homeFigures(driver)).done === '5', 'five completions on the home');
  const figures = await homeFigures(driver);
  assert.equal(figures.week, '+5 esta semana');
  assert.equal(figures.streak, 'Racha de 1 día');
  assert.equal(figures.bar, `Actividades completadas en ${BOOKLET_TITLE}: 4 de 4`);
  assert.match(figures.card, /4 de 4 actividades/);
  assert.match(figures.card, /Continuar/);
  assert.match(figures.proceed, /Continúa donde lo dejaste/);
  assert.match(figures.proceed, /4 de 4/);
  assert.match(figures.proceed, /Continuar/);
}

async function expectOverviewComplete(driver) {
  await go(driver, `#/fasciculo/${BOOKLET}`);
  await waitFor(
    driver,
    async () => (await bodyText(driver)).includes('4 de 4 actividades completadas'),
    'the booklet overview counting four of four',
  );
  const stored = JSON.parse(await driver.executeScript(`return localStorage.getItem('fasciculos-progress')`));
  assert.deepEqual(
    ACTIVITIES.map((slug) => stored.state.entries[`${BOOKLET}/${slug}`]?.completed),
    [true, true, true, true],
  );
}

describe('reading progress against the sample service', () => {
  let firstCompletion;
  const session = visitorSession();

  test('a new user starts with nothing completed', async () => {
    const { driver } = session.app;
    await openHome(driver);
    // The card's bar comes once its figures are read.
    await waitFor(driver, async () => (await homeFigures(driver)).bar !== null, 'the booklet card\'s bar');
    const figures = await homeFigures(driver);
    assert.equal(figures.done, '0');
    assert.equal(figures.week, 'Completadas en esta tablet');
    assert.equal(figures.streak, 'Empieza tu racha hoy');
    assert.equal(figures.bar, `Actividades completadas en ${BOOKLET_TITLE}: 0 de 4`);
    assert.match(figures.card, /Empezar/);
    await shot(driver, 'progress-home-before');
  });

  test('the book read to its last page is completed there, not before', async () => {
    const { driver } = session.app;
    const counter = () => bookCounter(driver);
    await go(driver, `#/leer/${BOOK}`);
    await waitFor(driver, async () => (await counter()) === 'Página 1 de 4', 'the book on page 1');
    for (const n of [2, 3, 4]) {
      if (n === 4) assert.deepEqual(await completedSlugs(driver), []);
      await click(driver, 'main button[aria-label="Ir a la página siguiente"]');
      await waitFor(driver, async () => (await counter()) === `Página ${n} de 4`, `the book on page ${n}`);
    }
    await waitFor(driver, async () => (await completedSlugs(driver)).includes(BOOK), 'the book completed');
  });

  test('every activity of the booklet completed in turn; a return opens the first page', async () => {
    const { driver } = session.app;
    const titled = (title) => waitFor(driver, async () => (await pageTitle(driver)) === title, `the page "${title}"`);
    // An address of no activity is no place to go back to: the rows below hold none for it.
    await go(driver, `#/fasciculo/${BOOKLET}/no-existe`);
    await waitFor(driver, async () => (await bodyText(driver)).includes('Actividad no encontrada'), 'the activity not found');
    await go(driver, `#/fasciculo/${BOOKLET}/${ACTIVITIES[0]}`);
    await titled('Conocemos las vocales');
    await click(driver, 'button[aria-label="Siguiente"]');
    await titled('Palabras con vocales');
    // On to the one-page activity, and straight back.
    await click(driver, 'button[aria-label="Siguiente"]');
    await hashIs(driver, `#/fasciculo/${BOOKLET}/${ACTIVITIES[1]}`);
    await titled('Ordena las letras');
    await click(driver, 'button[aria-label="Anterior"]');
    await hashIs(driver, `#/fasciculo/${BOOKLET}/${ACTIVITIES[0]}`);
    await titled('Conocemos las vocales');
    // Forward through all of them to the quiz.
    await click(driver, 'button[aria-label="Siguiente"]');
    await titled('Palabras con vocales');
    await click(driver, 'button[aria-label="Siguiente"]');
    await titled('Ordena las letras');
    await click(driver, 'button[aria-label="Siguiente"]');
    await titled('Leemos un cuento');
    await click(driver, 'button[aria-label="Siguiente"]');
    await hashIs(driver, `#/fasciculo/${BOOKLET}/${ACTIVITIES[3]}`);
    for (const [i, question] of QUIZ.entries()) {
      await waitFor(driver, async () => (await bodyText(driver)).includes(`Pregunta ${i + 1} de ${QUIZ.length}`), `question ${i + 1}`);
      // Every activity before the quiz is done; the quiz is not, until its end.
      if (i === QUIZ.length - 1) {
        await waitFor(driver, async () => (await completedSlugs(driver)).length === 4, 'three activities and the book');
      }
      await clickWhenStill(driver, (await driver.findElements(By.css('main button[data-look]')))[question.correctIndex]);
      const next = i === QUIZ.length - 1 ? 'Ver resultados' : 'Siguiente pregunta →';
      await waitFor(driver, () => clickText(driver, next).then(() => true), `the button "${next}"`);
    }
    await waitFor(driver, async () => (await bodyText(driver)).includes('¡Excelente trabajo!'), 'the quiz results');
    await waitFor(driver, async () => (await completedSlugs(driver)).length === 5, 'the quiz completed');
    const rows = await progressRows(driver);
    assert.deepEqual(rows.map((r) => r.actividad_slug).sort(), [...ACTIVITIES, BOOK].sort());
    for (const row of rows) {
      assert.equal(row.fasciculo_slug, row.actividad_slug === BOOK ? BOOK : BOOKLET);
      assert.ok(row.completed_at <= Date.now() && row.completed_at > Date.now() - 5 * 60_000, `${row.actividad_slug} completed now`);
    }
    firstCompletion = Object.fromEntries(rows.map((r) => [r.actividad_slug, r.completed_at]));
  });

  test('the booklet overview and the home show the same completion', async () => {
    const { driver } = session.app;
    await expectOverviewComplete(driver);
    await shot(driver, 'progress-booklet-after');
    await openHome(driver);
    await expectHomeAfterReading(driver);
    await shot(driver, 'progress-home-after');
    await driver.executeScript(
      `[...document.querySelectorAll('button.ds-card-open')].find((b) => b.getAttribute('aria-label') === arguments[0]).scrollIntoView({ block: 'center' })`,
      BOOKLET_TITLE,
    );
    await shot(driver, 'progress-home-after-cards');
  });

  test('after a restart the figures are the same, and reading again moves no completion time', async () => {
    session.app = await restartApp(session.app);
    const { driver } = session.app;
    await openHome(driver);
    await expectHomeAfterReading(driver);
    await shot(driver, 'progress-home-restarted');
    await expectOverviewComplete(driver);

    const before = Object.fromEntries((await progressRows(driver)).map((r) => [r.actividad_slug, r]));
    await go(driver, `#/leer/${BOOK}?resume=last`);
    await waitFor(driver, async () => (await bookCounter(driver)) === 'Página 4 de 4', 'the book on its last page');
    await go(driver, `#/fasciculo/${BOOKLET}/${ACTIVITIES[1]}`);
    await waitFor(driver, async () => (await pageTitle(driver)) === 'Ordena las letras', 'the one-page activity again');
    // Both readings write their position; the completions stay where they were.
    await waitFor(driver, async () => {
      const now = Object.fromEntries((await progressRows(driver)).map((r) => [r.actividad_slug, r]));
      return now[BOOK].updated_at > before[BOOK].updated_at && now[ACTIVITIES[1]].updated_at > before[ACTIVITIES[1]].updated_at;
    }, 'the new positions');
    const rows = await progressRows(driver);
    assert.deepEqual(Object.fromEntries(rows.map((r) => [r.actividad_slug, r.completed_at])), firstCompletion);
    assert.equal(rows.find((r) => r.actividad_slug === BOOK).completed_pages_json, '{"lastPage":3}');
    await openHome(driver);
    await expectHomeAfterReading(driver);
  });
});
