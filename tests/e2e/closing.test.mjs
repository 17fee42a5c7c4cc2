// Closing the program's window as a window manager's close button does:
// what the page put in its local storage just before (the folded side menu)
// is there at the next start, and the program with WebKit's processes ends
// within the harness's bound even while a download runs or a clip plays.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { By } from 'selenium-webdriver';

import { fetchManifest, selectedFiles, startDownload, startSampleService, downloadState } from './download-driver.mjs';
import { enterAsVisitor, startApp, waitFor, warmMediaPipeline, windowCloser } from './harness.mjs';

const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const BOOK = { slug: 'el-pollito-pito', kind: 'book' };

const menuToggle = (driver) =>
  driver.executeScript("return document.querySelector('[aria-controls=app-menu]')?.getAttribute('aria-label') ?? null");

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

  // Ends the program through its window and starts it again on the same data.
  async function closeAndRestart(close) {
    const ms = await close();
    const { dataDir } = app;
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
    t.diagnostic(`the program ended ${await closeAndRestart(close)} ms after the close`);
    await waitFor(app.driver, async () => (await menuToggle(app.driver)) === 'Abrir menú', 'the menu opened again after the restart');
  });

  for (const { name, busy } of [
    {
      name: 'a download runs',
      // The first file trickles in for longer than any close may take.
      busy: async (driver) => {
        const files = selectedFiles(await fetchManifest(service.apiBase, BOOK.kind, BOOK.slug));
        await service.control({
          reset: true,
          faults: [{ type: 'trickle', path: new URL(files[0].url).pathname, chunkBytes: 256, intervalMs: 200, times: 1 }],
        });
        const id = await startDownload(driver, BOOK);
        await waitFor(driver, async () => (await downloadState(driver, id)).events.some((e) => e.event === 'progress'), 'the download never ran');
        assert.equal((await downloadState(driver, id)).result, null, 'the download ended before the close');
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
    test(`the program ends promptly when the window closes while ${name}`, async (t) => {
      await app?.cleanup();
      await startVisitor();
      await busy(app.driver);
      const close = await windowCloser(app);
      t.diagnostic(`the program ended ${await close()} ms after the close`);
    });
  }
});
