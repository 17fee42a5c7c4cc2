#!/usr/bin/env node
// Download reliability run: prints figures, asserts nothing.
//
// Downloads the sample booklet again and again with the real program against
// the sample content service while the service injects random faults
// (dropped connections, hang-ups, 500s, empty and trickled bodies, slow
// heads, on the manifest and on the media alike). In some runs the program is
// killed (SIGKILL) at a random moment of the download. After each run the
// program is started again on the same data, the start-up purge runs
// (purge_empty_assets, then the rows of the files it removed are deleted),
// and then:
//   1. every file on disk is compared (sha256) with the service's copy: a
//      file that differs, or a ".part" file that survived the purge, is a
//      half-written file accepted as complete;
//   2. every `assets` row is checked against the disk;
//   3. the download is retried with the faults off until it completes, and
//      the files are compared again.
// `assets` rows are written from the page for each "assetDone" event, with
// the download store's statement and order (the store itself is reached only
// through the screens).
//
// Usage: node bench/download_reliability.mjs [runs=50] [seed=1]
//   AUL_BINARY       the program (default build/aulavera)
//   AUL_SAMPLE_PORT  the port of the API base the program was built with (8765)
//   BENCH_KILL_RATE  share of runs in which the program is killed (0.4)
//   BENCH_FAULT_RATE probability of a fault per request (0.15)
import { existsSync, readFileSync, readdirSync, realpathSync, statSync } from 'node:fs';
import path from 'node:path';

import { startServer } from '../tools/sample-service/server.mjs';
import {
  DB,
  compareWithService,
  downloadState,
  fetchManifest,
  itemFolder,
  selectedFiles,
  sql,
  startDownload,
  waitDownload,
} from '../tests/e2e/download-driver.mjs';
import { BINARY, hostInvoke, restartApp, startApp } from '../tests/e2e/harness.mjs';

const RUNS = Number(process.argv[2] ?? 50);
const SEED = Number(process.argv[3] ?? 1);
const KILL_RATE = Number(process.env.BENCH_KILL_RATE ?? 0.4);
const FAULT_RATE = Number(process.env.BENCH_FAULT_RATE ?? 0.15);
const PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const ITEM = { slug: 'lengua-espanola', kind: 'fasciculo' };
const RANDOM_FAULTS = {
  probability: FAULT_RATE,
  types: ['drop', 'hangup', 'status', 'empty', 'trickle', 'slow-head'],
  prefix: '/',
  // Slow enough that a kill often lands while a ".part" file is open.
  chunkBytes: 1024,
  intervalMs: 50,
  delayMs: 400,
};
const MAX_RETRIES = 6;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Deterministic choices for a given seed, so a bad run can be replayed.
function mulberry32(a) {
  return () => {
    a = (a + 0x6d2b79f5) | 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const rng = mulberry32(SEED);

// The program that the driver started for this data folder: our binary with
// our XDG_DATA_HOME. Nothing else is touched.
function programPid(dataDir) {
  const binary = realpathSync(BINARY);
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (realpathSync(`/proc/${entry}/exe`) !== binary) continue;
      const env = readFileSync(`/proc/${entry}/environ`, 'latin1').split('\0');
      if (env.includes(`XDG_DATA_HOME=${dataDir}`)) return Number(entry);
    } catch {
      // Gone or not ours to read.
    }
  }
  return null;
}

async function exec(driver, query, values = []) {
  const answer = await hostInvoke(driver, 'plugin:sql|execute', { db: DB, query, values });
  if (!answer.ok) throw new Error(`${query}: ${answer.error}`);
}

async function openDatabase(driver) {
  const answer = await hostInvoke(driver, 'plugin:sql|load', { db: DB });
  if (!answer.ok) throw new Error(`load: ${answer.error}`);
}

