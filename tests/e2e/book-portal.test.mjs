// The external book link in the real program against the sample service: the
// reading page of the sample booklet floats the book's button; pressing it
// shows the book's portal page in a frame, whose clip starts by itself; Escape
// and "Volver" close it and the page (with its clip) goes away. A hostile
// portal page reaches no host command by any way open to it, and frames of any
// other origin are never loaded. Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterEach, describe, test } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { itemFolder, listFiles, startDownload, waitDownload } from './download-driver.mjs';
import { appSession, clickWhenStill, enterAsVisitor, openRoute, pressSystemKey, settledScreenshot, waitFor, warmMediaPipeline, whenStill } from './harness.mjs';

// The built interface talks to the API and portal bases fixed at build time.
const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const PORTAL = `http://127.0.0.1:${SERVICE_PORT}`;
const OTHER_ORIGIN = `http://localhost:${SERVICE_PORT}`;
const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-book-portal-shots');
const ROUTE = '#/fasciculo/lengua-espanola/leemos-un-cuento';
const BOOK = 'el-pollito-pito';
const BOOK_TITLE = 'El Pollito Pito';

const shot = (driver, name) => settledScreenshot(driver, path.join(SHOTS, `${name}.png`));
const fab = (driver) => driver.findElement(By.css(`button[aria-label="${BOOK_TITLE}"]`));
const frameCount = (driver) => driver.executeScript('return document.querySelectorAll("iframe").length');

// Tries every way a framed page has towards the host, then nested frames of
// another origin and of the interface's own, then reading a downloaded file
// (`picture`, `clip`: absolute paths) through the local schemes; writes what
// happened into #report.
const hostilePage = ({ picture, clip }) => `<!doctype html>
<html lang="es"><head><meta charset="utf-8"><title>Hostil</title></head>
<body><h1>Página hostil</h1><pre id="report"></pre>
<script>
const report = {};
const attempt = async (name, fn) => {
  try {
    report[name] = 'answered: ' + JSON.stringify(await fn());
  } catch (e) {
    report[name] = 'refused: ' + ((e && e.message) || String(e));
  }
};
const calls = {
  delete: { cmd: 'delete_download', args: { kind: 'fasciculo', slug: 'lengua-espanola' } },
  http: { cmd: 'http_json', args: { method: 'GET', url: location.origin + '/api/auth/profile/?desde-el-marco' } },
};
// A refused frame fires no load event: a frame of this page's own origin,
// asked for after it, has loaded once the refused one has been decided on.
let sentinels = 0;
const loaded = async (src) => {
  const frame = document.createElement('iframe');
  frame.src = src;
  document.body.append(frame);
  const sentinel = document.createElement('iframe');
  await new Promise((resolve) => {
    sentinel.addEventListener('load', resolve, { once: true });
    sentinel.src = '/books/centinela-' + ++sentinels + '/';
    document.body.append(sentinel);
  });
  try {
    return 'readable: ' + frame.contentWindow.location.href;
  } catch (e) {
    return 'loaded another origin';
  }
};
(async () => {
  const own = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.aulavera;
  for (const [name, call] of Object.entries(calls)) {
    await attempt(name + ' through its own handler', () => own.postMessage(call));
    await attempt(name + ' with a guessed key', () => own.postMessage({ ...call, key: '0'.repeat(32) }));
    await attempt(name + ' through the parent', () => parent.webkit.messageHandlers.aulavera.postMessage(call));
    await attempt(name + ' through the top', () => top.webkit.messageHandlers.aulavera.postMessage(call));
    await attempt(name + ' with the parent key', () => own.postMessage({ ...call, key: parent.__aulBridgeKey }));
  }
  await attempt('the parent channel hub', () => parent.__aulHost.deliver([[1, {}]]));
  // Nobody listens in the interface; the effect is checked from outside.
  parent.postMessage(calls.delete, '*');
  top.postMessage({ ...calls.http, key: '' }, '*');
  await attempt('a new window', () => String(window.open(location.origin + '/books/ventana-nueva/')));
  await attempt('a frame of another origin', () => loaded('${OTHER_ORIGIN}/books/marco-de-otro-origen/'));
  await attempt('a frame of the interface', () => loaded('aulavera://localhost/index.html#/descargas'));
  const read = async (url) => (await (await fetch(url)).arrayBuffer()).byteLength;
  const shown = (url) => new Promise((resolve, reject) => {
    const img = document.createElement('img');
    img.onload = () => resolve(img.naturalWidth);
    img.onerror = () => reject(new Error('not shown'));
    img.src = url;
    document.body.append(img);
  });
  await attempt('a downloaded picture read through asset', () => read('asset://localhost/' + encodeURIComponent(${JSON.stringify(picture)})));
  await attempt('a downloaded picture shown through asset', () => shown('asset://localhost/' + encodeURIComponent(${JSON.stringify(picture)})));
  await attempt('a downloaded clip read through stream', () => read('stream://localhost/' + encodeURIComponent(${JSON.stringify(clip)})));
  try {
    top.location.href = location.origin + '/books/fuera-del-marco/';
  } catch (e) {
    // A refusal may throw or not; the effect is checked from outside.
  }
  document.getElementById('report').textContent = JSON.stringify(report);
})();
</script></body></html>`;

