// Peak resident memory of the host while a large video plays through the
// loopback media endpoint, and the time to the first byte of a seek.
// Printed figures only. Usage: node bench/media_memory.mjs <video.webm>
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

import { BINARY, startApp } from '../tests/e2e/harness.mjs';

const source = process.argv[2];
if (!source) {
  console.error('usage: node bench/media_memory.mjs <video.webm>');
  process.exit(2);
}

async function hostPid(dataDir) {
  for (const entry of await fs.readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const cmdline = (await fs.readFile(`/proc/${entry}/cmdline`, 'utf8')).split('\0');
      if (cmdline[0] !== BINARY && path.resolve(cmdline[0]) !== BINARY) continue;
      const environ = await fs.readFile(`/proc/${entry}/environ`, 'utf8');
      if (environ.split('\0').includes(`XDG_DATA_HOME=${dataDir}`)) return Number(entry);
    } catch {
      // Gone or not ours.
    }
  }
  throw new Error('host process not found');
}

async function memory(pid) {
  const status = await fs.readFile(`/proc/${pid}/status`, 'utf8');
  const kib = (key) => Number(status.match(new RegExp(`^${key}:\\s+(\\d+) kB`, 'm'))[1]);
  return { rss: kib('VmRSS'), peak: kib('VmHWM') };
}

// Time to the first body byte and to the end of a GET, read at full speed.
function timedGet(url, headers = {}) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const req = http.get(url, { headers }, (res) => {
      let first = null;
      let bytes = 0;
      res.on('data', (chunk) => {
        first ??= process.hrtime.bigint();
        bytes += chunk.length;
      });
      res.on('end', () => {
        const end = process.hrtime.bigint();
        resolve({ status: res.statusCode, bytes, ttfb: Number(first - started) / 1e6, total: Number(end - started) / 1e6 });
      });
    });
    req.on('error', reject);
  });
}

// Time to the first byte of an open-ended range; the rest is dropped.
function seekFirstByte(url, offset) {
  return new Promise((resolve, reject) => {
    const started = process.hrtime.bigint();
    const req = http.get(url, { headers: { Range: `bytes=${offset}-` } }, (res) => {
      res.once('data', () => {
        const ms = Number(process.hrtime.bigint() - started) / 1e6;
        req.destroy();
        resolve({ status: res.statusCode, ms });
      });
    });
    req.on('error', (e) => (e.code === 'ECONNRESET' ? undefined : reject(e)));
  });
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const mib = (kib) => (kib / 1024).toFixed(1);

const app = await startApp();
try {
  const file = path.join(app.dataDir, 'org.aulavera.app', 'book', 'bench', 'videos', 'large.webm');
  await fs.mkdir(path.dirname(file), { recursive: true });
  await fs.link(source, file).catch(() => fs.copyFile(source, file));
  const size = (await fs.stat(file)).size;
  const pid = await hostPid(app.dataDir);
  const endpoint = await app.driver.executeScript('return window.__aulMediaEndpoint');
  const url = `${endpoint}/${encodeURIComponent(file)}`;
  const before = await memory(pid);
  await app.driver.manage().setTimeouts({ script: 180_000 });

  // Play in the page, seeking across the file, while the bench reads it whole too.
  const played = app.driver.executeAsyncScript(
    `const [url, done] = arguments;
     const v = document.createElement('video');
     v.muted = true;
     v.preload = 'auto';
     v.src = url;
     document.body.append(v);
     const seeks = [];
     const seek = (t) => new Promise((resolve) => {
       const started = performance.now();
       v.addEventListener('seeked', () => { seeks.push(performance.now() - started); resolve(); }, { once: true });
       v.currentTime = t;
     });
     const wait = (ms) => new Promise((r) => setTimeout(r, ms));
     v.addEventListener('error', () => done({ error: v.error && v.error.code }));
     (async () => {
       await v.play();
       await wait(2000);
       for (const part of [0.25, 0.5, 0.75, 0.95, 0.1]) {
         await seek(v.duration * part);
         await wait(1500);
       }
       done({ duration: v.duration, seeks, time: v.currentTime, paused: v.paused });
     })().catch((e) => done({ error: String(e) }));`,
    url,
  );
  const whole = await timedGet(url);
  const page = await played;

  const seeks = [];
  for (let i = 1; i <= 10; i++) seeks.push((await seekFirstByte(url, Math.floor((size * i) / 11))).ms);
  const after = await memory(pid);

  console.log(`video: ${(size / 1048576).toFixed(1)} MiB, ${page.duration?.toFixed?.(1)} s`);
  console.log(`host resident memory: ${mib(before.rss)} MiB before, ${mib(after.rss)} MiB after`);
  console.log(`host peak resident memory (VmHWM): ${mib(before.peak)} MiB before, ${mib(after.peak)} MiB after (+${mib(after.peak - before.peak)} MiB)`);
  console.log(`whole file through the endpoint: ${whole.status}, ${(whole.bytes / 1048576).toFixed(1)} MiB in ${whole.total.toFixed(0)} ms (${(whole.bytes / 1048576 / (whole.total / 1000)).toFixed(0)} MiB/s), first byte after ${whole.ttfb.toFixed(1)} ms`);
  console.log(`seek, time to first byte of an open-ended range: median ${median(seeks).toFixed(2)} ms, max ${Math.max(...seeks).toFixed(2)} ms (10 seeks)`);
  if (page.error !== undefined) {
    console.log(`video element error: ${page.error}`);
  } else {
    console.log(`video element: seek to 'seeked' median ${median(page.seeks).toFixed(0)} ms, max ${Math.max(...page.seeks).toFixed(0)} ms; playing at ${page.time.toFixed(1)} s, paused ${page.paused}`);
  }
} finally {
  await app.cleanup();
}
