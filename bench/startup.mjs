#!/usr/bin/env node
// Start-up benchmark: prints figures, asserts nothing.
//
// For our program and, beside it, WebKitGTK's own minimal browser
// (MiniBrowser, from the webkit packages) showing the same built interface
// from a loopback `python3 -m http.server` (file:// does not load module scripts):
//
// - "painted": time from spawning the process to the screen capture after
//   which the screen no longer changed by 3% or more of its sampled pixels
//   (the last big change before 1.5 s of stillness). The same measure, with
//   the same capture cost, is applied to both programs. Captures are
//   `xwd -root` of the Xvfb screen in a loop (about one per 100-150 ms on an
//   idle machine), so figures carry that resolution.
// - start-up marks ("mark" rows, milliseconds from the spawn): our program,
//   with AUL_TRACE_STARTUP=1, writes the host's marks (start, GTK ready,
//   window shown, WebKit's load committed and finished, the first GTK frame
//   after it) to stderr and loads the page with "?aul-trace", which makes the
//   page log its own (document and script received, script evaluated, React's
//   first render, database open and migrated, settings hydrated, the first
//   screen rendered, painted and settled) to the console, copied to stdout.
//   MiniBrowser gets the same page address and console switch, so its column
//   has the page's marks too (its database never opens: there is no host).
// - painting: without a GPU render node our program has WebKit paint with the
//   CPU, MiniBrowser keeps WebKit's default (GL, Mesa's software rasteriser
//   here); WEBKIT_SKIA_ENABLE_CPU_RENDERING=0 in the bench's environment makes
//   both paint with GL, like for like. The last line says which was used.
// - memory: after settling, the sum over the process and all its descendants
//   (web, network and GPU processes) of VmRSS (shared pages counted once per
//   process) and of Pss (shared pages split between processes).
//
// The login screen's shelf bobs, so "no change" while settling means under 3%
// of sampled pixels changed (the bob moves less than that); a window that is
// still one plain colour, or whose page has not yet logged its first screen
// painted (both programs load it with the marks on), does not count as
// settled. Matching the final picture pixel for pixel would
// time the bob's phase, not the start-up. GTK's
// animations switch (reduced motion for the webview) is no way out: with it
// off WebKitGTK 2.50 painted both programs' pages white here.
//
// Every run is a new process with empty XDG data and cache folders; the
// system's file cache stays warm, so this is cold for the program, not the disk.
// Both programs show the same first screen, the login (no account yet).
// "caches warm": the same first screen, with a copy of the cache folder that
// a first plain run of the same program showing the same screen left (a
// second start, not a first one); for both programs alike, since an empty
// Mesa shader cache alone costs seconds here (the web process compiles its
// painting shaders at the first frame).
//
// "library home" (our program only; MiniBrowser has no host, so no library):
// started with a fresh copy, in the same place, of a data folder holding a
// visitor whose whole sample library is downloaded, against the sample content
// service, cold and with warm caches (from a first run of the library home). The data folder is
// prepared once, through the program's own downloads screen under WebDriver.
//
// Usage: node bench/startup.mjs [runs]
//   AUL_BINARY   our program (default build/aulavera)
//   AUL_DIST     the interface folder MiniBrowser gets (default build/web-dist);
//                use the one the program was built from
//   AUL_SOFTWARE_RENDERING=1  passed to our program (MiniBrowser keeps its default)
//   AUL_SAMPLE_PORT  port of the sample service, the one the program was built
//                for (default 8765); it must be free
//   BENCH_DEBUG=1  lists the times at which the screen changed
//   BENCH_SHOTS=dir  saves each program's settled screen there (ImageMagick)
import { execFile, execFileSync, spawn } from 'node:child_process';
import { existsSync, lstatSync, readFileSync, readdirSync } from 'node:fs';
import fs from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { sessionBusEnv, startSessionBus } from '../tests/e2e/harness.mjs';
import { CONVERT } from '../tools/programs.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const BINARY = path.resolve(ROOT, process.env.AUL_BINARY ?? 'build/aulavera');
const DIST = path.resolve(ROOT, process.env.AUL_DIST ?? 'build/web-dist');
const MINIBROWSER = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';
const RUNS = Number(process.argv[2] ?? 5);
const SETTLE_MS = 1500;
const MAX_MS = 20_000;
const STEP = 4; // sample every 4th pixel in each direction

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const started = new Set();
process.on('exit', () => started.forEach(killGroup));
process.on('SIGINT', () => process.exit(130));
process.on('SIGTERM', () => process.exit(143));

