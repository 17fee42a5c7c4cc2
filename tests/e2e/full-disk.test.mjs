// A crash, then a full disk at the next start, must not cost committed data.
// The data folder lives on a small tmpfs, so this needs root inside a private
// mount namespace (the test mounts nothing in the machine's own). Run as root,
// the file runs itself again inside `unshare -m`.
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, statSync } from 'node:fs';
import fs from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { fetchManifest, itemFolder, selectedFiles, startDownload, startSampleService, waitDownload } from './download-driver.mjs';
import { hostInvoke, inPage, startApp, waitFor } from './harness.mjs';

const BIG = 300 * 1024;

const root = process.getuid?.() === 0;
// Said by whoever runs the test inside its own mount namespace.
const privateMounts = process.env.AUL_E2E_PRIVATE_MOUNTS === '1' && root;
// Why this run cannot make a private mount namespace, if it cannot.
function noPrivateMounts() {
  if (!root) return 'needs root: it mounts a small tmpfs in a private mount namespace (unshare -m)';
  try {
    execFileSync('unshare', ['--mount', 'true'], { stdio: 'pipe' });
    return '';
  } catch (e) {
    return `needs a private mount namespace, and unshare -m failed: ${e.stderr?.toString().trim() || e.message}`;
  }
}
const skip = privateMounts ? '' : noPrivateMounts();

// Runs this file again in a private mount namespace and passes on its verdict.
async function runInPrivateMounts() {
  const env = { ...process.env, AUL_E2E_PRIVATE_MOUNTS: '1' };
  // The inner run reports on its own, not to this runner.
  delete env.NODE_TEST_CONTEXT;
  const child = spawn(
    'unshare',
    ['--mount', '--propagation', 'private', process.execPath, '--test', '--test-reporter=tap', fileURLToPath(import.meta.url)],
    { env, stdio: ['ignore', 'pipe', 'pipe'] },
  );
  let out = '';
  child.stdout.on('data', (chunk) => (out += chunk));
  child.stderr.on('data', (chunk) => (out += chunk));
  const code = await new Promise((resolve, reject) => {
    child.on('error', reject);
    child.on('close', resolve);
  });
  const count = (name) => Number(out.match(new RegExp(`^# ${name} (\\d+)$`, 'm'))?.[1] ?? -1);
  assert.ok(code === 0 && count('pass') > 0 && count('fail') === 0 && count('skipped') === 0, `the run in a private mount namespace:\n${out}`);
}

// Run as root, the test itself runs in the namespace this file makes for it.
const inner = privateMounts || skip !== '';
if (!inner) test('full disk after a crash (in a private mount namespace)', runInPrivateMounts);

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

if (inner) {
  describe('full disk after a crash', { skip: !privateMounts && skip }, () => {
    let app;
    let mountPoint;
    let service;
    after(async () => {
      await app?.crash();
      await service?.close();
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

    test('a download that cannot fit the disk is refused before its first byte, with the full-disk message', async () => {
      const item = { slug: 'lengua-espanola', kind: 'fasciculo' };
      service = await startSampleService(Number(process.env.AUL_SAMPLE_PORT ?? 8765));
      // One file declared at 32 MiB, twice what the whole 16 MiB disk holds.
      const [big] = selectedFiles(await fetchManifest(service.apiBase, item.kind, item.slug));
      await service.control({ declaredSizes: { [new URL(big.url).pathname]: 32 << 20 } });
      const { events, result } = await waitDownload(app.driver, await startDownload(app.driver, item));
      assert.equal(result.ok, false);
      assert.match(result.error, /^No queda espacio en el disco: la descarga no pudo empezar\. Libera espacio e intenta de nuevo\. \(se necesitan \d+ bytes y quedan \d+ libres\)$/);
      assert.deepEqual(events, [{ event: 'error', data: { message: result.error } }]);
      const media = service.state().requests.filter((r) => r.path.startsWith('/aulavera/'));
      assert.deepEqual(media, [], 'no file was asked for');
      assert.deepEqual(await fs.readdir(itemFolder(mountPoint, item.kind, item.slug)), []);
    });
  });
}
