// A keyboard-only walk through the real program against the sample service, in
// one session: sign in, open and read a book, do one book activity, open a
// booklet and complete a page of exercises, change a setting. Only keys
// (Tab, Shift+Tab, Enter, Space, arrows, letters); after every step focus must
// sit on a sensible element, never on the body. Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { Key } from 'selenium-webdriver';

import { readSettings } from '../../tools/sample-service/server.mjs';
import { appSession, settledScreenshot, waitFor } from './harness.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-keyboard-shots');
const MAX_TABS = 80;

/** What the focused element is: its tag, accessible name (roughly) and whether it is the body. */
const FOCUSED = `
  const e = document.activeElement;
  if (!e || e === document.body || e === document.documentElement) return { body: true, name: '', tag: 'BODY' };
  const labelled = e.getAttribute('aria-labelledby');
  const name = e.getAttribute('aria-label') ||
    (labelled && document.getElementById(labelled)?.textContent) ||
    (e.labels && e.labels[0] && e.labels[0].textContent) ||
    e.getAttribute('placeholder') || e.textContent || '';
  return { body: false, tag: e.tagName, id: e.id, name: name.replace(/\\s+/g, ' ').trim().slice(0, 120),
           role: e.getAttribute('role'), disabled: !!e.disabled };`;

