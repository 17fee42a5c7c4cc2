// The page's web process dies (killed here, as a crash would end it): the
// program loads the interface again at the screen it showed, with its data
// intact; a second death on that screen soon after loads the start screen, and
// when it keeps dying, the window shows a plain restart message instead of
// loading it once more. The screen loaded again takes the focus on its heading
// and the screen reader says it came back, and where; the same words show on
// screen. An activity comes back on the page it showed, and a signed-in user
// without a secret store stays signed in. WebDriver ends its
// session when the page dies, so what follows is read from the accessibility
// tree, the screen reader's speech and the program's log.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs/promises';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { setTimeout as delay } from 'node:timers/promises';

import { By } from 'selenium-webdriver';

import { readSettings } from '../../tools/sample-service/server.mjs';
import { readTree, readerEnv } from './atspi.mjs';
import { appSession, clickWhenStill, hostInvoke, openRoute, pressKeyOver, storeSetting, visitorSession, waitFor } from './harness.mjs';
import { startOrca } from './orca.mjs';
import { READY } from './screens.mjs';

const WAIT_MS = 30_000;
const BEFORE_TEXT = 'Texto de antes del cierre';

/** pid, parent and process group of every process, with its command name. */
async function processes() {
  const rows = [];
  for (const entry of await fs.readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = await fs.readFile(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue; // gone meanwhile
    }
    // "pid (comm) state ppid pgrp ...": the name may hold spaces and brackets.
    const close = stat.lastIndexOf(')');
    const [, ppid, pgrp] = stat.slice(close + 2).split(' ');
    rows.push({ pid: Number(entry), comm: stat.slice(stat.indexOf('(') + 1, close), ppid: Number(ppid), pgrp: Number(pgrp) });
  }
  return rows;
}

/** The program in `group` and its live web process (the name is cut to 15 characters). */
async function programOf(group) {
  const all = await processes();
  const program = all.find((p) => p.pgrp === group && p.comm === 'aulavera')?.pid ?? null;
  const web = all.find((p) => p.ppid === program && p.comm.startsWith('WebKitWebProces'))?.pid ?? null;
  return { program, web };
}

async function eventually(check, what) {
  const deadline = performance.now() + WAIT_MS;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (performance.now() > deadline) throw new Error(`${what} after ${WAIT_MS} ms`);
    await delay(50);
  }
}

const said = (tree) => [tree.name, tree.text ?? '', ...(tree.children ?? []).map(said)].join(' ');

function sqlite(file, query) {
  return new Promise((resolve, reject) => {
    execFile('sqlite3', ['-readonly', file, query], (error, stdout, stderr) =>
      error ? reject(new Error(`${error.message}\n${stderr}`)) : resolve(stdout.trim()),
    );
  });
}

describe('a dying web process', () => {
  const session = appSession();

  test('the interface comes back with its data, and a page that keeps dying gets the restart message', async () => {
    const { driver, group } = session.app;
    const env = await readerEnv(session.app);
    const log = () => session.app.log.join('');
    await waitFor(driver, () => driver.findElement(By.id('login-email')), 'the login screen did not show', WAIT_MS);
    assert.equal((await hostInvoke(driver, 'plugin:sql|load', { db: 'sqlite:aulavera.db' })).ok, true);
    await storeSetting(driver, 'e2e_kept', 'sí');
    await driver.executeScript('document.body.append(Object.assign(document.createElement("p"), {textContent: arguments[0]}))', BEFORE_TEXT);
    const rect = await driver.manage().window().getRect();
    const before = await programOf(group);
    assert.ok(before.program && before.web, 'the program or its web process was not found');

    const reloads = () => log().match(/web process crashed; loading the interface again/g)?.length ?? 0;
    // WebKit itself aborts the program when a web process dies while it is
    // still starting, so each one is killed only once it shows the login.
    const killAndReload = async (count) => {
      process.kill((await programOf(group)).web, 'SIGKILL');
      await eventually(() => reloads() === count, 'the program did not load the interface again');
      const tree = await readTree(env, { marker: 'Iniciar sesión', dialog: null });
      assert.doesNotMatch(said(tree), new RegExp(BEFORE_TEXT), 'the login shown is the old page');
    };
    await killAndReload(1);
    assert.equal((await programOf(group)).program, before.program, 'the program itself restarted');
    const dbFile = path.join(session.app.dataDir, 'org.aulavera.app', 'aulavera.db');
    assert.equal(await sqlite(dbFile, "SELECT value FROM settings WHERE key = 'e2e_kept'"), 'sí');

    // The third death within two minutes gives up.
    await killAndReload(2);
    process.kill((await programOf(group)).web, 'SIGKILL');
    await eventually(() => /showing the restart message/.test(log()), 'the restart message was not shown');
    const message = await readTree(env, { marker: 'No se pudo mostrar la ventana de Aulavera', dialog: null, scope: 'window' });
    assert.match(said(message), /Cierra Aulavera y vuelve a abrirlo/);
    const controls = [];
    const walk = (node) => {
      if (node.role === 'push button') controls.push({ name: node.name, focused: node.focused });
      (node.children ?? []).forEach(walk);
    };
    walk(message);
    assert.deepEqual(controls, [{ name: 'Cerrar Aulavera', focused: true }]);
    assert.equal(log().match(/loading the interface again/g).length, 2);
    assert.equal((await programOf(group)).web, null, 'a web process was started for the message');

    // The focused button closes the program from the keyboard.
    await pressKeyOver(rect, 'Return');
    await eventually(async () => (await programOf(group)).program === null, 'the program did not close');
  });
});