// The interface's start-up purge: files first, then their rows, then the status reset.
async function startupPurge(driver) {
  const answer = await hostInvoke(driver, 'purge_empty_assets');
  if (!answer.ok) throw new Error(`purge_empty_assets: ${answer.error}`);
  for (const p of answer.value) await exec(driver, 'DELETE FROM assets WHERE local_path = $1', [p]);
  await exec(driver, "UPDATE fasciculos SET status = 'online' WHERE status = 'downloading'");
  return answer.value.length;
}

async function startRow(driver) {
  await exec(
    driver,
    `INSERT OR IGNORE INTO fasciculos (slug, title, content_type, grado, manifest_version, data_json, downloaded_at, size_bytes, status)
     VALUES ($1, $2, $3, NULL, NULL, '{}', $4, 0, 'downloading')`,
    [ITEM.slug, 'Lengua Española', ITEM.kind, Date.now()],
  );
}

async function rowsPointingAtMissingFiles(driver) {
  const rows = await sql(driver, 'SELECT local_path FROM assets WHERE fasciculo_slug = $1', [ITEM.slug]);
  let missing = 0;
  for (const { local_path: p } of rows) {
    if (!existsSync(p) || statSync(p).size === 0) missing++;
  }
  return { rows: rows.length, missing };
}

// Waits for the rows queued in the page to be written.
async function waitRows(driver, id, expected) {
  for (let i = 0; i < 100; i++) {
    const { rows } = await downloadState(driver, id);
    if (rows.written + rows.failed >= expected) return rows;
    await sleep(50);
  }
  return (await downloadState(driver, id)).rows;
}

