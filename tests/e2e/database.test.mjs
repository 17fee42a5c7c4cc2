// The local database in the real program: created by the interface's first
// open, kept in write-ahead-log mode, and still there after a restart; held
// by another program at start, it is read at once, with the notice, which goes
// when the other program lets go, and what is written then is kept; held while
// a setting is changed, the change waits, the user is told so (on screen and
// by the screen reader), and it is written once the other program lets go.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, describe, test } from 'node:test';

import { By } from 'selenium-webdriver';

import { enterAsVisitor, hostInvoke, inPage, restartApp, settledScreenshot, startApp, waitFor } from './harness.mjs';
import { startOrca } from './orca.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-database-shots');

describe('local database', () => {
  let app;
  after(async () => {
    await app?.cleanup();
  });

  test('the first open creates the file and a setting survives a restart', async () => {
    app = await startApp();
    const dbFile = path.join(app.dataDir, 'org.aulavera.app', 'aulavera.db');
    // The host creates no file; the interface opens the database as it starts.
    await waitFor(app.driver, () => existsSync(dbFile), 'the interface start-up did not create the database file', 15_000);

    const written = await inPage(
      app.driver,
      `await main.setSetting(args[0], args[1]);
       return [await main.getSetting(args[0]), await main.getSetting('device_id'), await main.getSetting('nope')];`,
      'e2e_setting',
      'valor ñ "citado"',
    );
    assert.deepEqual(written, { ok: true, value: ['valor ñ "citado"', '', null] });
    assert.equal(existsSync(dbFile), true);
    assert.deepEqual(
      await hostInvoke(app.driver, 'plugin:sql|select', { db: 'sqlite:aulavera.db', query: 'PRAGMA journal_mode', values: [] }),
      { ok: true, value: [{ journal_mode: 'wal' }] },
    );

    app = await restartApp(app);
    const read = await inPage(
      app.driver,
      `return [await main.getSetting(args[0]), (await main.getSetting('db_writable_check')) !== null];`,
      'e2e_setting',
    );
    assert.deepEqual(read, { ok: true, value: ['valor ñ "citado"', true] });
    assert.deepEqual(
      await hostInvoke(app.driver, 'plugin:sql|select', {
        db: 'sqlite:aulavera.db',
        query: 'SELECT count(*) AS n FROM _aul_migrations',
        values: [],
      }),
      { ok: true, value: [{ n: 1 }] },
    );
  });

  test('SQL errors reach the page with SQLite message', async () => {
    assert.deepEqual(
      await hostInvoke(app.driver, 'plugin:sql|execute', { db: 'sqlite:aulavera.db', query: 'INSERT INTO nope VALUES (1)', values: [] }),
      { ok: false, error: 'no such table: nope' },
    );
    assert.deepEqual(await hostInvoke(app.driver, 'plugin:sql|load', { db: 'sqlite:otra.db' }), {
      ok: false,
      error: 'unknown database: sqlite:otra.db',
    });
  });

  test('a text with a NUL and a value past its bound are refused at once, and the next call is answered', async () => {
    const sql = (query) => hostInvoke(app.driver, 'plugin:sql|select', { db: 'sqlite:aulavera.db', query, values: [] });
    // The NUL once spun the plug-in for good, and every later call waited behind it.
    assert.deepEqual(await sql('  \u0000SELECT 1'), { ok: false, error: 'the statement text holds a NUL character (at byte 2)' });
    assert.deepEqual(
      await sql('WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 40) SELECT sum(length(randomblob(300000000))) AS n FROM c'),
      { ok: false, error: 'string or blob too big: a value holds at most 64 MiB' },
    );
    assert.deepEqual(await sql('SELECT 1 AS one'), { ok: true, value: [{ one: 1 }] });
  });

  test('a setting changed while another program holds the database is written once it lets go, and the user is told meanwhile', async (t) => {
    const dbFile = path.join(app.dataDir, 'org.aulavera.app', 'aulavera.db');
    const { driver } = app;
    const stored = async () => {
      const row = await hostInvoke(driver, 'plugin:sql|select', {
        db: 'sqlite:aulavera.db',
        query: 'SELECT value FROM settings WHERE key = $1',
        values: ['fasciculos-accessibility'],
      });
      assert.equal(row.ok, true, row.error);
      return row.value.length ? JSON.parse(row.value[0].value).state.contrastTheme : null;
    };
    const notice = () => driver.executeScript(`return document.querySelector('[data-storage-problem]')?.textContent ?? null`);
    await enterAsVisitor(driver);
    await driver.executeScript(`location.hash = '#/ajustes'`);
    const crema = () => driver.findElement(By.xpath(`//*[@role='radiogroup'][@aria-label='Contraste']//*[@role='radio'][normalize-space()='Crema']`));
    await waitFor(driver, () => crema().then(() => true, () => false), 'Ajustes, its contrasts');
    const orca = await startOrca(app);
    let lock = null;
    try {
      lock = await holdWriteLock(dbFile);
      await orca.quiet();
      const from = orca.mark();
      await (await crema()).click();
      // On screen at once, stored only later.
      assert.equal(await (await crema()).getAttribute('aria-checked'), 'true');
      await waitFor(driver, async () => /aún no se han guardado/.test((await notice()) ?? ''), 'the notice that the change is not saved yet', 10_000);
      const told = await orca.heard(/aún no se han guardado/, 'the notice that the change is not saved yet', from);
      assert.notEqual(await stored(), 'crema');
      await settledScreenshot(driver, path.join(SHOTS, 'change-waiting-for-a-lock.png'));

      const saved = orca.mark();
      await lock.release();
      lock = null;
      await waitFor(driver, async () => (await stored()) === 'crema', 'the change written once the lock went', 8_000);
      await waitFor(driver, async () => (await notice()) === null, 'the notice gone with the lock', 3_000);
      const said = await orca.heard(/ya ha guardado tus cambios/, 'that the change is saved', saved);
      t.diagnostic(`Orca: ${JSON.stringify([told, said])}`);
    } finally {
      await lock?.release();
      await orca.stop();
    }
  });
});

