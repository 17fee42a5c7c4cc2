// Drives the real program's content download through the page bridge, as the
// interface's download store does, and reads back what it wrote: the events
// of each download's channel, the files on disk, the service's copies.
import crypto from 'node:crypto';
import { existsSync } from 'node:fs';
import fs from 'node:fs/promises';
import path from 'node:path';

import { startServer } from '../../tools/sample-service/server.mjs';
import { hostInvoke } from './harness.mjs';

export const DB = 'sqlite:aulavera.db';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Channel ids far above the interface's own, so the page's channels keep working.
let nextChannel = 900_000;

// What the interface's download store writes for each "assetDone": the row
// keyed by the URL without query, one write after another.
const UPSERT_ASSET =
  'INSERT OR REPLACE INTO assets (remote_url, local_path, fasciculo_slug, kind, size_bytes, downloaded_at) VALUES ($1, $2, $3, $4, $5, $6)';

/**
 * Starts download_content without waiting for it; the channel's events and
 * the command's answer are collected in the page. With recordRows, each
 * "assetDone" is also written as an `assets` row from the page, serially, as
 * the download store does. Returns the channel id.
 */
export async function startDownload(driver, { slug, kind, includeSignLanguage = true }, { recordRows = false } = {}) {
  const id = nextChannel++;
  await driver.executeScript(
    `const [id, args, recordRows, upsert, db] = arguments;
     if (!window.__e2eDownloads) {
       const own = { events: {}, results: {}, writes: {} };
       window.__e2eDownloads = own;
       const page = window.__aulHost;
       window.__aulHost = {
         deliver(batch) {
           const rest = [];
           for (const [channel, message] of batch) {
             if (!own.events[channel]) {
               rest.push([channel, message]);
               continue;
             }
             own.events[channel].push(message);
             const w = own.writes[channel];
             if (w && message.event === 'assetDone') {
               const d = message.data;
               const url = d.url.split('?')[0];
               const ext = url.toLowerCase().split('.').pop();
               const kind = ({ mp3: 'audio', wav: 'audio', m4a: 'audio', ogg: 'audio', opus: 'audio', webp: 'image', jpg: 'image',
                 jpeg: 'image', png: 'image', gif: 'image', svg: 'image', webm: 'video', mp4: 'video', mov: 'video', json: 'json' })[ext] ?? 'other';
               const values = [url, d.localPath, w.slug, kind, d.sizeBytes, Date.now()];
               w.queue = w.queue.then(() => window.webkit.messageHandlers.aulavera
                 .postMessage({ cmd: 'plugin:sql|execute', args: { db: w.db, query: w.upsert, values }, key: window.__aulBridgeKey })
                 .then(() => w.written++, () => w.failed++));
             }
           }
           if (rest.length && page) page.deliver(rest);
         },
       };
     }
     const own = window.__e2eDownloads;
     own.events[id] = [];
     if (recordRows) own.writes[id] = { slug: args.slug, db, upsert, queue: Promise.resolve(), written: 0, failed: 0 };
     window.webkit.messageHandlers.aulavera
       .postMessage({ cmd: 'download_content', args: { ...args, onEvent: { __aulChannel: id } }, key: window.__aulBridgeKey })
       .then((value) => (own.results[id] = { ok: true, value: typeof value === 'string' ? JSON.parse(value) : value }),
             (e) => (own.results[id] = { ok: false, error: e instanceof Error ? e.message : String(e) }));`,
    id,
    { slug, kind, includeSignLanguage },
    recordRows,
    UPSERT_ASSET,
    DB,
  );
  return id;
}

/** The events received so far and the command's answer once it has come. */
export async function downloadState(driver, id) {
  return driver.executeScript(
    `const own = window.__e2eDownloads;
     const w = own.writes[arguments[0]];
     return { events: own.events[arguments[0]], result: own.results[arguments[0]] ?? null,
              rows: w ? { written: w.written, failed: w.failed } : null };`,
    id,
  );
}