function pct(values, p) {
  if (values.length === 0) return 0;
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

async function main() {
  const service = await startServer({ port: PORT, controlPort: null, settings: { email: 'bench@example.org' } });
  const files = selectedFiles(await fetchManifest(service.apiBase, ITEM.kind, ITEM.slug));
  const totals = {
    runs: 0,
    killed: 0,
    killedMidDownload: 0,
    faults: {},
    faultedAttempts: { complete: 0, withFailedFiles: 0, earlyError: 0 },
    purgedFiles: 0,
    filesCompared: 0,
    acceptedCorrupt: 0,
    partAfterPurge: 0,
    rowsChecked: 0,
    rowsMissingFile: 0,
    rowWritesFailed: 0,
    retries: [],
    unfinished: 0,
    seconds: [],
  };

  let app = await startApp();
  const folder = itemFolder(app.dataDir, ITEM.kind, ITEM.slug);
  await openDatabase(app.driver);

  for (let run = 1; run <= RUNS; run++) {
    const started = Date.now();
    totals.runs++;
    // A fresh download each run.
    const del = await hostInvoke(app.driver, 'delete_download', ITEM);
    if (!del.ok) throw new Error(`delete_download: ${del.error}`);
    await exec(app.driver, 'DELETE FROM assets WHERE fasciculo_slug = $1', [ITEM.slug]);
    await exec(app.driver, 'DELETE FROM fasciculos WHERE slug = $1', [ITEM.slug]);

    await service.control({ reset: true, random: { ...RANDOM_FAULTS, seed: SEED * 1000 + run } });
    await startRow(app.driver);
    const id = await startDownload(app.driver, ITEM, { recordRows: true });

    if (rng() < KILL_RATE) {
      await sleep(Math.floor(rng() * 2500));
      const before = await downloadState(app.driver, id);
      const pid = programPid(app.dataDir);
      if (pid) {
        process.kill(pid, 'SIGKILL');
        totals.killed++;
        if (!before.result) totals.killedMidDownload++;
      }
    } else {
      const state = await waitDownload(app.driver, id, 120_000);
      const last = state.events.at(-1);
      if (last?.event === 'complete' && last.data.failedAssets.length === 0) totals.faultedAttempts.complete++;
      else if (last?.event === 'complete') totals.faultedAttempts.withFailedFiles++;
      else totals.faultedAttempts.earlyError++;
      const done = state.events.filter((e) => e.event === 'assetDone').length;
      totals.rowWritesFailed += (await waitRows(app.driver, id, done)).failed;
    }
    for (const r of service.state().requests) if (r.fault) totals.faults[r.fault] = (totals.faults[r.fault] ?? 0) + 1;
    await service.control({ reset: true });

    app = await restartApp(app);
    await openDatabase(app.driver);
    totals.purgedFiles += await startupPurge(app.driver);

    // What the program now takes as downloaded must be exactly the service's bytes.
    const afterPurge = await compareWithService(folder, service.apiBase);
    totals.filesCompared += afterPurge.compared;
    totals.acceptedCorrupt += afterPurge.mismatched.length;
    totals.partAfterPurge += afterPurge.partFiles.length;
    for (const m of afterPurge.mismatched) console.log(`run ${run}: corrupt after purge`, m);
    const check = await rowsPointingAtMissingFiles(app.driver);
    totals.rowsChecked += check.rows;
    totals.rowsMissingFile += check.missing;

    let retries = 0;
    let finished = false;
    while (!finished && retries < MAX_RETRIES) {
      retries++;
      await startRow(app.driver);
      const retryId = await startDownload(app.driver, ITEM, { recordRows: true });
      const state = await waitDownload(app.driver, retryId, 120_000);
      const last = state.events.at(-1);
      finished = last?.event === 'complete' && last.data.failedAssets.length === 0;
      const done = state.events.filter((e) => e.event === 'assetDone').length;
      totals.rowWritesFailed += (await waitRows(app.driver, retryId, done)).failed;
    }
    totals.retries.push(retries);
    if (!finished) totals.unfinished++;

    const afterRetry = await compareWithService(folder, service.apiBase);
    totals.filesCompared += afterRetry.compared;
    totals.acceptedCorrupt += afterRetry.mismatched.length;
    totals.partAfterPurge += afterRetry.partFiles.length;
    if (finished && afterRetry.compared !== files.length) {
      console.log(`run ${run}: ${afterRetry.compared} files on disk, ${files.length} expected`);
      totals.unfinished++;
    }
    for (const m of afterRetry.mismatched) console.log(`run ${run}: corrupt after retry`, m);
    const final = await rowsPointingAtMissingFiles(app.driver);
    totals.rowsChecked += final.rows;
    totals.rowsMissingFile += final.missing;
    totals.seconds.push((Date.now() - started) / 1000);
    process.stderr.write(`run ${run}/${RUNS} done (${totals.seconds.at(-1).toFixed(1)} s)\n`);
  }

  await app.cleanup();
  await service.close();

  const faultsInjected = Object.values(totals.faults).reduce((a, b) => a + b, 0);
  console.log(`download reliability: sample booklet "${ITEM.slug}" (${files.length} files), seed ${SEED}`);
  console.log(`runs                                      ${totals.runs}`);
  console.log(`program killed (SIGKILL)                  ${totals.killed} (${totals.killedMidDownload} before the command answered)`);
  console.log(`faults injected                           ${faultsInjected} ${JSON.stringify(totals.faults)}`);
  console.log(`faulted attempts not killed               complete ${totals.faultedAttempts.complete}, with failed files ${totals.faultedAttempts.withFailedFiles}, early error ${totals.faultedAttempts.earlyError}`);
  console.log(`files removed by the start-up purge       ${totals.purgedFiles}`);
  console.log(`files compared with the service (sha256)  ${totals.filesCompared}`);
  console.log(`corrupt/half-written accepted as complete ${totals.acceptedCorrupt}`);
  console.log(`.part files left after the purge          ${totals.partAfterPurge}`);
  console.log(`assets rows checked                       ${totals.rowsChecked}`);
  console.log(`assets rows pointing at missing files     ${totals.rowsMissingFile}`);
  console.log(`assets row writes failed                  ${totals.rowWritesFailed}`);
  console.log(`retries to complete (faults off)          median ${pct(totals.retries, 50)}, max ${Math.max(...totals.retries)}; not completed ${totals.unfinished}`);
  console.log(`seconds per run                           median ${pct(totals.seconds, 50).toFixed(1)}, p90 ${pct(totals.seconds, 90).toFixed(1)}`);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