function killGroup(child) {
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {
    // Gone already.
  }
  started.delete(child);
}

function spawnGroup(cmd, args, options) {
  const child = spawn(cmd, args, { ...options, detached: true });
  started.add(child);
  return child;
}

async function startXvfb() {
  const xvfb = spawnGroup('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const number = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('Xvfb did not start')), 10_000);
    let text = '';
    xvfb.stdio[3].on('data', (c) => {
      text += c;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(text.trim());
      }
    });
  });
  xvfb.stdio[3].destroy();
  return `:${number}`;
}

// One capture of the screen, reduced to a grid of sampled 24-bit pixels.
function capture(display) {
  return new Promise((resolve, reject) => {
    execFile('xwd', ['-root', '-silent'], { env: { ...process.env, DISPLAY: display }, encoding: 'buffer', maxBuffer: 64 << 20 },
      (err, data) => {
        if (err) return reject(err);
        const header = (i) => data.readUInt32BE(i * 4);
        const [headerSize, width, height, bpl, ncolors] = [header(0), header(4), header(5), header(12), header(19)];
        const base = headerSize + ncolors * 12;
        const w = Math.floor(width / STEP);
        const h = Math.floor(height / STEP);
        const pixels = new Uint32Array(w * h);
        for (let y = 0; y < h; y++) {
          for (let x = 0; x < w; x++) pixels[y * w + x] = data.readUInt32LE(base + y * STEP * bpl + x * STEP * 4) & 0xffffff;
        }
        resolve({ w, h, pixels });
      });
  });
}

const SETTLED_FRACTION = 0.03;

// Inside the window (non-black), is nearly every sampled pixel one colour?
function blank(frame) {
  const counts = new Map();
  let inside = 0;
  for (const p of frame.pixels) {
    if (p === 0) continue;
    inside++;
    counts.set(p, (counts.get(p) ?? 0) + 1);
  }
  return inside === 0 || Math.max(...counts.values()) / inside > 0.98;
}

function differs(a, b) {
  let off = 0;
  for (let i = 0; i < a.pixels.length; i++) if (a.pixels[i] !== b.pixels[i]) off++;
  return off / a.pixels.length >= SETTLED_FRACTION;
}

function descendants(pid) {
  const children = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!children.has(ppid)) children.set(ppid, []);
      children.get(ppid).push(Number(name));
    } catch {
      // Ended meanwhile.
    }
  }
  const out = [pid];
  for (let i = 0; i < out.length; i++) out.push(...(children.get(out[i]) ?? []));
  return out;
}

function memoryOf(pid) {
  let rss = 0;
  let pss = 0;
  const names = [];
  for (const p of descendants(pid)) {
    try {
      const status = readFileSync(`/proc/${p}/status`, 'utf8');
      rss += Number(/VmRSS:\s+(\d+)/.exec(status)?.[1] ?? 0);
      names.push(/Name:\s+(\S+)/.exec(status)?.[1]);
      pss += Number(/Pss:\s+(\d+)/.exec(readFileSync(`/proc/${p}/smaps_rollup`, 'utf8'))?.[1] ?? 0);
    } catch {
      // Ended meanwhile.
    }
  }
  return { rssMiB: rss / 1024, pssMiB: pss / 1024, processes: names };
}

