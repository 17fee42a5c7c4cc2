// Closing the program's window as a window manager's close button does, or
// ending the program with a signal (a session that logs out, Ctrl+C in a
// terminal, a closed terminal): what the page put in its local storage just
// before (the folded side menu, a booklet page turned) is there at the next
// start, and the program with WebKit's processes ends by itself within the
// harness's bound even while a download runs, its cut file removed, or a clip
// plays. Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import { existsSync, statSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { By } from 'selenium-webdriver';

import { fetchManifest, itemFolder, listFiles, selectedFiles, startDownload, startSampleService, downloadState } from './download-driver.mjs';
import { enterAsVisitor, settledScreenshot, signalProgram, startApp, waitFor, warmMediaPipeline, windowCloser } from './harness.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-closing-shots');
const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const BOOK = { slug: 'el-pollito-pito', kind: 'book' };
const BOOKLET = 'lengua-espanola';
const ACTIVITY = 'las-vocales';

const menuToggle = (driver) =>
  driver.executeScript("return document.querySelector('[aria-controls=app-menu]')?.getAttribute('aria-label') ?? null");
const pageTitle = (driver) => driver.executeScript(`return document.querySelector('main article h1')?.textContent ?? null`);
// The page of the activity that the booklet's progress holds, or null.
const storedPage = (driver) =>
  driver.executeScript(
    `return JSON.parse(localStorage.getItem('fasciculos-progress'))?.state.entries[arguments[0]]?.currentPage ?? null`,
    `${BOOKLET}/${ACTIVITY}`,
  );

// Signals that end the program: to it alone, or to WebKit's processes at the
// same moment, which must not end before the program has closed them.
const SIGNALS = [
  // `kill`.
  { signals: ['SIGTERM'] },
  // A session that logs out: every process of it.
  { signals: ['SIGTERM'], withWebKit: true },
  // Ctrl+C in a terminal, pressed twice: the terminal signals its whole process group.
  { signals: ['SIGINT', 'SIGINT'], withWebKit: true },
  // The terminal it was started from closed.
  { signals: ['SIGHUP'], withWebKit: true },
];

