#!/usr/bin/env node
// Two figures of a download cut short, with the real program against the
// sample service; prints them, asserts nothing.
//   1. offline: with every file slow to start, the service goes offline
//      (connections refused) once the first file has arrived; seconds until the command has answered.
//   2. exit: every media file trickles; once bytes of the first one arrive
//      the window is closed (close_window.py); seconds until the program's
//      process has gone.
//
// Usage (loopback ports are fixed, so inside a private network namespace):
//   unshare -n sh -c 'ip link set lo up && node bench/download_interruptions.mjs [slug=el-pollito-pito] [kind=book]'
//   AUL_BINARY       the program (default build/aulavera)
//   AUL_SAMPLE_PORT  the port of the API base the program was built with (8765)
import { execFileSync } from 'node:child_process';

import { downloadState, startDownload, startSampleService, waitDownload } from '../tests/e2e/download-driver.mjs';
import { ensureDisplay, startApp } from '../tests/e2e/harness.mjs';

const SLUG = process.argv[2] ?? 'el-pollito-pito';
const KIND = process.argv[3] ?? 'book';
const PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function until(check, what, timeoutMs = 60_000) {
  const deadline = Date.now() + timeoutMs;
  while (!(await check())) {
    if (Date.now() > deadline) throw new Error(`${what}: not within ${timeoutMs} ms`);
    await sleep(20);
  }
}

const service = await startSampleService(PORT);
try {
  // 1. Offline after the first file; each file is slow to start, so the cut lands mid-download.
  await service.control({ faults: [{ type: 'slow-head', prefix: '/aulavera/', delayMs: 300 }] });
  let app = await startApp();
  const offlineId = await startDownload(app.driver, { slug: SLUG, kind: KIND });
  await until(
    async () => (await downloadState(app.driver, offlineId)).events.some((e) => e.event === 'assetDone'),
    'first file',
  );
  await service.control({ offline: true });
  const cut = Date.now();
  const end = await waitDownload(app.driver, offlineId, 600_000);
  const offlineSeconds = (Date.now() - cut) / 1000;
  const started = end.events.find((e) => e.event === 'started');
  const failed = end.events.filter((e) => e.event === 'assetFailed').length;
  console.log(
    `offline: ${offlineSeconds.toFixed(1)} s from the cut to the answer (${started?.data.totalAssets} files, ${failed} failed)`,
  );
  await service.control({ reset: true });
  await app.cleanup();

  // 2. Closing the window while a file trickles in.
  await service.control({ faults: [{ type: 'trickle', prefix: '/aulavera/', chunkBytes: 64, intervalMs: 500 }] });
  app = await startApp();
  const [program] = execFileSync('ps', ['-o', 'pid=', '--ppid', String(app.group)], { encoding: 'utf8' })
    .trim()
    .split(/\s+/)
    .map(Number);
  const slowId = await startDownload(app.driver, { slug: SLUG, kind: KIND });
  await until(
    async () => (await downloadState(app.driver, slowId)).events.some((e) => e.event === 'progress'),
    'first bytes',
  );
  // As a window manager does when the user closes the window.
  const [windows, close] = execFileSync('python3', [new URL('./close_window.py', import.meta.url).pathname, 'Aulavera'], {
    env: { ...process.env, DISPLAY: await ensureDisplay() },
    encoding: 'utf8',
  })
    .trim()
    .split(' ')
    .map(Number);
  if (windows !== 1) throw new Error(`${windows} windows named Aulavera`);
  await until(
    () => {
      try {
        process.kill(program, 0);
        return false;
      } catch {
        return true;
      }
    },
    'program exit',
    120_000,
  );
  console.log(`exit: ${((Date.now() - close) / 1000).toFixed(2)} s from closing the window to the process gone`);
  await app.cleanup();
} finally {
  await service.close();
}
