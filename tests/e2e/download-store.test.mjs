// The content download of the real program against the sample service,
// driven through the page bridge as the interface's download store drives it:
// the event sequence on the channel, the files on disk against the service's
// copies, a retry that fetches only what is missing, the early failure when
// the service is unreachable, the start-up purge and the deletion.
// (Downloading through the screens, with the store's rows and records, needs
// the library and downloads screens and is tested with them.)
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import fs from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';

import {
  compareWithService,
  fetchManifest,
  itemFolder,
  listFiles,
  selectedFiles,
  startDownload,
  startSampleService,
  waitDownload,
} from './download-driver.mjs';
import { appSession, hostInvoke, restartApp, waitFor } from './harness.mjs';

// The program reaches the API base fixed at its build; the default build
// points at the sample service on this port.
const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const ITEM = { slug: 'lengua-espanola', kind: 'fasciculo' };

const mediaGets = (service) =>
  service
    .state()
    .requests.filter((r) => r.method === 'GET' && r.path.startsWith('/aulavera/'))
    .map((r) => r.path);

describe('content download in the real program', () => {
  let files;
  let folder;

  // The floor a transfer must pass, shortened from 1 KiB in 30 s so a trickle fails in seconds.
  const floor = { bytes: 1024, ms: 3000 };
  const session = appSession({
    service: () => startSampleService(SERVICE_PORT),
    app: { env: { AUL_DOWNLOAD_SPEED_FLOOR: `${floor.bytes}/${floor.ms}` } },
  }, async ({ app, service }) => {
    folder = itemFolder(app.dataDir, ITEM.kind, ITEM.slug);
    files = selectedFiles(await fetchManifest(service.apiBase, ITEM.kind, ITEM.slug));
    assert.ok(files.length > 3, 'the sample booklet has files to fetch');
  });

  test('the sample booklet arrives with live events and every file matches the service', async () => {
    const id = await startDownload(session.app.driver, ITEM);
    const { events, result } = await waitDownload(session.app.driver, id);
    assert.deepEqual(result, { ok: true, value: null });

    const total = files.reduce((sum, f) => sum + f.size_bytes, 0);
    assert.deepEqual(events[0], { event: 'started', data: { totalAssets: files.length, totalBytes: total } });
    assert.deepEqual(events.at(-2), {
      event: 'progress',
      data: { downloadedBytes: total, totalBytes: total, assetsDone: files.length, totalAssets: files.length, currentAsset: '' },
    });
    assert.deepEqual(events.at(-1), { event: 'complete', data: { slug: ITEM.slug, failedAssets: [] } });
    assert.deepEqual(
      [...new Set(events.map((e) => e.event))].sort(),
      ['assetDone', 'complete', 'progress', 'started'],
    );

    const done = events.filter((e) => e.event === 'assetDone').map((e) => e.data);
    assert.deepEqual(done.map((d) => d.url), files.map((f) => f.url));
    for (const [i, d] of done.entries()) {
      assert.equal(d.skipped, false);
      assert.equal(d.sizeBytes, files[i].size_bytes);
      assert.equal(d.localPath, path.join(folder, new URL(d.url).pathname.slice(1)));
    }
    // Live progress: assetsDone never goes back and the bytes stay within the total.
    const progress = events.filter((e) => e.event === 'progress').map((e) => e.data);
    for (const [i, p] of progress.entries()) {
      assert.ok(p.downloadedBytes <= total);
      if (i > 0) assert.ok(p.assetsDone >= progress[i - 1].assetsDone);
    }

    const report = await compareWithService(folder, session.service.apiBase);
    assert.deepEqual(report, { compared: files.length, mismatched: [], partFiles: [] });
  });

  test('a retry fetches only what is missing', async () => {
    const [lost, failing] = [files[1], files[files.length - 1]];
    for (const f of [lost, failing]) await fs.rm(path.join(folder, new URL(f.url).pathname.slice(1)));
    const failingPath = new URL(failing.url).pathname;
    await session.service.control({ reset: true, faults: [{ type: 'status', status: 500, path: failingPath, times: 3 }] });

    const first = await waitDownload(session.app.driver, await startDownload(session.app.driver, ITEM));
    assert.deepEqual(first.result, { ok: true, value: null });
    assert.deepEqual(first.events.at(-1), { event: 'complete', data: { slug: ITEM.slug, failedAssets: [failing.url] } });
    assert.deepEqual(
      first.events.filter((e) => e.event === 'assetFailed').map((e) => e.data),
      [{ url: failing.url, message: 'HTTP 500 Internal Server Error' }],
    );
    const fetched = (events) => events.filter((e) => e.event === 'assetDone' && !e.data.skipped).map((e) => e.data.url);
    assert.deepEqual(fetched(first.events), [lost.url]);
    assert.deepEqual(mediaGets(session.service), [new URL(lost.url).pathname, failingPath, failingPath, failingPath]);

    await session.service.control({ reset: true });
    const retry = await waitDownload(session.app.driver, await startDownload(session.app.driver, ITEM));
    assert.deepEqual(retry.events.at(-1), { event: 'complete', data: { slug: ITEM.slug, failedAssets: [] } });
    assert.deepEqual(fetched(retry.events), [failing.url]);
    assert.deepEqual(mediaGets(session.service), [failingPath]);
    assert.equal(retry.events.filter((e) => e.event === 'assetDone').length, files.length);
    assert.deepEqual(await compareWithService(folder, session.service.apiBase), { compared: files.length, mismatched: [], partFiles: [] });
  });

  test('sizes the manifest declares wrongly are logged, and the files arrive whole as served', async () => {
    // A stale manifest: one file missing and declared shorter, one present and declared longer.
    const [missing, present] = [files[1], files[2]];
    await fs.rm(path.join(folder, new URL(missing.url).pathname.slice(1)));
    const declared = { [missing.url]: missing.size_bytes - 100, [present.url]: present.size_bytes + 5000 };
    await session.service.control({
      reset: true,
      declaredSizes: Object.fromEntries(Object.entries(declared).map(([url, size]) => [new URL(url).pathname, size])),
    });
    const logStart = session.app.log.join('').length;
    const { events, result } = await waitDownload(session.app.driver, await startDownload(session.app.driver, ITEM));
    assert.deepEqual(result, { ok: true, value: null });
    assert.deepEqual(events.at(-1), { event: 'complete', data: { slug: ITEM.slug, failedAssets: [] } });
    const fetched = events.filter((e) => e.event === 'assetDone' && !e.data.skipped).map((e) => [e.data.url, e.data.sizeBytes]);
    assert.deepEqual(fetched, [missing, present].map((f) => [f.url, f.size_bytes]));
    assert.deepEqual(mediaGets(session.service), [missing, present].map((f) => new URL(f.url).pathname));

    // The total takes each file's real size: the bar never passes it and ends full.
    const total = files.reduce((sum, f) => sum + f.size_bytes, 0);
    const progress = events.filter((e) => e.event === 'progress').map((e) => e.data);
    for (const p of progress) assert.ok(p.downloadedBytes <= p.totalBytes, JSON.stringify(p));
    assert.deepEqual([progress.at(-1).downloadedBytes, progress.at(-1).totalBytes], [total, total]);

    // The program's stderr reaches the log through a pipe, a moment after the events.
    const lines = [
      ...[missing, present].map(
        (f) => `[download] ${f.url}: ${f.size_bytes} bytes received, the manifest declares ${declared[f.url]}; the file is kept as received`,
      ),
      `[download] ${present.url}: the copy on disk has ${present.size_bytes} bytes, the manifest declares ${declared[present.url]}; fetching it again`,
    ];
    const logged = () => session.app.log.join('').slice(logStart);
    await waitFor(session.app.driver, () => lines.every((line) => logged().includes(line)), `the log names both files:\n${lines.join('\n')}`);
    assert.deepEqual(await compareWithService(folder, session.service.apiBase), { compared: files.length, mismatched: [], partFiles: [] });
    await session.service.control({ reset: true });
  });

  test('a file that trickles in fails its three attempts, and the others arrive', async () => {
    // Each byte would reset the read time-out: only the floor ends the file.
    const trickling = files[files.length - 1];
    const trickPath = new URL(trickling.url).pathname;
    await fs.rm(path.join(folder, trickPath.slice(1)), { force: true });
    await session.service.control({ reset: true, faults: [{ type: 'trickle', path: trickPath, chunkBytes: 1, intervalMs: 500, times: 3 }] });
    const { events, result } = await waitDownload(session.app.driver, await startDownload(session.app.driver, ITEM));
    assert.deepEqual(result, { ok: true, value: null });
    assert.deepEqual(events.at(-1), { event: 'complete', data: { slug: ITEM.slug, failedAssets: [trickling.url] } });
    assert.deepEqual(events.filter((e) => e.event === 'assetFailed'), [
      { event: 'assetFailed', data: { url: trickling.url, message: `lectura: transfer too slow: fewer than ${floor.bytes} bytes in ${floor.ms / 1000} s` } },
    ]);
    assert.deepEqual(mediaGets(session.service), [trickPath, trickPath, trickPath]);
    assert.equal(existsSync(path.join(folder, `${trickPath.slice(1)}.part`)), false);

    // Served at its speed again, the retry fetches it.
    await session.service.control({ reset: true });
    const retry = await waitDownload(session.app.driver, await startDownload(session.app.driver, ITEM));
    assert.deepEqual(retry.events.at(-1), { event: 'complete', data: { slug: ITEM.slug, failedAssets: [] } });
    assert.deepEqual(mediaGets(session.service), [trickPath]);
  });

  test('with the service unreachable the download fails early with one text', async () => {
    await session.service.control({ offline: true });
    try {
      const { events, result } = await waitDownload(session.app.driver, await startDownload(session.app.driver, ITEM));
      assert.equal(result.ok, false);
      assert.deepEqual(events, [{ event: 'error', data: { message: result.error } }]);
    } finally {
      await session.service.control({ offline: false });
    }
  });

  test('after a restart the purge removes half-written and empty files', async () => {
    const dir = path.dirname(path.join(folder, new URL(files[0].url).pathname.slice(1)));
    const part = path.join(dir, 'cortado.webp.part');
    const empty = path.join(dir, 'vacio.mp3');
    await fs.writeFile(part, 'medio');
    await fs.writeFile(empty, '');
    session.app = await restartApp(session.app);

    const purged = await hostInvoke(session.app.driver, 'purge_empty_assets');
    assert.equal(purged.ok, true, purged.error);
    // The interface purges at start-up too; whichever ran first removed these two and nothing else.
    for (const removed of purged.value) assert.ok([part, empty].includes(removed), removed);
    assert.equal(existsSync(part) || existsSync(empty), false);
    assert.equal((await listFiles(folder)).length, files.length);
  });

  test('with sign language off no video is fetched', async () => {
    const withoutVideo = selectedFiles(await fetchManifest(session.service.apiBase, ITEM.kind, ITEM.slug), false);
    assert.ok(withoutVideo.length < files.length, 'the sample booklet has videos');
    const { events } = await waitDownload(session.app.driver, await startDownload(session.app.driver, { ...ITEM, includeSignLanguage: false }));
    assert.equal(events[0].data.totalAssets, withoutVideo.length);
    assert.deepEqual(
      events.filter((e) => e.event === 'assetDone').map((e) => e.data.url),
      withoutVideo.map((f) => f.url),
    );
  });

  test('deleting the download removes its folder, and deleting again succeeds', async () => {
    for (let i = 0; i < 2; i++) {
      assert.deepEqual(await hostInvoke(session.app.driver, 'delete_download', ITEM), { ok: true, value: null });
      assert.equal(existsSync(folder), false);
    }
  });
});