describe('closing the window', () => {
  let service;
  let app;

  before(async () => {
    service = await startSampleService(SERVICE_PORT);
  });

  after(async () => {
    await app?.cleanup();
    await service?.close();
  });

  async function startVisitor(dataDir) {
    app = await startApp(dataDir ? { dataDir } : {});
    if (!dataDir) {
      await enterAsVisitor(app.driver);
      await app.driver.executeScript("location.hash = '#/'");
    }
    await waitFor(app.driver, async () => (await menuToggle(app.driver)) !== null, 'no side menu');
  }

  // Ends the program with `close`, runs `ended` on the data left, and starts it again on the same data.
  async function closeAndRestart(close, ended = () => {}) {
    const ms = await close();
    const { dataDir } = app;
    ended(dataDir);
    await app.cleanup({ keepData: true });
    await startVisitor(dataDir);
    return ms;
  }

  test('the folded menu is folded at the next start when the window closes right after the fold', async (t) => {
    await startVisitor();
    assert.equal(await menuToggle(app.driver), 'Cerrar menú');
    const close = await windowCloser(app);
    await app.driver.findElement(By.css('[aria-controls=app-menu]')).click();
    await waitFor(app.driver, async () => (await menuToggle(app.driver)) === 'Abrir menú', 'the menu did not fold');
    // The database file alone then holds every row: a copy of it is a whole backup.
    const walLeft = (dataDir) => {
      const wal = path.join(dataDir, 'org.aulavera.app', 'aulavera.db-wal');
      return existsSync(wal) ? statSync(wal).size : 0;
    };
    t.diagnostic(`the program ended ${await closeAndRestart(close, (dataDir) => assert.equal(walLeft(dataDir), 0))} ms after the close`);
    await waitFor(app.driver, async () => (await menuToggle(app.driver)) === 'Abrir menú', 'the menu opened again after the restart');
  });

  for (const { signals, withWebKit = false } of SIGNALS) {
    const sent = `${signals.join(' and ')}${withWebKit ? " to the program and WebKit's processes" : ''}`;
    test(`the booklet page turned right before ${sent} is kept for the next start`, async (t) => {
      await app?.cleanup();
      await startVisitor();
      const { driver } = app;
      await driver.executeScript('location.hash = arguments[0]', `#/fasciculo/${BOOKLET}/${ACTIVITY}`);
      await waitFor(driver, async () => (await pageTitle(driver)) === 'Conocemos las vocales', 'the first page');
      assert.equal(await storedPage(driver), null);
      await driver.findElement(By.css('button[aria-label="Siguiente"]')).click();
      await waitFor(driver, async () => (await pageTitle(driver)) === 'Palabras con vocales', 'the second page');
      assert.equal(await storedPage(driver), 1);
      t.diagnostic(`the program ended ${await closeAndRestart(() => signalProgram(app, signals, { withWebKit }))} ms after ${sent}`);
      assert.equal(await storedPage(app.driver), 1, 'the page turned before the signal was lost');
      // The booklet's overview counts the activity, finished on its last page.
      await app.driver.executeScript('location.hash = arguments[0]', `#/fasciculo/${BOOKLET}`);
      await waitFor(
        app.driver,
        () => app.driver.executeScript(`return /\\b1 de \\d+ actividades completadas/.test(document.body.innerText)`),
        'the overview counting the activity',
      );
      await settledScreenshot(app.driver, path.join(SHOTS, `overview-after-${signals[0]}${withWebKit ? '-all' : ''}.png`));
    });
  }

  // Ends the program the way `how` names; resolves the milliseconds it took.
  const ENDS = {
    'the window closes': async (a) => (await windowCloser(a))(),
    'SIGTERM arrives': (a) => signalProgram(a, ['SIGTERM']),
  };

  for (const { name, busy } of [
    {
      name: 'a download runs',
      // The first file trickles in for longer than any close may take.
      busy: async (driver) => {
        const files = selectedFiles(await fetchManifest(service.apiBase, BOOK.kind, BOOK.slug));
        const cut = new URL(files[0].url).pathname.slice(1);
        await service.control({
          reset: true,
          faults: [{ type: 'trickle', path: `/${cut}`, chunkBytes: 256, intervalMs: 200, times: 1 }],
        });
        const id = await startDownload(driver, BOOK);
        await waitFor(driver, async () => (await downloadState(driver, id)).events.some((e) => e.event === 'progress'), 'the download never ran');
        assert.equal((await downloadState(driver, id)).result, null, 'the download ended before the close');
        // The cut file is removed, neither left as a ".part" nor under its own name.
        return async (dataDir) => {
          const left = await listFiles(itemFolder(dataDir, BOOK.kind, BOOK.slug));
          assert.deepEqual(left.filter((f) => f === cut || f.endsWith('.part')), []);
        };
      },
    },
    {
      name: 'a clip plays',
      busy: async (driver) => {
        const clip = `${service.mediaBase}/books/${BOOK.slug}/video/page-1.webm`;
        await warmMediaPipeline(driver, clip);
        await driver.executeScript(`
          const clip = document.createElement('video');
          clip.loop = true;
          clip.muted = true;
          clip.src = arguments[0];
          document.body.append(clip);
          window.__clip = clip;
          clip.play();`, clip);
        await waitFor(driver, () => driver.executeScript('return window.__clip.currentTime > 0 && !window.__clip.paused'), 'the clip never played');
      },
    },
  ]) {
    for (const [how, end] of Object.entries(ENDS)) {
      test(`the program ends promptly when ${how} while ${name}`, async (t) => {
        await app?.cleanup();
        await startVisitor();
        const afterwards = await busy(app.driver);
        t.diagnostic(`the program ended ${await end(app)} ms after the close`);
        await afterwards?.(app.dataDir);
      });
    }
  }
});