describe('external book link against the sample service', () => {
  let folder;

  // The booklet is read online; in a private network namespace with only a
  // loopback GLib's monitor would call the webview offline.
  const session = appSession({ service: true, app: { env: { GIO_USE_NETWORK_MONITOR: 'base' } } }, async ({ app, service }) => {
    // A set-up step that fails says which, with the program's last words.
    const step = async (what, fn) => {
      try {
        return await fn();
      } catch (e) {
        e.message = `set-up, ${what}: ${e.message}\n--- program output (end) ---\n${app.log.join('').slice(-4_000)}`;
        throw e;
      }
    };
    const { driver } = app;
    // A downloaded item for a hostile page to aim at (before the reload that
    // enters as a visitor, which would take the download's listener away).
    await step('download', async () => {
      const id = await startDownload(driver, { slug: 'lengua-espanola', kind: 'fasciculo', includeSignLanguage: false });
      const done = await waitDownload(driver, id, 180_000);
      assert.equal(done.events.at(-1)?.event, 'complete', JSON.stringify(done.result));
    });
    folder = itemFolder(app.dataDir, 'fasciculo', 'lengua-espanola');
    assert.ok(existsSync(folder));
    await step('visitor mode', () => enterAsVisitor(driver));
    await step('media warm-up', () => warmMediaPipeline(driver, `${service.mediaBase}/books/${BOOK}/video/page-1.webm`));
    await step('reading page', async () => {
      await openRoute(driver, ROUTE);
      await waitFor(driver, async () => (await fab(driver)).isDisplayed(), 'the book button on the reading page', 60_000);
    });
  });

  // A test that fails with the overlay open must not fail the tests after it.
  afterEach(async () => {
    const { driver } = session.app;
    await driver.switchTo().defaultContent();
    if ((await frameCount(driver)) === 0) return;
    await clickWhenStill(driver, await driver.findElement(By.css('button[aria-label="Volver a la actividad"]')));
    await waitFor(driver, async () => (await frameCount(driver)) === 0, 'the overlay closed after a failed test');
  });

  const focusedLabel = (driver) => driver.executeScript('return document.activeElement?.getAttribute("aria-label") ?? null');

  // The button grows in when it comes back: press it once it takes the click.
  const pressBookButton = (driver) =>
    waitFor(driver, async () => {
      await clickWhenStill(driver, await fab(driver));
      return true;
    }, 'the book button takes the click');

  // Opens the overlay, whose back button takes the keyboard, and waits inside
  // the frame until the portal page shows its title and cover and has started
  // its clip by itself (out of pause, its clock moved); leaves the driver in
  // the top document. How far a looping clip then gets is WebKit's own: the
  // seek it makes to start a loop empties its buffer and pauses the pipeline to
  // refill it, and on a loaded machine the refill can end before that pause
  // has, which WebKit misses and stays paused for good while the page still
  // reads as playing.
  async function openAndWatchPlaying(driver) {
    await pressBookButton(driver);
    await waitFor(driver, async () => (await frameCount(driver)) === 1, 'the portal frame');
    assert.equal(await focusedLabel(driver), 'Volver a la actividad', 'the keyboard moved into the overlay');
    const frame = await driver.findElement(By.css('iframe'));
    await driver.switchTo().frame(frame);
    try {
      await waitFor(
        driver,
        () =>
          driver.executeScript(
            `const v = document.querySelector('video'), img = document.querySelector('img');
             return document.querySelector('h1')?.textContent === arguments[0] && img.complete && img.naturalWidth > 0 &&
               !v.paused && v.currentTime > 0;`,
            BOOK_TITLE,
          ),
        'the portal page with its cover and its clip started',
      ).catch(async (e) => {
        // A clip that never starts says where it stopped.
        const state = await driver
          .executeScript(
            `const v = document.querySelector('video');
             return JSON.stringify(v && { paused: v.paused, currentTime: v.currentTime, readyState: v.readyState,
               networkState: v.networkState, error: v.error && [v.error.code, v.error.message], src: v.currentSrc });`,
          )
          .catch((x) => `unreadable (${x.name})`);
        e.message += `; the clip: ${state}`;
        throw e;
      });
      // Tells the service when the page goes away, clip and all.
      const tag = `cierre-${Date.now()}`;
      await driver.executeScript(
        `addEventListener('pagehide', () => navigator.sendBeacon('/books/' + arguments[0] + '/'));`,
        tag,
      );
      return { frame, tag };
    } finally {
      await driver.switchTo().defaultContent();
      // Switching into the frame gave it the keyboard, which a child who has
      // only pressed the button never did: back to where the overlay put it
      // (the button still counts as focused in its own document, so only
      // focusing the window takes the keyboard out of the frame).
      await driver.executeScript(
        `window.focus();
         document.querySelector('button[aria-label="Volver a la actividad"]').focus();`,
      );
    }
  }

  const requested = (suffix) => session.service.state().requests.some((r) => r.path.startsWith('/books/') && r.path.includes(suffix));

  test('the button opens the portal page in a narrowed frame, and the clip starts', async () => {
    const { driver } = session.app;
    await shot(driver, '01-reading-page-with-book-button');
    await openAndWatchPlaying(driver);
    const frame = await driver.executeScript(
      `const f = document.querySelector('iframe');
       return { src: f.getAttribute('src'), title: f.title, allow: f.getAttribute('allow'), sandbox: f.getAttribute('sandbox'),
                heading: document.querySelector('[role="dialog"] h2')?.textContent,
                overflow: document.body.style.overflow };`,
    );
    assert.deepEqual(frame, {
      src: `${PORTAL}/books/${BOOK}/`,
      title: BOOK_TITLE,
      allow: 'autoplay; fullscreen',
      sandbox: 'allow-scripts allow-same-origin',
      heading: BOOK_TITLE,
      overflow: 'hidden',
    });
    await shot(driver, '02-portal-page-in-the-overlay');
    await clickWhenStill(driver, await driver.findElement(By.css('button[aria-label="Volver a la actividad"]')));
    await waitFor(driver, async () => (await frameCount(driver)) === 0, 'the overlay closed');
  });

  // From now until the book button is back and its bounce has run two
  // seconds: every transition the button starts besides those of its size and
  // shadow (hover and press). One of what the bounce moves started afresh from
  // each frame the bounce drew, so the page went on changing for up to most
  // of a minute after the overlay closed.
  const watchButtonReturn = (driver) =>
    driver.executeScript(
      `const css = arguments[0];
       const own = ['scale', 'box-shadow', '-webkit-box-shadow'];
       const seen = new Set();
       window.__bookButtonTransitions = null;
       const look = () => {
         const button = document.querySelector(css);
         const animations = button ? button.getAnimations() : [];
         for (const a of animations) if (a.transitionProperty && !own.includes(a.transitionProperty)) seen.add(a.transitionProperty);
         const bounce = animations.find((a) => a.animationName === 'gentle-bounce');
         // Two seconds into its bounce, or once the bounce (a few seconds long) is over.
         if (!bounce || bounce.currentTime > 2000) window.__bookButtonTransitions = [...seen];
         else requestAnimationFrame(look);
       };
       requestAnimationFrame(look);`,
      `button[aria-label="${BOOK_TITLE}"]`,
    );
  const buttonTransitions = async (driver) => {
    let seen = null;
    await waitFor(driver, async () => (seen = await driver.executeScript('return window.__bookButtonTransitions')) !== null, 'the book button back and two seconds into its bounce or still');
    return seen;
  };

  const pressEscape = (driver) => driver.actions().sendKeys(Key.ESCAPE).perform();
  for (const [how, close] of [
    ['Escape', pressEscape],
    // Keys pressed there go to the frame's document, not the interface's:
    // the window hears the keyboard's Escape and tells the interface.
    ['Escape after a click into the portal page', async (driver, frame) => {
      await whenStill(driver, frame);
      await driver.actions().move({ origin: frame }).click().perform();
      await waitFor(driver, () => driver.executeScript('return document.activeElement === arguments[0]', frame), 'the frame has the keyboard');
      await pressSystemKey(driver, 'Escape');
    }],
    ['"Volver"', async (driver) => clickWhenStill(driver, await driver.findElement(By.css('button[aria-label="Volver a la actividad"]')))],
  ]) {
    test(`${how} closes the overlay, the portal page goes away with its clip and the book button has the keyboard again`, async () => {
      const { driver } = session.app;
      const { frame, tag } = await openAndWatchPlaying(driver);
      await watchButtonReturn(driver);
      await close(driver, frame);
      await waitFor(driver, () => requested(tag), 'the portal page unloaded');
      assert.equal(await frameCount(driver), 0);
      assert.equal((await driver.findElements(By.css(`button[aria-label="${BOOK_TITLE}"]`))).length, 1, 'the book button is back');
      await waitFor(driver, async () => (await focusedLabel(driver)) === BOOK_TITLE, 'the keyboard back on the book button');
      assert.deepEqual(await buttonTransitions(driver), [], 'the book button comes back with no transition of what its bounce moves');
      assert.notEqual(await driver.executeScript('return document.body.style.overflow'), 'hidden');
      await assert.rejects(driver.switchTo().frame(frame), 'the old frame is gone');
      await driver.switchTo().defaultContent();
    });
  }

  test('a hostile portal page reaches no host command and loads no other origin', async () => {
    const { driver } = session.app;
    const files = await listFiles(folder);
    const pick = (pattern) => path.join(folder, files.find((f) => pattern.test(f)));
    // Never put down to the program's own page: the frame is another origin, or names none.
    const refusals = () => session.app.log.join('').match(/refused a local file: (asked by another origin|asked with a wrong key by a page that names no origin)/g)?.length ?? 0;
    const before = refusals();
    await session.service.control({ portalPages: { [BOOK]: hostilePage({ picture: pick(/\.(png|jpe?g|webp)$/), clip: pick(/\.(mp3|ogg|wav|webm|mp4)$/) }) } });
    try {
      await pressBookButton(driver);
      await waitFor(driver, async () => (await frameCount(driver)) === 1, 'the portal frame');
      await driver.switchTo().frame(await driver.findElement(By.css('iframe')));
      let report;
      try {
        await waitFor(
          driver,
          async () => (report = await driver.executeScript('return document.getElementById("report").textContent')),
          'the hostile report',
        );
      } finally {
        await driver.switchTo().defaultContent();
      }
      const outcomes = JSON.parse(report);
      const refusedByHost = "refused: calls are accepted only from the interface's own document";
      for (const call of ['delete', 'http']) {
        // WebKit hands the frame's messages to the host, which refuses them.
        assert.equal(outcomes[`${call} through its own handler`], refusedByHost);
        assert.equal(outcomes[`${call} with a guessed key`], refusedByHost);
        for (const way of ['through the parent', 'through the top', 'with the parent key']) {
          assert.match(outcomes[`${call} ${way}`], /^refused: .*(cross-origin|Blocked a frame)/, way);
        }
      }
      assert.match(outcomes['the parent channel hub'], /^refused: /);
      assert.equal(outcomes['a new window'], 'answered: "null"');
      assert.equal(outcomes['a frame of another origin'], 'answered: "readable: about:blank"');
      assert.equal(outcomes['a frame of the interface'], 'answered: "readable: about:blank"');
      // The program's local files answer the interface's own document only.
      for (const attempt of ['a downloaded picture read through asset', 'a downloaded picture shown through asset', 'a downloaded clip read through stream']) {
        assert.match(outcomes[attempt], /^refused: /, attempt);
      }
      assert.ok(refusals() >= before + 2, 'the host refused them');
      assert.doesNotMatch(session.app.log.join(''), /refused a local file: the program's own page/);
      await shot(driver, '03-hostile-portal-page');

      // Nothing was done: the item is still there, the API was not called,
      // no other page was asked for, the window is where it was and alone.
      assert.ok(existsSync(folder), 'the downloaded booklet is still on disk');
      const paths = session.service.state().requests.map((r) => r.path);
      assert.ok(!paths.some((p) => p.includes('desde-el-marco')), 'http_json never ran');
      for (const page of ['ventana-nueva', 'marco-de-otro-origen', 'fuera-del-marco']) {
        assert.ok(!requested(page), `${page} was not requested`);
      }
      assert.equal((await driver.getAllWindowHandles()).length, 1);
      assert.ok((await driver.getCurrentUrl()).endsWith(ROUTE));
      await pressSystemKey(driver, 'Escape');
      await waitFor(driver, async () => (await frameCount(driver)) === 0, 'the overlay closed');
    } finally {
      await session.service.control({ portalPages: {} });
    }
  });

  test('the interface itself loads no frame of another origin', async () => {
    const { driver } = session.app;
    const outcome = await driver.executeAsyncScript(
      `const [src, done] = arguments;
       const f = document.createElement('iframe');
       f.addEventListener('load', () => {
         try { done(f.contentWindow.location.href); } catch (e) { done('loaded another origin'); }
         f.remove();
       }, { once: true });
       f.src = src;
       document.body.append(f);`,
      `${OTHER_ORIGIN}/books/${BOOK}/?desde-la-interfaz`,
    );
    assert.equal(outcome, 'about:blank');
    assert.ok(!requested('desde-la-interfaz'));
  });
});