/** Waits for the command's answer and for the channel's last event. */
export async function waitDownload(driver, id, timeoutMs = 60_000) {
  const deadline = performance.now() + timeoutMs;
  let answeredAt = null;
  while (performance.now() < deadline) {
    const state = await downloadState(driver, id);
    const last = state.events.at(-1)?.event;
    if (state.result) {
      // The reply and the channel's last batch travel separately.
      if (last === 'complete' || last === 'error') return state;
      answeredAt ??= performance.now();
      // A call refused before the download started sends no event at all.
      if (!state.result.ok && performance.now() - answeredAt > 1000) return state;
    }
    await sleep(50);
  }
  throw new Error(`download on channel ${id} did not end within ${timeoutMs} ms`);
}

/**
 * The sample service on the port the program was built for. Other end-to-end
 * files run at the same time and need the same port: wait for it to be free.
 */
export async function startSampleService(port, timeoutMs = 180_000) {
  const deadline = performance.now() + timeoutMs;
  for (;;) {
    try {
      return await startServer({ port, controlPort: null, settings: { email: 'e2e@example.org' } });
    } catch (e) {
      if (e?.code !== 'EADDRINUSE' || performance.now() > deadline) throw e;
      await sleep(500);
    }
  }
}

export async function sql(driver, query, values = []) {
  const answer = await hostInvoke(driver, 'plugin:sql|select', { db: DB, query, values });
  if (!answer.ok) throw new Error(`${query}: ${answer.error}`);
  return answer.value;
}

export function itemFolder(dataDir, kind, slug) {
  return path.join(dataDir, 'org.aulavera.app', kind, slug);
}

/** Every file under a folder, as paths relative to it with "/" separators. */
export async function listFiles(root) {
  if (!existsSync(root)) return [];
  const out = [];
  const walk = async (dir) => {
    for (const entry of await fs.readdir(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) await walk(full);
      else out.push(path.relative(root, full).split(path.sep).join('/'));
    }
  };
  await walk(root);
  return out.sort();
}

export const sha256 = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');

/**
 * Compares every file under the item's folder with the service's copy at the
 * same path. A file's relative path is its URL path without the leading "/".
 */
export async function compareWithService(folder, serviceBase) {
  const report = { compared: 0, mismatched: [], partFiles: [] };
  for (const rel of await listFiles(folder)) {
    if (rel.endsWith('.part')) {
      report.partFiles.push(rel);
      continue;
    }
    const local = await fs.readFile(path.join(folder, rel));
    const res = await fetch(`${serviceBase}/${rel}`);
    const remote = Buffer.from(await res.arrayBuffer());
    report.compared++;
    if (!res.ok || sha256(local) !== sha256(remote)) report.mismatched.push({ rel, local: local.length, remote: remote.length, status: res.status });
  }
  return report;
}

export async function fetchManifest(serviceBase, kind, slug) {
  const plural = kind === 'book' ? 'books' : 'fasciculos';
  const res = await fetch(`${serviceBase}/api/${plural}/${slug}/manifest/`);
  if (!res.ok) throw new Error(`manifest: ${res.status}`);
  return res.json();
}

/** The manifest's files that the program is to fetch: MP4 twins of WebM files dropped. */
export function selectedFiles(manifest, includeSignLanguage = true) {
  const stem = (url) => {
    const p = new URL(url).pathname;
    const dot = p.lastIndexOf('.');
    return dot > p.lastIndexOf('/') ? [p.slice(0, dot), p.slice(dot + 1).toLowerCase()] : [p, ''];
  };
  const webm = new Set(manifest.assets.map((a) => stem(a.url)).filter(([, ext]) => ext === 'webm').map(([s]) => s));
  return manifest.assets
    .filter((a) => {
      const [s, ext] = stem(a.url);
      return !(ext === 'mp4' && webm.has(s));
    })
    .filter((a) => includeSignLanguage || a.kind !== 'video');
}
