// An accessibility pass over the real program: axe-core, injected through
// WebDriver, over every screen, the reader's two panels, every book activity
// type and a booklet page with its evaluation, under the normal colours and a
// dark theme (the reader's "Noche" level, the booklet's "Oscuro" theme). Any
// critical or serious finding fails; moderate and minor ones are printed.
// Under the reader's dark level a group of screens whose colours do not yet
// all follow the palette has its findings printed, not failed
// (DARK_READER_FAILS, by group); the booklet screens under "Oscuro" do fail.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { startServer } from '../../tools/sample-service/server.mjs';
import { enterAsVisitor, hostInvoke, startApp, waitFor } from './harness.mjs';
import { READY, screens } from './screens.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const AXE = fs.readFileSync(path.join(ROOT, 'node_modules/axe-core/axe.min.js'), 'utf8');
const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const DARK_READER_FAILS = { book: true, shell: true, booklet: true };

async function runAxe(driver) {
  if (!(await driver.executeScript('return typeof window.axe === "object"'))) await driver.executeScript(AXE);
  const answer = await driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     window.axe.run(document, { resultTypes: ['violations'], rules: { 'label-content-name-mismatch': { enabled: true } } })
       .then((r) => done(r.violations.map((v) => ({ id: v.id, impact: v.impact, help: v.help,
         nodes: v.nodes.map((n) => ({ target: n.target.join(' '), summary: (n.failureSummary ?? '').replace(/\\s+/g, ' ').slice(0, 240) })) }))),
         (e) => done({ error: String(e) }));`,
  );
  if (answer?.error) throw new Error(`axe: ${answer.error}`);
  return answer;
}

/** Fonts and pictures in, and every animation that ends has ended (a fading text measures wrong). */
async function settle(driver) {
  await driver.executeAsyncScript(
    `const done = arguments[0];
     const images = [...document.images].filter((i) => !i.complete).map((i) => new Promise((r) => { i.onload = i.onerror = r; }));
     Promise.all([document.fonts.ready, ...images])
       .then(() => Promise.all(document.getAnimations().filter((a) => a.effect?.getComputedTiming().iterations !== Infinity).map((a) => a.finished.catch(() => {}))))
       .then(() => requestAnimationFrame(() => done()));`,
  );
}

async function setSetting(driver, key, value) {
  const answer = await hostInvoke(driver, 'plugin:sql|execute', {
    db: 'sqlite:aulavera.db',
    query: 'INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)',
    values: [key, JSON.stringify(value)],
  });
  if (!answer.ok) throw new Error(`setting ${key}: ${answer.error}`);
}

describe('accessibility of every screen (axe-core)', () => {
  let service;
  let app;
  const failures = [];
  const counts = { critical: 0, serious: 0, moderate: 0, minor: 0 };

  async function audit(theme, list) {
    const { driver } = app;
    for (const screen of list) {
      if (screen.hash) await driver.executeScript('location.hash = arguments[0]', screen.hash);
      if (screen.act) await driver.executeScript(screen.act);
      await waitFor(driver, () => driver.executeScript(screen.ready ?? READY), `${theme}: ${screen.name}`, 30_000);
      if (screen.ready) await waitFor(driver, () => driver.executeScript(READY), `${theme}: ${screen.name} settled`, 30_000);
      await settle(driver);
      for (const v of await runAxe(driver)) {
        counts[v.impact] = (counts[v.impact] ?? 0) + v.nodes.length;
        const line = `${theme} / ${screen.name}: [${v.impact}] ${v.id} (${v.help}) on ${v.nodes.map((n) => n.target).join(', ')}`;
        const counted = theme !== 'dark' || !screen.readerLevel || DARK_READER_FAILS[screen.group];
        if (counted && (v.impact === 'critical' || v.impact === 'serious')) {
          failures.push(`${line}\n    ${v.nodes[0].summary}`);
        } else {
          console.log(`# ${line}`);
        }
      }
    }
  }

  before(async () => {
    service = await startServer({ port: SERVICE_PORT, settings: { email: 'e2e@example.org' } });
    app = await startApp();
  });

  after(async () => {
    console.log(`# axe findings (nodes): ${JSON.stringify(counts)}`);
    await app?.cleanup();
    await service?.close();
  });

  test('the login screen', async () => {
    await app.driver.executeScript('location.hash = "#/login"');
    await audit('normal', [{ name: 'login', ready: `return !!document.querySelector('input[type=email]') && !!document.querySelector('h1')` }]);
  });

  test('every screen under the normal colours', async () => {
    await enterAsVisitor(app.driver);
    await audit('normal', screens(false));
  });

  test('every screen under a dark theme', async () => {
    const { driver } = app;
    await setSetting(driver, 'books-accessibility', { state: { contrast: 3 }, version: 1 });
    await setSetting(driver, 'fasciculos-accessibility', { state: { contrastTheme: 'oscuro' }, version: 4 });
    await driver.navigate().refresh();
    await audit('dark', screens(true));
  });

  test('no critical or serious finding', () => {
    assert.deepEqual(failures, []);
  });
});
