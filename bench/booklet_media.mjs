#!/usr/bin/env node
// Opening a downloaded booklet in the real program: how many host calls the
// route change makes and how long it takes, with its media recorded as
// downloaded and without. Prints figures, asserts nothing.
//
// The sample booklet with the most media addresses is opened once online
// (which stores its record), then every media address it holds is recorded in
// the assets table as a download would record it (the files themselves are
// not needed to rewrite the addresses). Warm route changes from the library
// home to its first activity are timed as in bench/booklet_page.mjs, and the
// page's calls to the host during each are counted; then the rows are removed
// and the same is timed again.
//
// Usage: node bench/booklet_media.mjs [runs=5]
//   AUL_BINARY, AUL_SAMPLE_PORT as for bench/booklet_page.mjs
// Run it in a private network namespace, as bench/booklet_page.mjs.
import path from 'node:path';

import { hostInvoke, waitFor } from '../tests/e2e/harness.mjs';
import { countBlocks, measure, sampleBooklets } from './booklet-pages.mjs';
import { median, runInProgram } from './program-session.mjs';

const RUNS = Number(process.argv[2] ?? 5);
const PLACEHOLDER = '@MEDIA_BASE_URL@';

function mediaAddresses(doc) {
  return [...new Set(JSON.stringify(doc).match(new RegExp(`"${PLACEHOLDER}[^"]*"`, 'g')) ?? [])].map((s) => JSON.parse(s));
}

const docs = sampleBooklets();
const doc = docs.reduce((a, b) => (mediaAddresses(b).length > mediaAddresses(a).length ? b : a));
const activity = doc.sequences[0].activities[0];
const blocks = countBlocks(activity.content.pages[0].content);
const route = `#/fasciculo/${doc.slug}/${activity.slug}`;

// Counts the page's calls to the host from now on. The handler is kept
// alive, so the page is given this same (counting) object on every look-up.
const COUNT_CALLS = `
  const handler = window.webkit.messageHandlers.aulavera;
  if (!handler.__counted) {
    const post = handler.postMessage.bind(handler);
    window.__aulCountedHandler = handler;
    handler.__counted = true;
    handler.postMessage = (message) => { window.__aulHostCalls = (window.__aulHostCalls ?? 0) + 1; return post(message); };
  }
  window.__aulHostCalls = 0;`;

async function sql(driver, db, cmd, query, values = []) {
  const answer = await hostInvoke(driver, `plugin:sql|${cmd}`, { db, query, values });
  if (!answer.ok) throw new Error(`${query}: ${answer.error}`);
  return answer.value;
}

async function openings(driver) {
  const results = [];
  for (let i = 0; i < RUNS; i++) {
    await driver.executeScript('location.hash = "#/"');
    await waitFor(driver, () => driver.executeScript('return !document.querySelector("main article") && !!document.querySelector("main")'), 'the library home');
    await driver.executeScript(COUNT_CALLS);
    const timing = await measure(driver, 'route', route, blocks);
    results.push({ ...timing, calls: await driver.executeScript('return window.__aulHostCalls') });
  }
  return results;
}

async function main(driver, service) {
  await waitFor(driver, () => driver.executeScript('return !!document.querySelector("main")'), 'the library home');
  await measure(driver, 'route', route, blocks);
  const loaded = await hostInvoke(driver, 'plugin:sql|load', { db: 'sqlite:aulavera.db' });
  if (!loaded.ok) throw new Error(`database: ${loaded.error}`);
  const db = loaded.value;
  const addresses = mediaAddresses(doc).map((a) => a.replace(PLACEHOLDER, service.mediaBase));
  const now = Date.now();
  for (const address of addresses) {
    const local = path.join('/nonexistent/fasciculo', doc.slug, new URL(address).pathname);
    await sql(driver, db, 'execute', 'INSERT OR REPLACE INTO assets (remote_url, local_path, fasciculo_slug, kind, size_bytes, downloaded_at) VALUES ($1, $2, $3, $4, 0, $5)', [address, local, doc.slug, 'other', now]);
  }
  const downloaded = await openings(driver);
  await sql(driver, db, 'execute', 'DELETE FROM assets WHERE fasciculo_slug = $1', [doc.slug]);
  const online = await openings(driver);

  console.log(`booklet: ${doc.slug}, ${addresses.length} media addresses; route change to ${activity.slug} (${blocks} blocks), warm, medians of ${RUNS}`);
  console.log(`${''.padEnd(28)} host calls      ready  interactive`);
  for (const [label, rows] of [['media recorded as downloaded', downloaded], ['no media recorded', online]]) {
    const of = (key) => median(rows.map((r) => r[key]));
    console.log(`${label.padEnd(28)} ${String(of('calls')).padStart(10)} ${of('ready').toFixed(1).padStart(8)} ms ${of('interactive').toFixed(1).padStart(8)} ms`);
  }
}

runInProgram(main);