/** Every node of `tree` with `role`. */
function nodesOf(tree, role, found = []) {
  if (tree.role === role) found.push(tree);
  for (const child of tree.children ?? []) nodesOf(child, role, found);
  return found;
}

/** The focused nodes of `tree`. */
const focusedIn = (tree) => [tree.focused ? [tree] : [], ...(tree.children ?? []).map(focusedIn)].flat();

describe('a web process that dies on a screen', () => {
  let orca;
  const session = visitorSession({}, async ({ app }) => {
    await waitFor(app.driver, () => app.driver.executeScript(READY), 'the library', 30_000);
    orca = await startOrca(app);
  });
  after(async () => orca?.stop());

  test('brings the child back to that screen, its heading focused and said, and to the library when it dies there again', async () => {
    const { driver, group } = session.app;
    const env = await readerEnv(session.app);
    const log = () => session.app.log.join('');
    const reloads = (where) => log().match(new RegExp(`loading the interface again${where}\\n`, 'g'))?.length ?? 0;
    await openRoute(driver, '#/');
    await waitFor(driver, () => driver.findElement(By.css('[role="progressbar"]')), 'the library did not show', WAIT_MS);
    await openRoute(driver, '#/ajustes');
    await waitFor(driver, () => driver.findElement(By.css('button[aria-label="Aumentar tamaño de letra"]')), 'Ajustes did not show', WAIT_MS);

    /** Kills the page's process; resolves the tree of the screen loaded again once Orca has said it came back, and the title it said. */
    const killAndHear = async (where, marker) => {
      // Orca has taken the screen's events: what it says from here is the reload's.
      await orca.quiet();
      const from = orca.mark();
      process.kill((await programOf(group)).web, 'SIGKILL');
      await eventually(() => reloads(where) === 1, `the program did not load the interface again${where}`);
      const line = await orca.heard(/Aulavera se cargó de nuevo: /, 'that the screen came back', from, WAIT_MS);
      // Orca ends an utterance with a full stop of its own.
      const title = line.replace(/^.*Aulavera se cargó de nuevo: /s, '').trim().replace(/\.$/, '');
      const tree = await readTree(env, { marker, dialog: null });
      // The heading took the focus before its words were sent (the document holds it too).
      const focused = focusedIn(tree).filter((n) => n.role !== 'document web');
      assert.equal(focused.length, 1, `focused: ${JSON.stringify(focused.map((n) => [n.role, n.name]))}`);
      assert.equal(focused[0].role, 'heading');
      assert.equal(focused[0].level, 1);
      assert.equal((focused[0].name || focused[0].text).trim().replace(/\.$/, ''), title, 'Orca said another title than the focused heading\'s');
      return { tree, title, from };
    };

    const rect = await driver.manage().window().getRect();
    const { tree: settings, title, from: reloaded } = await killAndHear(' at the screen it showed', 'Aumentar tamaño de letra');
    assert.ok(nodesOf(settings, 'push button').some((b) => b.name === 'Aumentar tamaño de letra'), 'Ajustes is not shown again');
    assert.equal(title, 'Ajustes');
    // The keyboard goes on from the heading: Tab reaches the screen's first control.
    const from = orca.mark();
    await pressKeyOver(rect, 'Tab');
    await orca.heard(/Iniciar sesión push button/, 'the control after the heading', from);
    // The notice that shows the same words is not a second voice.
    const returns = orca.spoken().slice(reloaded).filter((line) => /se cargó de nuevo/.test(line));
    assert.equal(returns.length, 1, `said: ${JSON.stringify(returns)}`);

    // Dead again on the same screen at once: that screen is left for the library.
    // The cards' figures come with their bars.
    const { tree: library } = await killAndHear('', ' de 4 actividades');
    assert.doesNotMatch(said(library), /Aumentar tamaño de letra/, 'Ajustes was loaded again');
    // What each bar counts is in its name, not only its percentage.
    const bars = nodesOf(library, 'progress bar');
    assert.ok(bars.length > 0, 'the library shows no progress bar');
    for (const bar of bars) assert.match(bar.name, /^Actividades completadas en .+: \d+ de \d+$/, `bar named "${bar.name}"`);
  });
});

