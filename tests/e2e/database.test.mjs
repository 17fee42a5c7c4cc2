// The local database in the real program: created by the interface's first
// open, kept in write-ahead-log mode, and still there after a restart.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { after, describe, test } from 'node:test';

import { hostInvoke, inPage, restartApp, startApp } from './harness.mjs';

describe('local database', () => {
  let app;
  after(async () => {
    await app?.cleanup();
  });

  test('the first open creates the file and a setting survives a restart', async () => {
    app = await startApp();
    const dbFile = path.join(app.dataDir, 'org.aulavera.app', 'aulavera.db');
    // The host creates no file; the interface opens the database as it starts.
    await app.driver.wait(() => existsSync(dbFile), 15_000, 'the interface start-up did not create the database file');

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
});