// seedData: {from, at}, a data folder copied to the place `at` it was made in
// (the database keeps the downloaded files' absolute paths, and the pictures
// are served only from the data folder in use: anywhere else the covers break).
// keepCache: a folder that receives the run's cache folder, for later warm runs.
async function measure(display, cmd, args, env, seedData, seedCache, keepCache) {
  const home = await fs.mkdtemp(path.join(os.tmpdir(), 'aul-bench-'));
  const dataDir = seedData ? seedData.at : `${home}/data`;
  if (seedData) {
    await fs.rm(dataDir, { recursive: true, force: true });
    await fs.cp(seedData.from, dataDir, { recursive: true, filter });
  }
  if (seedCache) await fs.cp(seedCache, `${home}/cache`, { recursive: true, filter });
  if (process.env.BENCH_KEEP_LIBRARY && seedData) process.stderr.write(`library copy at ${dataDir}\n`);
  // A session bus of its own, ended with it: without one each program
  // autolaunches a bus that leaves its process group and outlives the bench.
  const bus = await startSessionBus();
  let output = '';
  const t0 = Date.now();
  // Line-buffered output in every process it starts (stdbuf's setting is
  // inherited), so the web process's console marks are not lost at the kill.
  const child = spawnGroup('stdbuf', ['-oL', '-eL', cmd, ...args], {
    env: {
      ...sessionBusEnv(bus.address),
      DISPLAY: display,
      XDG_DATA_HOME: dataDir,
      XDG_CACHE_HOME: `${home}/cache`,
      ...env,
    },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  child.stdout.on('data', (c) => (output += c));
  child.stderr.on('data', (c) => (output += c));
  // Not settled before the page says its first screen is painted: on a busy
  // machine the window (or MiniBrowser's own bar) can stand still for the
  // settling time before the document has even arrived.
  const pagePainted = () => output.includes('aul-startup first-screen-painted');
  const frames = [];
  let lastChange = 0;
  let captures = 0;
  while (Date.now() - t0 < MAX_MS && child.exitCode === null) {
    // A capture can fail while a window is being mapped; the next one counts.
    const frame = await capture(display).catch(() => null);
    if (!frame) continue;
    const t = Date.now() - t0;
    captures++;
    if (!frames.length || differs(frame, frames[frames.length - 1].frame)) {
      frames.push({ t, frame });
      lastChange = t;
    } else if (t - lastChange >= SETTLE_MS && frames.length > 1 && !blank(frame) && pagePainted()) {
      break;
    }
  }
  const elapsed = Date.now() - t0;
  const memory = memoryOf(child.pid);
  if (process.env.BENCH_SHOTS) {
    const file = path.join(process.env.BENCH_SHOTS, `${path.basename(cmd)}${seedData ? '-library' : ''}${seedCache ? '-warm' : ''}.png`);
    await new Promise((resolve) =>
      execFile('sh', ['-c', 'xwd -root -silent | "$0" xwd:- "$1"', CONVERT, file], { env: { ...process.env, DISPLAY: display } }, resolve));
  }
  killGroup(child);
  bus.stop();
  endStrays(home);
  await sleep(300);
  if (keepCache) await fs.cp(`${home}/cache`, keepCache, { recursive: true, filter }).catch(() => {});
  await fs.rm(home, { recursive: true, force: true });
  const trace = {};
  for (const [, event, usec] of output.matchAll(/aul-startup (\S+) (\d+)/g)) trace[event] ??= Number(usec) / 1000 - t0;
  if (process.env.BENCH_DEBUG) console.error(cmd, 'changed frames at', frames.map((f) => f.t).join(' '), 'ms');
  return { painted: frames.length > 1 ? frames[frames.length - 1].t : NaN, memory, trace, captureMs: elapsed / Math.max(1, captures) };
}

// A data folder holding a visitor whose library is all downloaded, made by
// the program itself through its downloads screen.
async function prepareLibrary(cacheDir) {
  const { startApp, hostInvoke } = await import('../tests/e2e/harness.mjs');
  const app = await startApp({ env: { XDG_CACHE_HOME: cacheDir } });
  const { driver } = app;
  const db = 'sqlite:aulavera.db';
  const sql = async (cmd, query, values = []) => {
    const answer = await hostInvoke(driver, `plugin:sql|${cmd}`, { db, query, values });
    if (!answer.ok) throw new Error(`${query}: ${answer.error}`);
    return answer.value;
  };
  try {
    await hostInvoke(driver, 'plugin:sql|load', { db });
    await sql('execute', 'INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)', ['auth_mode', 'guest']);
    await driver.navigate().refresh();
    await driver.executeScript("location.hash = '#/'");
    // The service's catalogue, not the built-in fallback, must be on screen.
    await driver.wait(
      async () => (await sql('select', 'SELECT value FROM settings WHERE key = $1', ['catalog_json'])).length > 0,
      20_000,
      'no catalogue from the sample service',
    );
    await driver.navigate().refresh();
    await driver.executeScript("location.hash = '#/descargas'");
    if (process.env.BENCH_DEBUG) process.stderr.write('preparing: on the downloads screen\n');
    const pressDownloads = () =>
      driver.executeScript(`
        const buttons = [...document.querySelectorAll('button')].filter((b) => !b.disabled && b.textContent.trim() === 'Descargar');
        buttons.forEach((b) => b.click());
        return buttons.length;`);
    await driver.wait(async () => (await pressDownloads()) > 0, 20_000, 'no "Descargar" button on the downloads screen');
    // Press again until no item is left to download and none is running.
    // Done when nothing is left to press and the ready count has held for 5 s
    // (an item of the built-in list that the service lacks never gets ready).
    let rows = [];
    let ready = -1;
    let steady = 0;
    try {
      await driver.wait(async () => {
        await sleep(1000);
        const left = await pressDownloads();
        rows = await sql('select', 'SELECT slug, status FROM fasciculos');
        const now = rows.filter((r) => r.status === 'ready').length;
        steady = left === 0 && now === ready && now > 0 ? steady + 1 : 0;
        ready = now;
        return steady >= 5;
      }, 300_000);
    } catch (e) {
      process.stderr.write(`download wait failed: ${e.message}\n`);
      const text = await driver.executeScript('return document.body.innerText');
      throw new Error(`the sample library did not finish downloading: ${JSON.stringify(rows)}\n${text}`);
    }
    const [{ n }] = await sql('select', 'SELECT count(*) AS n FROM assets');
    const names = rows.map((r) => `${r.slug} ${r.status}`).join(', ');
    process.stderr.write(`library prepared: ${n} files (${names})\n`);
  } finally {
    await app.cleanup({ keepData: true });
  }
  return app.dataDir;
}

// The accessibility bus that WebKit's processes start leaves their process
// group; it is told apart by its socket in the run's folders.
function endStrays(folder) {
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      if (readFileSync(`/proc/${name}/cmdline`, 'utf8').includes(folder)) process.kill(Number(name), 'SIGKILL');
    } catch {
      // Ended meanwhile.
    }
  }
}

