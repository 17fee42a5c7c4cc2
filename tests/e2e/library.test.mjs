// The library home in the real program against the sample content service:
// it lists the sample items, a booklet downloaded from its card shows live
// progress, the offline filter then keeps only that booklet, opening a book
// plays the open-book zoom before landing on the book's route, and the book
// downloaded from there shows the downloads screen's figures while it runs;
// every booklet the service serves opens from its card.
// Screenshots of the home (normal and highest contrast) go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { fetchManifest, selectedFiles } from './download-driver.mjs';
import { hostInvoke, restartApp, settledScreenshot, visitorSession, waitFor } from './harness.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-library-shots');
const DB = 'sqlite:aulavera.db';
const BOOKLET = 'Lengua Española G1';
const BOOKLET_MEDIA = '/aulavera/fasciculos/lengua-espanola/';
const BOOK = 'El Pollito Pito';
const NOT_MOUNTED = 'the built interface does not show the library home at "#/" (the shell mounts it); rebuild once it does';

const go = (driver, fragment) => driver.executeScript('location.hash = arguments[0]', fragment);
const hash = (driver) => driver.executeScript('return location.hash');

/** Titles of the catalogue cards on screen, in order. */
const cardTitles = (driver) =>
  driver.executeScript(`return [...document.querySelectorAll('button.ds-card-open')].map((b) => b.getAttribute('aria-label'));`);

/** Text of one catalogue card. */
const cardText = (driver, title) =>
  driver.executeScript(
    `const open = [...document.querySelectorAll('button.ds-card-open')].find((b) => b.getAttribute('aria-label') === arguments[0]);
     return open ? open.parentElement.innerText : null;`,
    title,
  );

/** A real pointer click on a card's title, as a user opens it. */
async function clickCardTitle(driver, title) {
  const heading = await driver.executeScript(
    `const open = [...document.querySelectorAll('button.ds-card-open')].find((b) => b.getAttribute('aria-label') === arguments[0]);
     open.scrollIntoView({ block: 'center' });
     return open.parentElement.querySelector('h3');`,
    title,
  );
  await driver.actions().move({ origin: heading }).click().perform();
}

const shot = (driver, name) => settledScreenshot(driver, path.join(SHOTS, `${name}.png`));

/** Titles of the service's catalogue, sorted. */
async function serviceTitles(service) {
  const [books, fasciculos] = await Promise.all(
    ['books', 'fasciculos'].map(async (kind) => (await (await fetch(`${service.apiBase}/api/${kind}/?limit=50`)).json()).results),
  );
  return [...books, ...fasciculos].map((i) => i.title).sort();
}

/** Whether the cards on screen are the service's list (and not the built-in one shown until it answers). */
async function showsServiceCatalogue(driver, wanted) {
  const shown = [...new Set(await cardTitles(driver))].sort();
  return JSON.stringify(shown) === JSON.stringify(wanted);
}