// Another program (the sqlite3 shell) that takes the database's write lock and
// keeps it until `release()`.
async function holdWriteLock(file) {
  const holder = spawn('sqlite3', ['-bail', '-cmd', '.timeout 5000', file], { stdio: ['pipe', 'pipe', 'inherit'] });
  const ended = new Promise((resolve) => holder.on('exit', resolve));
  await new Promise((resolve, reject) => {
    holder.stdout.once('data', resolve);
    holder.once('exit', (code) => reject(new Error(`the lock holder ended (${code}) before it held the lock`)));
    holder.stdin.write("BEGIN EXCLUSIVE;\nSELECT 'held';\n");
  });
  return {
    release: () => {
      holder.stdin.end('ROLLBACK;\n');
      return ended;
    },
  };
}

describe('a database another program holds at start', () => {
  let app;
  let lock;
  after(async () => {
    await lock?.release();
    await app?.cleanup();
  });

  test('the first screen and the notice show at once, and a write after the lock goes is kept', async () => {
    app = await startApp();
    await enterAsVisitor(app.driver);
    await app.cleanup({ keepData: true });
    lock = await holdWriteLock(path.join(app.dataDir, 'org.aulavera.app', 'aulavera.db'));

    app = await startApp({ dataDir: app.dataDir });
    // Each write once waited out the lock, five times over: more than 12 s of a blank window.
    const shown = () => app.driver.executeScript(
      `return [...document.querySelectorAll('h1')].some((h) => /Hola, Visitante/.test(h.textContent)) && !!document.querySelector('[role=alert][data-storage-problem="busy"]')`,
    );
    await waitFor(app.driver, shown, 'the library, read in visitor mode, and the notice', 9_000).catch(async (e) => {
      e.message += `\non view at ${await app.driver.executeScript('return location.hash + ": " + document.body.innerText')}`;
      throw e;
    });
    assert.match(await app.driver.executeScript(`return document.querySelector('[data-storage-problem]').textContent`), /Otro programa está usando los datos/);

    await lock.release();
    lock = null;
    // The notice goes with the lock, by itself: it once stayed until "Entendido".
    await waitFor(app.driver, () => app.driver.executeScript(`return !document.querySelector('[data-storage-problem]')`), 'the notice gone with the lock', 6_000);
    const written = await inPage(app.driver, `await main.setSetting('e2e_after_lock', 'guardado'); return main.getSetting('e2e_after_lock');`);
    assert.deepEqual(written, { ok: true, value: 'guardado' });
    app = await restartApp(app);
    assert.deepEqual(await inPage(app.driver, `return main.getSetting('e2e_after_lock');`), { ok: true, value: 'guardado' });
  });
});
