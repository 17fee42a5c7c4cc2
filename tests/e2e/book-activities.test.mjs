// The book activities in the real program against the sample service:
// "el-pollito-pito" lists its seven activities by type, a card opens the
// letter activity, the right letter shows the verdict and plays the book's own
// right-answer sound, and "Salir" returns to the list; an answered activity
// shows its verdict clear of the header, with the next step; the sign-language
// switch leaves the end of every activity clear; the reader's text size and
// font reach the activities and the glossary, whose layouts stay whole at the
// largest size. Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { atWindowSizes, setRange, settle, settledScreenshot, visitorSession, waitFor } from './harness.mjs';
import { layoutFaults } from './sweep/layout.mjs';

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
  const session = visitorSession({}, async ({ app }) => {
    await go(app.driver, `#/leer/${SLUG}/actividades`);
    await waitFor(app.driver, async () => (await heading(app.driver, 1)) === 'El Pollito Pito', 'the activities of "el-pollito-pito"');
  });

  test('the index lists the seven activities by type with their totals', async () => {
    const { driver } = session.app;
    await waitFor(driver, async () => (await cardTitles(driver)).length === 7, 'seven activity cards');
    assert.deepEqual(await cardTitles(driver), CARD_TITLES);
    assert.equal(await heading(driver, 2), 'Actividades');
    const texts = await driver.executeScript(`return document.body.innerText`);
    assert.match(texts, /Total: 7 actividades en 7 categorías/);
    assert.match(texts, /Iniciemos/);
    await shot(driver, 'book-activities-index');
  });

  test('a card opens its activity, the right letter shows the verdict and plays the right-answer sound', async () => {
    const { driver } = session.app;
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
      () => driver.executeScript(`return document.querySelector('main [data-status-region]')?.textContent === '¡Muy bien!' && document.querySelector('[data-verdict="right"]')?.textContent === '¡Muy bien!'`),
      'the verdict "¡Muy bien!"',
      5_000,
    );
    // The verdict sound starts 300 ms after the answer, from the media server.
    await waitFor(
      driver,
      () => session.service.state().requests.some((r) => r.path === `/aulavera/books/${SLUG}/audio/activities/correcto.mp3`),
      'the right-answer sound fetched',
      10_000,
    );
    const file = await shot(driver, 'book-activities-verdict');
    test.diagnostic?.(`screenshot: ${file}`);
  });

  test('"Salir" returns to the index', async () => {
    const { driver } = session.app;
    await driver.executeScript(`[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Salir').click()`);
    await waitFor(driver, async () => (await cardTitles(driver)).length === 7, 'the index again');
    assert.equal(await driver.executeScript(`return location.hash`), `#/leer/${SLUG}/actividades`);
  });

  test('the sign-language switch leaves the end of each activity clear, and the keyboard scrolls a button out from under it', async () => {
    const { driver } = session.app;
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

  test('an answered activity shows its verdict in view, clear of the header, with the keyboard on the next step', async () => {
    const { driver } = session.app;
    const problems = [];
    await atWindowSizes(driver, [[1280, 800], [1024, 768]], async (width, height) => {
      await go(driver, `#/leer/${SLUG}/actividades/4`);
      await waitFor(driver, () => driver.executeScript(`return document.querySelector('[data-testid="activity-title-chip"] h1')?.textContent === 'Ordena el cuento'`), 'the story order activity');
      // Answered at the size before: start it again.
      await driver.executeScript(`document.querySelector('[data-end="retry"]')?.click()`);
      await placeEverySceneAndText(driver);
      await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('[data-activity-verdict]')`), 'the verdict');
      await settle(driver);
      const seen = await driver.executeScript(`
        const verdict = document.querySelector('[data-activity-verdict]');
        const r = verdict.getBoundingClientRect();
        const hit = document.elementFromPoint(r.left + r.width / 2, r.top + Math.min(r.height / 2, 12));
        const focused = document.activeElement;
        const f = focused.getBoundingClientRect();
        return { words: verdict.textContent, shown: verdict.contains(hit), next: focused.dataset.end ?? null, nextShown: f.top >= 0 && f.bottom <= innerHeight };`);
      const where = `${width}×${height}`;
      if (!seen.shown) problems.push(`${where}: "${seen.words}" out of view or under the header`);
      if (!seen.next || !seen.nextShown) problems.push(`${where}: the keyboard is not on a step in view after the verdict (${seen.next})`);
      await shot(driver, `book-activity-verdict-in-view-${width}x${height}`);
    });
    assert.deepEqual(problems, []);
  });

  test("the reader's text size and font reach the activities and the glossary, which stay whole at the largest size", async () => {
    const { driver } = session.app;
    const views = [
      ['index', `#/leer/${SLUG}/actividades`, () => driver.executeScript(`return document.querySelectorAll('li > button[aria-label]').length === 7`)],
      ...ACTIVITY_TITLES.map((title, i) => [
        `activity-${i + 1}`,
        `#/leer/${SLUG}/actividades/${i + 1}`,
        () => driver.executeScript(`return document.querySelector('[data-testid="activity-title-chip"] h1')?.textContent === arguments[0]`, title),
      ]),
      ['glossary', `#/leer/${SLUG}/glosario`, () => driver.executeScript(`return document.querySelectorAll('main [role="row"], main tr').length > 1`)],
    ];
    /** Opens each view in turn: `fn(name)` on each, then a screenshot named after the reading settings. */
    const eachView = async (settings, fn = async () => {}) => {
      for (const [name, fragment, ready] of views) {
        await go(driver, fragment);
        await waitFor(driver, ready, `${name} with ${settings}`);
        await settle(driver);
        await fn(name);
        await shot(driver, `book-${name}-${settings}`);
      }
    };
    const problems = [];
    const base = new Map();
    try {
      await setReading(driver, { level: 0, size: 18, font: 'Montserrat' });
      await eachView('default-level-0', async (name) => base.set(name, await textSizes(driver)));

      await setReading(driver, { level: 0, size: 48, font: 'Montserrat' });
      await eachView('largest-level-0', async (name) => {
        const was = new Map(base.get(name).map((t) => [t.text, t.size]));
        for (const { text, size } of await textSizes(driver)) {
          // A text already at the reader's size or above may keep its size (a big slot number).
          if (was.has(text) && size <= was.get(text) && size < 48) problems.push(`${name}: "${text}" stays at ${size} px`);
        }
        if (name === 'glossary') {
          // A definition's words are pieces apart: the room between them must read as a space.
          const { gap, size } = await driver.executeScript(
            `const s = getComputedStyle(document.querySelector('main .glossary-definition')); return { gap: parseFloat(s.columnGap), size: parseFloat(s.fontSize) };`);
          if (gap < 0.2 * size) problems.push(`glossary: ${gap} px between the words of a definition at ${size} px`);
          // A word longer than its column splits at a syllable with a hyphen: WebKit hyphenates only
          // with a dictionary for the page's language, so with overflow-wrap off the word must still split.
          const split = await driver.executeScript(
            `const cell = document.querySelector('main .glossary-word');
             const word = cell.querySelector('span').cloneNode();
             word.textContent = 'extraordinariamente';
             word.style.overflowWrap = 'normal';
             const box = document.createElement('div');
             box.style.width = '4em';
             box.append(word);
             cell.append(box);
             const range = document.createRange();
             range.selectNodeContents(word);
             const lines = [...range.getClientRects()];
             const overflow = Math.max(...lines.map((r) => r.right)) - box.getBoundingClientRect().right;
             box.remove();
             return { lines: lines.length, overflow: Math.round(overflow) };`,
          );
          if (split.lines < 2 || split.overflow > 1) problems.push(`glossary: a long word does not hyphenate (${JSON.stringify(split)})`);
        }
      });
      await atWindowSizes(driver, [[1024, 768], [600, 800]], async (width, height) => {
        for (const [name, fragment, ready] of views) {
          await go(driver, fragment);
          await waitFor(driver, ready, `${name} at ${width}×${height}`);
          await settle(driver);
          problems.push(...(await wholeLayoutFaults(driver)).map((p) => `${name} at ${width}×${height}: ${p}`));
          if (name === 'activity-4') {
            await placeEverySceneAndText(driver);
            problems.push(...(await wholeLayoutFaults(driver)).map((p) => `${name} with its texts at ${width}×${height}: ${p}`));
            await shot(driver, `book-${name}-texts-largest-${width}`);
          }
        }
      });

      await setReading(driver, { level: 3, size: 48, font: 'Fredoka' });
      await eachView('largest-level-3', async (name) => {
        for (const { text, font } of await textSizes(driver)) {
          if (!/^"?fredoka/i.test(font)) problems.push(`${name}: "${text}" in ${font}`);
        }
        problems.push(...(await wholeLayoutFaults(driver)).map((p) => `${name} in Fredoka: ${p}`));
      });
      await setReading(driver, { level: 3, size: 18, font: 'Fredoka' });
      await eachView('default-level-3');
    } finally {
      await setReading(driver, { level: 0, size: 18, font: 'Montserrat' });
    }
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
  const buttons = [...column.querySelectorAll('button')].filter((b) => !b.disabled && b.getAttribute('aria-disabled') !== 'true' && b.getBoundingClientRect().height > 0);
  const [previous, control] = buttons.slice(-2);
  if (!control) return { control: null };
  previous.focus({ preventScroll: true });
  column.scrollTop += control.getBoundingClientRect().top - (g.getBoundingClientRect().top + 8);
  return { control, name: control.textContent.trim() };`;

const READING_LEVELS = ['Contraste Normal: colores de siempre', '', '', 'Contraste Noche: fondo oscuro con texto amarillo'];

/** Sets the reader's contrast level, text size and font through its reading-options panel. */
async function setReading(driver, { level, size, font }) {
  await go(driver, `#/leer/${SLUG}`);
  await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('button[aria-label="Accesibilidad"]')`), 'the reader');
  const toggle = () => driver.executeScript(`document.querySelector('button[aria-label="Accesibilidad"]').click()`);
  await toggle();
  const sizeInput = '[role="group"][aria-label="Tamaño del Texto"] input';
  await waitFor(driver, () => driver.executeScript(`return !!document.querySelector(arguments[0])`, sizeInput), 'the reading options');
  await driver.executeScript(`document.querySelector('button[aria-label="' + arguments[0] + '"]').click()`, READING_LEVELS[level]);
  await setRange(driver, sizeInput, size);
  await driver.executeScript(`[...document.querySelectorAll('button[aria-pressed]')].find((b) => b.textContent.trim().endsWith(arguments[0])).click()`, font);
  await waitFor(
    driver,
    () => driver.executeScript(
      `return (document.documentElement.dataset.contrast ?? '0') === arguments[0] && document.querySelector(arguments[1]).value === arguments[2]
        && [...document.querySelectorAll('button[aria-pressed="true"]')].some((b) => b.textContent.trim().endsWith(arguments[3]))`,
      String(level), sizeInput, String(size), font),
    `level ${level}, ${size} px, ${font}`,
  );
  await toggle();
  await waitFor(driver, () => driver.executeScript(`return !document.querySelector(arguments[0])`, sizeInput), 'the panel to close');
}

/** Every text shown in the view's main area: its words, computed size and font. */
const textSizes = (driver) =>
  driver.executeScript(`
    const out = [];
    const walker = document.createTreeWalker(document.querySelector('main'), NodeFilter.SHOW_TEXT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const el = n.parentElement;
      if (!/[\\p{L}\\p{N}]/u.test(n.textContent) || el.closest('.sr-only, [data-status-region]') || el.getClientRects().length === 0) continue;
      const s = getComputedStyle(el);
      out.push({ text: n.textContent.replace(/\\s+/g, ' ').trim().slice(0, 40), size: parseFloat(s.fontSize), font: s.fontFamily });
    }
    return out;`);

/**
 * The view's layout faults over its whole scrolled length: a box that clips a
 * scroll area only hides what scrolling brings into view, so it stops
 * clipping while the texts are measured.
 */
async function wholeLayoutFaults(driver) {
  await driver.executeScript(`
    for (const e of document.querySelectorAll('main *')) {
      const s = getComputedStyle(e);
      if ((s.overflowY === 'hidden' || s.overflowY === 'clip') && [...e.querySelectorAll('*')].some((d) => /auto|scroll/.test(getComputedStyle(d).overflowY))) {
        e.dataset.e2eUnclipped = '';
        e.style.overflow = 'visible';
      }
    }`);
  try {
    return await layoutFaults(driver, await driver.findElement(By.css('main > *')));
  } finally {
    await driver.executeScript(`for (const e of document.querySelectorAll('[data-e2e-unclipped]')) { e.style.overflow = ''; delete e.dataset.e2eUnclipped; }`);
  }
}

/** Sequence ordering: every scene's picture into a box, then every text under one, so all its texts show. */
async function placeEverySceneAndText(driver) {
  for (const pool of ['picture-pool', 'text-pool']) {
    const count = () => driver.executeScript(`return document.querySelectorAll('[data-testid="${pool}"] button').length`);
    await waitFor(driver, async () => (await count()) > 0, `the ${pool}`);
    for (let left = await count(); left > 0; left = await count()) {
      await driver.executeScript(`document.querySelector('[data-testid="${pool}"] button').click()`);
      await waitFor(driver, async () => (await count()) < left, `a ${pool} entry placed`);
    }
  }
  await settle(driver);
}