describe('keyboard-only walk', () => {
  const password = process.env.AUL_SAMPLE_PASSWORD || crypto.randomBytes(12).toString('base64url');
  const account = readSettings(undefined, { ...process.env, AUL_SAMPLE_PASSWORD: password });
  let driver;

  const focused = () => driver.executeScript(FOCUSED);
  const press = (...keys) => driver.actions().sendKeys(...keys).perform();
  const shot = (name) => settledScreenshot(driver, path.join(SHOTS, `${name}.png`));
  const hash = () => driver.executeScript('return location.hash');

  async function focusIsSomewhere(what) {
    const now = await focused();
    assert.equal(now.body, false, `${what}: focus fell to the body`);
    return now;
  }

  /** Waits until focus sits on an element whose name matches `pattern` (focus moved by the program). */
  async function focusLandsOn(pattern, what) {
    let last;
    await waitFor(driver, async () => {
      last = await focused();
      return !last.body && pattern.test(last.name);
    }, `${what}: focus should land on ${pattern}`, 20_000).catch((e) => {
      e.message += ` (focus is on ${JSON.stringify(last)})`;
      throw e;
    });
    return last;
  }

  /** Waits until the screen's heading holds focus, once per screen (a shared layout keeps one heading element). */
  async function headingTakesFocus(what) {
    let last;
    await waitFor(driver, async () => {
      last = await focused();
      return /^H[1-3]$/.test(last.tag) && (await driver.executeScript(
        `const e = document.activeElement;
         if (e.getAttribute('data-walk-seen') === location.hash) return false;
         e.setAttribute('data-walk-seen', location.hash);
         return true;`));
    }, `${what}: the screen heading should take focus`, 20_000).catch((e) => {
      e.message += ` (focus is on ${JSON.stringify(last)})`;
      throw e;
    });
    return last;
  }

  /** Tabs (forwards or back) until the focused element's name matches; focus never touches the body on the way. */
  async function tabTo(pattern, { back = false, what = String(pattern), tag = null } = {}) {
    const seen = [];
    for (let i = 0; i < MAX_TABS; i++) {
      await press(back ? Key.chord(Key.SHIFT, Key.TAB) : Key.TAB);
      const now = await focused();
      seen.push(now.name || now.tag);
      // Past the last control Tab leaves the page for the window once; twice in a row is a loss.
      assert.ok(!now.body || seen[seen.length - 2] !== 'BODY', `${what}: Tab reached the body after ${seen.join(' → ')}`);
      if (pattern.test(now.name) && !now.disabled && (!tag || now.tag === tag)) return now;
    }
    assert.fail(`${what}: no control matching ${pattern} within ${MAX_TABS} tabs: ${seen.join(' → ')}`);
  }

  async function hashBecomes(pattern, what) {
    await waitFor(driver, async () => pattern.test(await hash()), `${what}: the address should match ${pattern}`);
  }

  appSession({ service: { settings: account } }, async ({ app }) => {
    driver = app.driver;
    await driver.executeScript('location.hash = "#/login"');
    await waitFor(driver, () => driver.executeScript('return !!document.getElementById("login-email")'), 'the login screen');
  });

  test('signs in with the sample account', async () => {
    await tabTo(/correo/i, { what: 'the e-mail field' });
    await press(account.email);
    await tabTo(/contraseña/i, { what: 'the password field' });
    await press(password);
    await tabTo(/^Iniciar sesión$/, { what: 'the sign-in button' });
    await press(Key.ENTER);
    await hashBecomes(/^#\/?$/, 'sign-in');
    await headingTakesFocus('the library');
    const now = await focused();
    assert.equal(now.tag, 'H1', `the library heading takes focus, not ${JSON.stringify(now)}`);
    await shot('01-library');
  });

  test('opens a book and reads two pages', async () => {
    await tabTo(/^El Pollito Pito$/, { what: 'the book card' });
    await shot('02-book-card');
    await press(Key.ENTER);
    await hashBecomes(/^#\/libros\/el-pollito-pito/, 'the book details');
    await headingTakesFocus('the details heading');
    await tabTo(/^Leer/, { what: 'the read button' });
    await press(Key.ENTER);
    await hashBecomes(/^#\/leer\/el-pollito-pito$/, 'the reader');
    await headingTakesFocus('the reader heading');
    await tabTo(/[Pp]ágina siguiente$/, { what: 'the next-page arrow' });
    await press(Key.ENTER);
    await focusIsSomewhere('after the first page turn');
    await press(Key.SPACE);
    const now = await focusIsSomewhere('after the second page turn');
    assert.match(now.name, /[Pp]ágina siguiente$/);
    await shot('03-reader');
  });

  test('opens the contents as a dialog, goes to the activities and answers one', async () => {
    await tabTo(/^Contenidos$/, { back: true, what: 'the contents toggle' });
    await press(Key.ENTER);
    const inside = await driver.executeScript('return !!document.activeElement.closest(\'[role="dialog"][aria-modal="true"]\')');
    assert.equal(inside, true, 'focus moves into the contents dialog');
    await press(Key.ESCAPE);
    const back = await focusIsSomewhere('after Escape on the contents');
    assert.equal(back.name, 'Contenidos', 'Escape gives focus back to the toggle');
    await press(Key.ENTER);
    await tabTo(/^Actividades/, { what: 'the activities entry' });
    await press(Key.ENTER);
    await hashBecomes(/^#\/leer\/el-pollito-pito\/actividades$/, 'the activities index');
    await headingTakesFocus('the activities index heading');
    await tabTo(/^Selección de Letras\./, { what: 'the letter activity card' });
    await press(Key.ENTER);
    await hashBecomes(/actividades\/1$/, 'the letter activity');
    await headingTakesFocus('the activity heading');
    await tabTo(/^p$/, { what: 'the letter p' });
    await press(Key.ENTER);
    await focusLandsOn(/^Continuar$/, 'after the right answer');
    await shot('04-book-activity');
  });

  test('leaves the book, opens a booklet and completes a page of exercises', async () => {
    await tabTo(/^Salir$/, { back: true, what: 'the exit button' });
    await press(Key.ENTER);
    await hashBecomes(/^#\/leer\/el-pollito-pito\/actividades$/, 'back to the index');
    await headingTakesFocus('the index heading');
    // Back out to the library with the header's back button, screen by screen.
    for (let step = 0; step < 4 && !/^#\/?$/.test(await hash()); step++) {
      await tabTo(/^(Volver|Atrás|Regresar)/i, { back: true, what: `the back button (${await hash()})` });
      await press(Key.ENTER);
      await headingTakesFocus('the screen after going back');
    }
    await hashBecomes(/^#\/?$/, 'the library');
    // The library's own greeting, not the title bar that stays from screen to screen.
    assert.match((await focused()).name, /^¡Hola, /, 'going back lands on the library heading');
    await tabTo(/^Lengua Española( G1)?$/, { what: 'the booklet card' });
    await press(Key.ENTER);
    await hashBecomes(/^#\/fasciculo\/lengua-espanola$/, 'the booklet');
    await headingTakesFocus('the booklet heading');
    await tabTo(/^Secuencia 1:/, { what: 'the first sequence' });
    await press(Key.ENTER);
    await tabTo(/Ordena las letras/, { what: 'the activity "Ordena las letras"' });
    await press(Key.ENTER);
    await hashBecomes(/^#\/fasciculo\/lengua-espanola\/ordena-las-letras$/, 'the activity page');
    await headingTakesFocus('the page heading');

    // Unscramble: a right letter locks its box and focus goes on to the next control;
    // between words that may be the next word's listen button, so Tab on to its box.
    for (const letter of 'patomesaluna') {
      if ((await focused()).tag !== 'INPUT') await tabTo(/.*/, { tag: 'INPUT', what: `the box for ${letter}` });
      await press(letter);
      await focusIsSomewhere(`after the letter ${letter}`);
    }
    // Number the sentences in the story's order.
    for (const [sentence, number] of [['Pito busca maíz.', '2'], ['Pito vive en un granero.', '1'], ['Pito vuelve a casa.', '3']]) {
      await tabTo(new RegExp(`Orden de: ${sentence.replace('.', '\\.')}`), { what: `the number of "${sentence}"` });
      await press(number);
    }
    await focusIsSomewhere('after the last number');
    let notices = [];
    await waitFor(driver, async () => {
      notices = await driver.executeScript(
        `return [...document.querySelectorAll('[role="status"], [data-status-region], [role="alert"]')].map((e) => e.textContent.trim()).filter(Boolean)`,
      );
      return notices.filter((t) => /bien|correct|excelente|felicidades|lo lograste/i.test(t)).length >= 2;
    }, 'both exercises show their success').catch((e) => {
      e.message += ` (notices: ${JSON.stringify(notices)})`;
      throw e;
    });
    await shot('05-booklet-page');
  });

  test('changes a setting', async () => {
    for (let step = 0; step < 4 && !/^#\/?$/.test(await hash()); step++) {
      await tabTo(/^(Volver|Atrás|Regresar|Salir|Biblioteca)/i, { back: true, what: `the back button (${await hash()})` });
      await press(Key.ENTER);
      await headingTakesFocus('the screen after going back');
    }
    await tabTo(/^Ajustes$/, { back: true, what: 'the settings entry' });
    await press(Key.ENTER);
    await hashBecomes(/^#\/ajustes$/, 'the settings');
    await headingTakesFocus('the settings heading');
    // A switch, not the first control: that one is the account's "Cerrar sesión".
    const before = await tabTo(/^Audio automático/, { what: 'the automatic audio switch' });
    const checked = () => driver.executeScript(`return document.activeElement.getAttribute('aria-checked')`);
    const was = await checked();
    await press(Key.SPACE);
    await waitFor(driver, async () => (await checked()) === String(was !== 'true'), 'the switch turned');
    const after = await focusIsSomewhere('after changing the setting');
    assert.equal(after.name, before.name, `focus stays on the setting: ${JSON.stringify({ before, after })}`);
    await shot('06-settings');
  });
});