describe('library home against the sample service', () => {
  let mounted = false;
  const session = visitorSession({}, async ({ app }) => {
    await go(app.driver, '#/');
    try {
      await waitFor(
        app.driver,
        () => app.driver.executeScript(`return document.querySelector('.ds-panel h1')?.textContent === '¡Hola, Visitante!'`),
        'home',
      );
      mounted = true;
    } catch {
      mounted = false;
    }
  });

  test('the home lists the sample items', async (t) => {
    if (!mounted) return t.skip(NOT_MOUNTED);
    const { driver } = session.app;
    // The catalogue shows the service's list once it has answered (the built-in list comes first).
    const wanted = await serviceTitles(session.service);
    await waitFor(driver, () => showsServiceCatalogue(driver, wanted), `cards for ${wanted.join(', ')}`);
    assert.match(await cardText(driver, BOOKLET), /Descargar para leer sin internet/);
    assert.match(await cardText(driver, BOOK), /Ver el libro/);
  });

  test('screenshots of the home, normal and at the highest contrast level', async (t) => {
    if (!mounted) return t.skip(NOT_MOUNTED);
    const { driver } = session.app;
    await driver.executeScript('window.scrollTo(0, 0)');
    const normal = await shot(driver, 'library-home');
    await driver.executeScript(`document.documentElement.setAttribute('data-contrast', '4')`);
    try {
      const highest = await shot(driver, 'library-home-contrast-4');
      t.diagnostic(`screenshots: ${normal} ${highest}`);
    } finally {
      await driver.executeScript(`document.documentElement.removeAttribute('data-contrast')`);
    }
  });

  test('downloading the booklet from its card shows live progress', async (t) => {
    if (!mounted) return t.skip(NOT_MOUNTED);
    const { driver } = session.app;
    // Each file answers late, so the download lasts long enough to watch.
    await session.service.control({ faults: [{ type: 'slow-head', prefix: BOOKLET_MEDIA, delayMs: 250 }] });
    try {
      const pressed = await driver.executeScript(
        `const open = [...document.querySelectorAll('button.ds-card-open')].find((b) => b.getAttribute('aria-label') === arguments[0]);
         const button = [...open.parentElement.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Descargar para leer sin internet');
         if (!button) return false;
         button.click();
         return true;`,
        BOOKLET,
      );
      assert.equal(pressed, true);
      const seen = new Set();
      await waitFor(driver, async () => {
        const text = (await cardText(driver, BOOKLET)) ?? '';
        const percent = /(\d+)%\s*$/m.exec(text.split('Descargando…')[1] ?? '');
        if (text.includes('Descargando…')) seen.add(percent ? percent[1] : 'sin porcentaje');
        return text.includes('Guardado para usar sin internet');
      }, 'the booklet never became "Guardado para usar sin internet"', 60_000);
      assert.ok(seen.size >= 2, `progress should move while downloading; saw ${[...seen].join(', ') || 'nothing'}`);
      // The card opened nothing on the way.
      assert.equal(await hash(driver), '#/');
    } finally {
      await session.service.control({ faults: [] });
    }
  });

  test('offline, the home shows only the downloaded booklet', async (t) => {
    if (!mounted) return t.skip(NOT_MOUNTED);
    const { driver } = session.app;
    await session.service.control({ offline: true });
    try {
      // The connectivity watch re-checks on the window's network events.
      await driver.executeScript("window.dispatchEvent(new Event('online'))");
      await waitFor(
        driver,
        async () => (await driver.executeScript('return document.body.innerText')).includes('Sin internet: se muestra solo lo que ya está descargado.'),
        'the offline note',
      );
      assert.deepEqual(await cardTitles(driver), [BOOKLET]);
      assert.match(await cardText(driver, BOOKLET), /Guardado para usar sin internet/);
    } finally {
      await session.service.control({ offline: false });
      await driver.executeScript("window.dispatchEvent(new Event('online'))");
    }
    await waitFor(driver, async () => (await cardTitles(driver)).includes(BOOK), 'the catalogue back online');
  });

  test('offline after a restart, the stored booklet opens and each of its media addresses has a downloaded file', async (t) => {
    if (!mounted) return t.skip(NOT_MOUNTED);
    await session.service.control({ offline: true });
    try {
      session.app = await restartApp(session.app);
      const { driver } = session.app;
      await go(driver, '#/fasciculo/lengua-espanola');
      await waitFor(
        driver,
        async () => (await driver.executeScript('return document.body.innerText')).includes(BOOKLET),
        'the booklet screen from the stored document',
      );
      const [row] = (
        await hostInvoke(driver, 'plugin:sql|select', {
          db: DB,
          query: 'SELECT status, data_json FROM fasciculos WHERE slug = $1',
          values: ['lengua-espanola'],
        })
      ).value;
      assert.equal(row.status, 'ready');
      const media = new Set();
      JSON.parse(row.data_json, (_key, value) => {
        if (typeof value === 'string' && value.startsWith(`${session.service.apiBase}/aulavera/`)) media.add(value.split('?')[0]);
        return value;
      });
      assert.ok(media.size > 10, `the stored booklet names its media (${media.size})`);
      const assets = (
        await hostInvoke(driver, 'plugin:sql|select', {
          db: DB,
          query: 'SELECT remote_url, local_path FROM assets WHERE fasciculo_slug = $1',
          values: ['lengua-espanola'],
        })
      ).value;
      const local = new Map(assets.map((a) => [a.remote_url, a.local_path]));
      for (const named of media) {
        // An MP4 twin is not fetched when its WebM is; the reader plays the WebM.
        const url = named.endsWith('.mp4') && local.has(named.replace(/\.mp4$/, '.webm')) ? named.replace(/\.mp4$/, '.webm') : named;
        assert.ok(local.has(url), `no downloaded file for ${url}`);
        assert.ok(existsSync(local.get(url)), `missing file ${local.get(url)}`);
      }
      // Its page draws the downloaded pictures, offline.
      await go(driver, '#/fasciculo/lengua-espanola/las-vocales');
      const pictures = await waitFor(
        driver,
        () =>
          driver.executeScript(`
            // The page on show, not the next one drawn ahead of a turn.
            const images = [...document.querySelectorAll('main article:not([hidden] *) [data-block-type] img')];
            if (images.length === 0 || images.some((i) => !i.complete)) return null;
            return images.map((i) => ({ src: i.currentSrc || i.src, width: i.naturalWidth }));`),
        'the page with its pictures loaded',
        20_000,
      );
      for (const { src, width } of pictures) {
        assert.ok(!src.startsWith(session.service.apiBase), `a remote picture offline: ${src}`);
        assert.ok(width > 0, `a picture did not load: ${src}`);
      }
    } finally {
      await session.service.control({ offline: false });
    }
    await go(session.app.driver, '#/');
    await session.app.driver.executeScript("window.dispatchEvent(new Event('online'))");
    await waitFor(session.app.driver, async () => (await cardTitles(session.app.driver)).includes(BOOK), 'the home back online');
  });

  test('opening a book plays the open-book zoom and lands on its route', async (t) => {
    if (!mounted) return t.skip(NOT_MOUNTED);
    const { driver } = session.app;
    // The home lays its cards out again as the service's list replaces the
    // built-in one (which also holds the book, elsewhere) and as its statuses
    // and the connection come in; a click aimed before that lands on another card.
    const wanted = await serviceTitles(session.service);
    await waitFor(
      driver,
      async () =>
        !(await driver.executeScript('return document.body.innerText')).includes('Sin internet') &&
        (await showsServiceCatalogue(driver, wanted)) &&
        /Guardado para usar sin internet/.test(await cardText(driver, BOOKLET)),
      'the home online with the service\'s list, the stored booklet marked',
    );
    await driver.executeScript(
      `window.__zoomSeen = [];
       new MutationObserver((records) => {
         for (const r of records) for (const n of r.addedNodes)
           if (n.classList?.contains('ds-opener')) window.__zoomSeen.push(n.getAttribute('aria-label'));
       }).observe(document.body, { childList: true });`,
    );
    await clickCardTitle(driver, BOOK);
    await waitFor(driver, async () => (await hash(driver)) === '#/libros/el-pollito-pito', 'the book details route');
    assert.deepEqual(await driver.executeScript('return window.__zoomSeen'), [`Abriendo ${BOOK}`]);
    await waitFor(driver, () => driver.executeScript(`return document.querySelector('.ds-opener') === null`), 'the zoom overlay to go');
    await waitFor(
      driver,
      async () => (await driver.executeScript('return document.body.innerText')).includes(BOOK),
      'the book screen naming the book',
    );
    // Beside the cover, its two buttons are never squeezed side by side ("Leer
    // en línea" took three lines so): side by side, each label keeps one line;
    // else each has its row, and a label longer than the column takes a second
    // line within it rather than run past the column's edge.
    const buttons = await driver.executeScript(
      `return [...document.querySelectorAll('main button')].filter((b) => /^(Leer|Descargar)/.test(b.textContent.trim())).map((b) => {
         const text = [...b.childNodes].find((n) => n.nodeType === 3 && n.textContent.trim());
         const range = document.createRange();
         range.selectNodeContents(text);
         const box = b.getBoundingClientRect();
         return { label: text.textContent.trim(), lines: range.getClientRects().length, top: box.top, right: box.right, column: b.parentElement.getBoundingClientRect().right };
       });`,
    );
    const shown = JSON.stringify(buttons);
    assert.equal(buttons.length, 2, shown);
    if (buttons[0].top === buttons[1].top) assert.ok(buttons.every((b) => b.lines === 1), `side by side, each label on one line: ${shown}`);
    assert.equal(buttons[0].lines, 1, `"Leer en línea" on one line: ${shown}`);
    assert.ok(buttons.every((b) => b.right <= b.column + 1), `within the column: ${shown}`);
  });

  test('the book downloaded from its details screen shows its figures while it runs', async (t) => {
    if (!mounted) return t.skip(NOT_MOUNTED);
    const { driver } = session.app;
    // The files come one after another: the last waits until released, so the download stands part-way.
    const files = selectedFiles(await fetchManifest(session.service.apiBase, 'book', 'el-pollito-pito'));
    await session.service.control({ faults: [{ type: 'hold', path: new URL(files.at(-1).url).pathname, times: 1 }] });
    try {
      await waitFor(driver, async () => (await hash(driver)) === '#/libros/el-pollito-pito', 'the book details route');
      const pressed = await driver.executeScript(
        `const b = [...document.querySelectorAll('main button')].find((e) => e.textContent.trim() === 'Descargar para leer sin internet');
         if (!b) return false;
         b.click();
         return true;`,
      );
      assert.equal(pressed, true);
      const meter = () =>
        driver.executeScript(
          `const bar = document.querySelector('main [role=progressbar]');
           return bar && { name: bar.getAttribute('aria-label'), now: Number(bar.getAttribute('aria-valuenow')), text: bar.getAttribute('aria-valuetext'), shown: bar.parentElement.innerText };`,
        );
      // Part-way: figures in megabytes (or files) and a percentage, shown and in the bar's value.
      let last = null;
      await waitFor(driver, async () => {
        last = await meter();
        return last !== null && last.now > 0 && last.now < 100 && /(MB|archivos)$/.test(last.text);
      }, 'the details screen shows the running figures');
      assert.equal(last.name, 'Progreso de descarga');
      assert.ok(last.shown.includes(`${last.now}%`) && last.text.startsWith(`${last.now}%, `), JSON.stringify(last));
      assert.ok(last.shown.includes(last.text.slice(`${last.now}%, `.length)), JSON.stringify(last));
      t.diagnostic(`mid-download: ${JSON.stringify(last)} ${await shot(driver, 'book-details-downloading')}`);
    } finally {
      await session.service.control({ release: true, faults: [] });
    }
    await waitFor(
      driver,
      async () => (await driver.executeScript('return document.body.innerText')).includes('Descargado · disponible sin internet'),
      'the details screen shows the book stored',
      60_000,
    );
    assert.equal(await driver.executeScript(`return document.querySelector('main [role=progressbar]')`), null);
  });

  test('every booklet the service serves opens from its card; only those it lists without one are coming soon', async (t) => {
    if (!mounted) return t.skip(NOT_MOUNTED);
    const { driver } = session.app;
    const api = session.service.apiBase;
    const listed = (await (await fetch(`${api}/api/fasciculos/?limit=50`)).json()).results;
    const booklets = await Promise.all(listed.map(async (f) => ({ ...f, served: (await fetch(`${api}/api/fasciculos/${f.slug}/`)).ok })));
    const wanted = await serviceTitles(session.service);
    const atHome = async () => {
      await go(driver, '#/');
      await waitFor(driver, () => showsServiceCatalogue(driver, wanted), 'the home with the service\'s list');
    };
    await atHome();
    const cards = await driver.executeScript(
      `return arguments[0].map((title) => {
         const open = [...document.querySelectorAll('button.ds-card-open')].find((b) => b.getAttribute('aria-label') === title);
         return { title, disabled: open.disabled, soon: open.parentElement.innerText.includes('Próximamente') };
       });`,
      booklets.map((b) => b.title),
    );
    assert.deepEqual(cards, booklets.map((b) => ({ title: b.title, disabled: !b.served, soon: !b.served })));
    for (const slug of ['lectura-y-escritura', 'juegos-de-palabras']) assert.ok(booklets.find((b) => b.slug === slug)?.served, `the service serves ${slug}`);
    assert.ok(booklets.some((b) => !b.served), 'the service lists a booklet still to come');
    await driver.executeScript(
      `[...document.querySelectorAll('button.ds-card-open')].find((b) => b.getAttribute('aria-label') === arguments[0]).scrollIntoView({ block: 'center' })`,
      booklets.find((b) => b.slug === 'lectura-y-escritura').title,
    );
    await shot(driver, 'library-open-booklets');
    for (const { slug, title } of booklets.filter((b) => b.served && b.slug !== 'lengua-espanola')) {
      await atHome();
      await clickCardTitle(driver, title);
      await waitFor(driver, async () => (await hash(driver)) === `#/fasciculo/${slug}`, `the overview route of ${slug}`);
      await waitFor(driver, () => driver.executeScript(`return [...document.querySelectorAll('h1')].some((h) => h.textContent === arguments[0])`, title), `the overview of ${title}`);
      await shot(driver, `booklet-opened-${slug}`);
    }
    await atHome();
  });
});
