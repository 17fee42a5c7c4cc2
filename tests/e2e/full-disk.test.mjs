// A crash, then a full disk at the next start, must not cost committed data.
// The data folder lives on a small tmpfs, so this needs root inside a private
// mount namespace (the test mounts nothing in the machine's own):
//   unshare -m -n sh -c 'ip link set lo up && AUL_E2E_PRIVATE_MOUNTS=1 \
//     AUL_BINARY=$PWD/build/aulavera node --test tests/e2e/full-disk.test.mjs'
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, statSync } from 'node:fs';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, describe, test } from 'node:test';

import { hostInvoke, inPage, startApp, waitFor } from './harness.mjs';

const BIG = 300 * 1024;

// Said by whoever runs the test inside its own mount namespace.
const privateMounts = process.env.AUL_E2E_PRIVATE_MOUNTS === '1' && process.getuid?.() === 0;

// Writes zeros until the file system refuses more.
async function fillDisk(file) {
  const handle = await fs.open(file, 'w');
  const block = Buffer.alloc(64 * 1024);
  try {
    for (;;) await handle.write(block);
  } catch (e) {
    if (e.code !== 'ENOSPC') throw e;
  } finally {
    await handle.close();
  }
}

const select = (driver, query) => hostInvoke(driver, 'plugin:sql|select', { db: 'sqlite:aulavera.db', query, values: [] });

describe('full disk after a crash', { skip: !privateMounts && 'needs root in a private mount namespace (unshare -m)' }, () => {
  let app;
  let mountPoint;
  after(async () => {
    await app?.crash();
    if (mountPoint) {
      execFileSync('umount', [mountPoint]);
      await fs.rm(mountPoint, { recursive: true, force: true });
    }
  });

  test('everything committed survives, reads work while full, and the file stays sound', async () => {
    mountPoint = await fs.mkdtemp(path.join(os.tmpdir(), 'aul-full-'));
    execFileSync('mount', ['-t', 'tmpfs', '-o', 'size=16m', 'tmpfs', mountPoint]);
    const dataDir = mountPoint;
    const folder = path.join(dataDir, 'org.aulavera.app');
    const wal = path.join(folder, 'aulavera.db-wal');

    app = await startApp({ dataDir });
    await waitFor(app.driver, () => existsSync(path.join(folder, 'aulavera.db')), 'the database file');
    const written = await inPage(
      app.driver,
      `await main.setSetting('e2e_setting', 'guardado');
       await main.setSetting('e2e_big', 'x'.repeat(args[0]));
       return (await main.getSetting('e2e_big')).length;`,
      BIG,
    );
    assert.deepEqual(written, { ok: true, value: BIG });
    // The committed rows are in the write-ahead log only.
    assert.ok(statSync(wal).size > BIG, 'the log holds the rows');

    await app.crash();
    await fillDisk(path.join(dataDir, 'fill'));

    app = await startApp({ dataDir });
    // Read-only use: what was committed can be read, and the page says why nothing is saved.
    const whileFull = await inPage(
      app.driver,
      `return [await main.getSetting('e2e_setting'), (await main.getSetting('e2e_big')).length];`,
    );
    assert.deepEqual(whileFull, { ok: true, value: ['guardado', BIG] });
    await waitFor(
      app.driver,
      async () => (await app.driver.executeScript('return document.body.innerText')).includes('El disco está lleno'),
      'the full-disk notice',
    );
    assert.ok(existsSync(wal), 'the log is kept');
    await app.crash();

    await fs.rm(path.join(dataDir, 'fill'));
    app = await startApp({ dataDir });
    const afterFree = await inPage(
      app.driver,
      `return [await main.getSetting('e2e_setting'), (await main.getSetting('e2e_big')).length];`,
    );
    assert.deepEqual(afterFree, { ok: true, value: ['guardado', BIG] });
    assert.deepEqual(await select(app.driver, 'PRAGMA integrity_check'), { ok: true, value: [{ integrity_check: 'ok' }] });
  });
});