// Sockets (the accessibility bus's) cannot be copied and belong to a gone process.
function filter(file) {
  return !lstatSync(file).isSocket();
}

function median(values) {
  const v = values.filter(Number.isFinite).sort((a, b) => a - b);
  if (!v.length) return NaN;
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

async function main() {
  // Names each missing program with its package rather than a spawn error half-way.
  try {
    execFileSync(path.join(ROOT, 'scripts/check-programs.sh'), ['bench'], { stdio: 'inherit' });
  } catch {
    process.exit(1);
  }
  for (const [what, file] of [['program', BINARY], ['MiniBrowser', MINIBROWSER], ['interface folder', path.join(DIST, 'index.html')]]) {
    if (!existsSync(file)) throw new Error(`${what} not found: ${file}`);
  }
  const display = await startXvfb();
  const port = await freePort();
  const server = spawnGroup('python3', ['-m', 'http.server', String(port), '--bind', '127.0.0.1', '--directory', DIST], {
    stdio: 'ignore',
  });
  for (let i = 0; i < 50; i++) {
    if (await fetch(`http://127.0.0.1:${port}/`).then((r) => r.ok, () => false)) break;
    await sleep(100);
  }

  const { startServer } = await import('../tools/sample-service/server.mjs');
  const service = await startServer({ port: Number(process.env.AUL_SAMPLE_PORT ?? 8765), settings: { email: 'bench@example.org' } });
  // The preparing run's caches are not used: under WebDriver the program
  // paints with the CPU, so they lack the shaders a plain start compiles.
  const preparingCache = await fs.mkdtemp(path.join(os.tmpdir(), 'aul-bench-cache-'));
  const prepared = await prepareLibrary(preparingCache);
  const library = { from: await fs.mkdtemp(path.join(os.tmpdir(), 'aul-bench-library-')), at: prepared };
  await fs.cp(prepared, library.from, { recursive: true, filter });
  endStrays(preparingCache);
  await fs.rm(preparingCache, { recursive: true, force: true });
  const ownEnv = { AUL_TRACE_STARTUP: '1' };
  if (process.env.AUL_SOFTWARE_RENDERING === '1') ownEnv.AUL_SOFTWARE_RENDERING = '1';
  const theirArgs = ['--enable-write-console-messages-to-stdout=true', `http://127.0.0.1:${port}/?aul-trace`];
  // Each warm column's caches come from a first plain run of the same program
  // showing the same screen, kept.
  const keptCache = async (...args) => {
    const folder = await fs.mkdtemp(path.join(os.tmpdir(), 'aul-bench-cache-'));
    await measure(display, ...args, null, folder);
    return folder;
  };
  const warmCache = await keptCache(BINARY, [], ownEnv, null);
  const theirWarmCache = await keptCache(MINIBROWSER, theirArgs, {}, null);
  const homeWarmCache = await keptCache(BINARY, [], ownEnv, library);

  const ours = [];
  const theirs = [];
  const oursWarm = [];
  const theirsWarm = [];
  const home = [];
  const homeWarm = [];
  for (let i = 0; i < RUNS; i++) {
    // Alternate, so drift in the machine's load hits both alike.
    ours.push(await measure(display, BINARY, [], ownEnv));
    theirs.push(await measure(display, MINIBROWSER, theirArgs, {}));
    oursWarm.push(await measure(display, BINARY, [], ownEnv, null, warmCache));
    theirsWarm.push(await measure(display, MINIBROWSER, theirArgs, {}, null, theirWarmCache));
    home.push(await measure(display, BINARY, [], ownEnv, library));
    homeWarm.push(await measure(display, BINARY, [], ownEnv, library, homeWarmCache));
    process.stderr.write(`run ${i + 1}/${RUNS} done\n`);
  }
  killGroup(server);
  await service.close();
  await fs.rm(library.from, { recursive: true, force: true });
  await fs.rm(library.at, { recursive: true, force: true });
  await fs.rm(warmCache, { recursive: true, force: true });
  await fs.rm(theirWarmCache, { recursive: true, force: true });
  await fs.rm(homeWarmCache, { recursive: true, force: true });

  const med = (runs, pick) => median(runs.map(pick));
  const fmt = (v) => (Number.isFinite(v) ? v.toFixed(0) : '-').padStart(10);
  const row = (label, a, b, unit) => {
    const ratio = Number.isFinite(a / b) ? `ratio ${(a / b).toFixed(2)}` : '';
    console.log(`${label.padEnd(40)} ${fmt(a)} ${fmt(b)} ${unit.padEnd(4)} ${ratio}`);
  };
  console.log(`runs: ${RUNS} (medians); program: ${BINARY}; interface: ${DIST}`);
  console.log(`${''.padEnd(40)} ${'aulavera'.padStart(10)} ${'MiniBrowser'.padStart(10)}`);
  row('painted, login, cold', med(ours, (r) => r.painted), med(theirs, (r) => r.painted), 'ms');
  row('painted, login, caches warm', med(oursWarm, (r) => r.painted), med(theirsWarm, (r) => r.painted), 'ms');
  row('memory after load, sum of RSS', med(ours, (r) => r.memory.rssMiB), med(theirs, (r) => r.memory.rssMiB), 'MiB');
  row('memory after load, sum of PSS', med(ours, (r) => r.memory.pssMiB), med(theirs, (r) => r.memory.pssMiB), 'MiB');
  row('painted, library home downloaded, cold', med(home, (r) => r.painted), NaN, 'ms');
  row('  same, caches warm', med(homeWarm, (r) => r.painted), NaN, 'ms');
  row('memory, library home, sum of PSS', med(home, (r) => r.memory.pssMiB), NaN, 'MiB');
  console.log('start-up marks, ms from spawn (medians):');
  console.log(`${''.padEnd(40)} ${'login'.padStart(10)} ${'MiniBrowser'.padStart(10)} ${'warm'.padStart(10)} ${'MB warm'.padStart(10)} ${'home'.padStart(10)} ${'home warm'.padStart(10)}`);
  const columns = [ours, theirs, oursWarm, theirsWarm, home, homeWarm];
  const names = [...new Set(columns.flat().flatMap((r) => Object.keys(r.trace)))];
  names.sort((x, y) => med(ours.concat(theirs), (r) => r.trace[x] ?? NaN) - med(ours.concat(theirs), (r) => r.trace[y] ?? NaN));
  for (const name of names) {
    console.log(`  ${name.padEnd(38)} ${columns.map((c) => fmt(med(c, (r) => r.trace[name] ?? NaN))).join(' ')}`);
  }
  console.log(`capture interval (resolution)            ${fmt(med([...ours, ...theirs], (r) => r.captureMs))} ms`);
  console.log(`processes, aulavera:    ${ours[0].memory.processes.join(' ')}`);
  console.log(`processes, MiniBrowser: ${theirs[0].memory.processes.join(' ')}`);
  // Our program paints with the CPU where there is no GPU render node; MiniBrowser keeps WebKit's default.
  const given = process.env.WEBKIT_SKIA_ENABLE_CPU_RENDERING;
  const renderNode = existsSync('/dev/dri') && readdirSync('/dev/dri').some((name) => name.startsWith('renderD'));
  const painting = (own) =>
    given !== undefined ? `${given === '0' ? 'GL' : 'CPU'} (set in the environment)` : own && !renderNode ? 'CPU (no GPU render node)' : 'GL';
  console.log(`painting, aulavera: ${painting(true)}; MiniBrowser: ${painting(false)}`);
}

main().then(
  () => process.exit(0),
  (e) => {
    console.error(e.message);
    process.exit(1);
  },
);