const allOf = (tree) => [tree, ...(tree.children ?? []).flatMap(allOf)];

/** Every file under `dir` that holds `text`. */
async function filesHolding(dir, text) {
  const found = [];
  for (const entry of await fs.readdir(dir, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue;
    const file = path.join(entry.parentPath ?? entry.path, entry.name);
    if ((await fs.readFile(file)).includes(text)) found.push(file);
  }
  return found;
}

describe('a web process that dies under a signed-in child on a later page of an activity', () => {
  const password = crypto.randomBytes(12).toString('base64url');
  const account = readSettings(undefined, { ...process.env, AUL_SAMPLE_PASSWORD: password });
  // The session bus has no secret store: the sign-in lives in the program's memory only.
  const session = appSession({ service: { settings: account } });

  test('comes back signed in, on the page it showed, and shows that it came back', async () => {
    const { driver, group } = session.app;
    const env = await readerEnv(session.app);
    const log = () => session.app.log.join('');
    const email = await waitFor(driver, () => driver.findElement(By.id('login-email')), 'the login screen did not show', WAIT_MS);
    await email.sendKeys(account.email);
    await driver.findElement(By.id('login-password')).sendKeys(password);
    await clickWhenStill(driver, await driver.findElement(By.xpath('//button[normalize-space(.)="Iniciar sesión"]')));
    await waitFor(driver, async () => ['#/', '#'].includes(await driver.executeScript('return location.hash')), 'the sign-in did not reach the library', WAIT_MS);
    const probe = await hostInvoke(driver, 'secret_set', { key: 'e2e-probe', value: 'x' });
    assert.equal(probe.value?.kept, 'memory', `a secret store answered: ${JSON.stringify(probe)}`);
    await hostInvoke(driver, 'secret_delete', { key: 'e2e-probe' });
    const { access } = JSON.parse((await hostInvoke(driver, 'secret_get', { key: 'auth_tokens' })).value);

    // Two pages on, by its own buttons.
    await openRoute(driver, '#/fasciculo/lectura-y-escritura/cartas');
    const pageTitle = () => driver.executeScript(`return document.querySelector('main article h1')?.textContent.trim() ?? null`);
    for (const title of ['Cartas y mensajes', 'Escribimos una invitación', 'Buscamos errores']) {
      if (title !== 'Cartas y mensajes') await driver.executeScript(`document.querySelector('button[aria-label="Siguiente"]').click()`);
      await waitFor(driver, async () => (await pageTitle()) === title, `the page "${title}"`, WAIT_MS);
    }

    process.kill((await programOf(group)).web, 'SIGKILL');
    await eventually(() => /web process crashed; loading the interface again at the screen it showed\n/.test(log()), 'the program did not load the activity again');
    const words = 'Aulavera se cargó de nuevo: Buscamos errores';
    const tree = await readTree(env, { marker: words, dialog: null });
    const headings = nodesOf(tree, 'heading').filter((h) => h.level === 1).map((h) => (h.name || h.text || '').trim());
    assert.ok(headings.includes('Buscamos errores'), `headings: ${JSON.stringify(headings)}`);
    assert.doesNotMatch(said(tree), /Correo electrónico|Continuar como visitante/, 'the sign-in screen is shown');
    // The notice's words are its own text, with a way to put it away.
    const notice = allOf(tree).find((n) => n.showing && (n.text ?? n.name).trim() === words);
    assert.ok(notice, 'no shown object says the words alone');
    assert.ok(nodesOf(tree, 'push button').some((b) => b.name === 'Entendido' && b.showing), 'the notice has no button');
    assert.deepEqual(await filesHolding(session.app.dataDir, access), [], 'a token was written to disk');
  });
});
