// The downloads screen in the real program against the sample service: a
// book downloaded from its card with live progress, opened offline, downloaded
// again and deleted after a confirmation; a download with failed files shows
// the error and its retry fetches only what is missing, and so does one over
// a connection that has stalled, which ends in seconds; the diagnostic log
// viewer shows a forced error and copies it. The page is driven only through
// the screen and checked through the database, the files and the service.
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { disabledFaults } from './contrast.mjs';
import { compareWithService, fetchManifest, itemFolder, selectedFiles, sql } from './download-driver.mjs';
import { appSession, atWindowSizes, settledScreenshot, waitFor } from './harness.mjs';

const WAIT_MS = 30_000;
const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-downloads-shots');
const BOOK = { slug: 'el-pollito-pito', kind: 'book', title: 'El Pollito Pito' };

const mediaGets = (service) =>
  service
    .state()
    .requests.filter((r) => r.method === 'GET' && r.path.startsWith('/aulavera/'))
    .map((r) => r.path);

// The inner text of the card whose heading is the title ('' when not shown).
const cardText = (driver, title) =>
  driver.executeScript(
    `const h = [...document.querySelectorAll('article h3')].find((e) => e.textContent === arguments[0]);
     return h ? h.closest('article').innerText : '';`,
    title,
  );

async function waitCard(driver, title, predicate, what) {
  let last = '';
  try {
    await waitFor(driver, async () => predicate((last = await cardText(driver, title))), what, WAIT_MS);
  } catch {
    assert.fail(`${what}; the card reads:\n${last}`);
  }
  return last;
}

// Clicks the enabled button with this accessible name (aria-label, else its
// text), inside the card of `title` or the dialog when asked; the last
// such button of the page with `last`.
async function press(driver, name, { card: title = null, dialog = false, last = false } = {}) {
  const clicked = await waitFor(
    driver,
    () =>
      driver.executeScript(
        `const [name, title, dialog, last] = arguments;
         let scope = dialog ? document.querySelector('[role=dialog]') : document;
         if (!scope) return false;
         if (title) {
           const h = [...document.querySelectorAll('article h3')].find((e) => e.textContent === title);
           if (!h) return false;
           scope = h.closest('article');
         }
         const buttons = [...scope.querySelectorAll('button')].filter(
           (b) => (b.getAttribute('aria-label') || b.textContent.trim()) === name && !b.disabled);
         const button = last ? buttons.at(-1) : buttons[0];
         if (!button) return false;
         button.click();
         return true;`,
        name,
        title,
        dialog,
        last,
      ),
    `no enabled button "${name}"`,
    WAIT_MS,
  );
  assert.equal(clicked, true);
}

// The web view's own online flag, as a machine that loses its network turns
// it, with the window's event; the screen follows that flag alone.
const webViewOffline = (driver, offline) =>
  driver.executeScript(
    `if (arguments[0]) Object.defineProperty(navigator, 'onLine', { configurable: true, get: () => false });
     else delete navigator.onLine;
     dispatchEvent(new Event(arguments[0] ? 'offline' : 'online'));`,
    offline,
  );

const dialogText = (driver) =>
  driver.executeScript(`const d = document.querySelector('[role=dialog]'); return d ? d.innerText : null;`);

// Pastes the clipboard into a scratch field with the keyboard, as a user
// would, and reads it back; the page itself may not read the clipboard.
async function pasted(driver) {
  await driver.executeScript(
    `const area = document.createElement('textarea');
     area.id = 'e2e-paste';
     document.body.append(area);
     area.focus();`,
  );
  try {
    await driver.actions().keyDown(Key.CONTROL).sendKeys('v').keyUp(Key.CONTROL).perform();
    return await driver.executeScript(`return document.getElementById('e2e-paste').value;`);
  } finally {
    await driver.executeScript(`document.getElementById('e2e-paste').remove();`);
  }
}

const rowStatus = async (driver, slug) =>
  (await sql(driver, 'SELECT status FROM fasciculos WHERE slug = $1', [slug]))[0]?.status ?? null;

const assetCount = async (driver, slug) =>
  (await sql(driver, 'SELECT COUNT(*) AS n FROM assets WHERE fasciculo_slug = $1', [slug]))[0].n;

describe('downloads screen in the real program', () => {
  let files;
  let folder;

  // The speed floor, shortened from 1 KiB in 30 s so a stalled connection shows in seconds;
  // the trickle of the first test passes it ten times over.
  const floor = { bytes: 256, ms: 1000 };
  const session = appSession({
    service: { controlPort: null },
    app: { env: { AUL_DOWNLOAD_SPEED_FLOOR: `${floor.bytes}/${floor.ms}` } },
  }, async ({ app, service }) => {
    const { driver } = app;
    // In as a visitor, through the login screen as a user would.
    await waitFor(driver, async () => (await driver.executeScript('return location.hash')) === '#/login', 'no login screen', WAIT_MS);
    await press(driver, 'Continuar como visitante');
    await press(driver, 'Madre');
    await press(driver, 'Continuar como visitante', { last: true });
    await waitFor(driver, async () => (await driver.executeScript('return location.hash')) === '#/', 'the visitor did not get in', WAIT_MS);
    await driver.executeScript('location.hash = "#/descargas"');
    folder = itemFolder(app.dataDir, BOOK.kind, BOOK.slug);
    files = selectedFiles(await fetchManifest(service.apiBase, BOOK.kind, BOOK.slug));
    assert.ok(files.length > 3, 'the sample book has files to fetch');
    await waitCard(driver, BOOK.title, (t) => t.includes('Descargar'), 'the book card offers its download');
  });

  test('a book downloads from its card with live progress and opens offline', async () => {
    const { driver } = session.app;
    // The first file trickles in, so the running state can be seen; the
    // manifest declares a wrong size for the second, which must not keep the
    // book from downloading and opening.
    const slowPath = new URL(files[0].url).pathname;
    const misdeclared = { ...files[1], declared: files[1].size_bytes + 12_345 };
    const logStart = session.app.log.join('').length;
    await session.service.control({
      reset: true,
      faults: [{ type: 'trickle', path: slowPath, chunkBytes: 512, intervalMs: 200, times: 1 }],
      declaredSizes: { [new URL(misdeclared.url).pathname]: misdeclared.declared },
    });
    await press(driver, `Descargar ${BOOK.title}`);
    await waitCard(driver, BOOK.title, (t) => /Conectando…|Descargando…/.test(t), 'the card shows the running download');
    assert.equal(
      await driver.executeScript(
        `return [...document.querySelectorAll('article [role=progressbar]')].map((e) => e.getAttribute('aria-label')).join();`,
      ),
      'Progreso de descarga',
    );

    const text = await waitCard(driver, BOOK.title, (t) => t.includes('Leer sin conexión'), 'the card turns downloaded');
    assert.match(text, /Descargado/);
    assert.equal(await rowStatus(driver, BOOK.slug), 'ready');
    assert.equal(await assetCount(driver, BOOK.slug), files.length);
    assert.deepEqual(await compareWithService(folder, session.service.apiBase), { compared: files.length, mismatched: [], partFiles: [] });
    const line = `[download] ${misdeclared.url}: ${misdeclared.size_bytes} bytes received, the manifest declares ${misdeclared.declared}; the file is kept as received`;
    await waitFor(driver, () => session.app.log.join('').slice(logStart).includes(line), `the log names the misdeclared file: ${line}`);

    await session.service.control({ offline: true });
    try {
      await driver.navigate().refresh();
      await waitCard(driver, BOOK.title, (t) => t.includes('Leer sin conexión'), 'the card stays downloaded without the service');
      await press(driver, `Leer ${BOOK.title} sin conexión`);
      await waitFor(
        driver,
        async () => (await driver.executeScript('return location.hash')) === `#/leer/${BOOK.slug}`,
        'the reader route did not open',
        WAIT_MS,
      );
    } finally {
      await session.service.control({ offline: false, declaredSizes: {} });
    }
    await driver.executeScript('location.hash = "#/descargas"');
  });

  test('offline, "Descargar" and "Actualizar" are greyed and edged, and say why', async () => {
    const { driver } = session.app;
    await waitCard(driver, BOOK.title, (t) => t.includes('Leer sin conexión'), 'the downloaded book');
    const faults = [];
    await webViewOffline(driver, true);
    try {
      const refresh = `button[aria-label="Actualizar ${BOOK.title}"]`;
      await waitFor(
        driver,
        () => driver.executeScript(
          `return document.querySelector(arguments[0])?.disabled === true
             && [...document.querySelectorAll('article button')].some((b) => b.disabled && b.textContent.trim() === 'Sin conexión')`,
          refresh,
        ),
        'the offline buttons',
      );
      assert.equal(await driver.executeScript('return document.querySelector(arguments[0]).title', refresh), 'Necesita conexión');
      for (const [name, css] of [['refresh', refresh], ['download', 'article button:disabled:not([aria-label^="Actualizar"])']]) {
        await driver.executeScript('document.querySelector(arguments[0]).scrollIntoView({ block: "nearest" })', css);
        await settledScreenshot(driver, path.join(SHOTS, `offline-${name}.png`));
      }
      faults.push(...(await disabledFaults(driver, 'main', 'offline')));
    } finally {
      await webViewOffline(driver, false);
    }
    await waitCard(driver, BOOK.title, (t) => t.includes('Actualizar'), 'the book card back online');
    assert.deepEqual(faults, []);
  });

  test('"Actualizar" while the server does not answer for the item says so and keeps the download', async () => {
    const { driver } = session.app;
    await session.service.control({ reset: true, faults: [{ type: 'hangup', path: `/api/books/${BOOK.slug}/manifest/`, times: 1 }] });
    await press(driver, `Actualizar ${BOOK.title}`);
    await press(driver, 'Confirmar', { card: BOOK.title });
    const message = 'No se pudo actualizar: el servidor no responde. Lo descargado se conserva; intenta de nuevo con internet.';
    await waitCard(driver, BOOK.title, (t) => t.includes(message) && t.includes('Leer sin conexión'), 'the card says the refresh failed and stays downloaded');
    assert.equal(await rowStatus(driver, BOOK.slug), 'ready');
    assert.equal(await assetCount(driver, BOOK.slug), files.length);
    assert.equal(existsSync(folder), true);
    // Its words stay whole where the message wraps (in a 1024 px window the card is narrow).
    let broken;
    await atWindowSizes(driver, [[1024, 768]], async () => {
      broken = await driver.executeScript(
        `const [message] = arguments;
         const node = [...document.querySelectorAll('article span')].find((e) => e.textContent === message)?.firstChild;
         if (!node) return ['(no message)'];
         const out = [];
         for (const m of message.matchAll(/\\S+/g)) {
           const range = document.createRange();
           range.setStart(node, m.index);
           range.setEnd(node, m.index + m[0].length);
           if (new Set([...range.getClientRects()].map((r) => Math.round(r.top))).size > 1) out.push(m[0]);
         }
         return out;`,
        message,
      );
    });
    assert.deepEqual(broken, []);
    await press(driver, 'Cerrar', { card: BOOK.title });
  });

  test('"Actualizar" asks first, then downloads everything again', async () => {
    const { driver } = session.app;
    await session.service.control({ reset: true });
    await press(driver, `Actualizar ${BOOK.title}`);
    await waitCard(
      driver,
      BOOK.title,
      (t) => t.includes(`¿Actualizar "${BOOK.title}"? Se descargará todo de nuevo.`),
      'the card asks to confirm the refresh',
    );
    await press(driver, 'Confirmar', { card: BOOK.title });
    const paths = files.map((f) => new URL(f.url).pathname);
    await waitFor(
      driver,
      async () => paths.every((p) => mediaGets(session.service).includes(p)) && (await rowStatus(driver, BOOK.slug)) === 'ready',
      'the refresh did not fetch every file again',
      WAIT_MS,
    );
    await waitCard(driver, BOOK.title, (t) => t.includes('Leer sin conexión') && !t.includes('Actualizando…'), 'the card is downloaded again');
    assert.equal(await assetCount(driver, BOOK.slug), files.length);
  });

  test('"Eliminar" asks first; "Cancelar" keeps everything, "Confirmar" removes files and rows', async () => {
    const { driver } = session.app;
    const question = `¿Eliminar "${BOOK.title}"? Los archivos se borrarán del dispositivo.`;
    await press(driver, `Eliminar descarga de ${BOOK.title}`);
    await waitCard(driver, BOOK.title, (t) => t.includes(question), 'the card asks to confirm the deletion');
    await press(driver, 'Cancelar', { card: BOOK.title });
    await waitCard(driver, BOOK.title, (t) => t.includes('Leer sin conexión'), 'cancel brings the buttons back');
    assert.equal(existsSync(folder), true);

    await press(driver, `Eliminar descarga de ${BOOK.title}`);
    await press(driver, 'Confirmar', { card: BOOK.title });
    await waitCard(driver, BOOK.title, (t) => t.includes('Descargar') && !t.includes('Eliminando…'), 'the card offers the download again');
    assert.equal(existsSync(folder), false);
    assert.equal(await rowStatus(driver, BOOK.slug), null);
    assert.equal(await assetCount(driver, BOOK.slug), 0);
  });

  test('failed files show the error, and "Reintentar" fetches only what is missing', async () => {
    const { driver } = session.app;
    const cover = files.find((f) => f.url.endsWith('/cover.jpg'));
    const failing = files.findLast((f) => f !== cover);
    const failingPath = new URL(failing.url).pathname;
    await session.service.control({ reset: true, faults: [{ type: 'status', status: 500, path: failingPath, times: 3 }] });

    await press(driver, `Descargar ${BOOK.title}`);
    const text = await waitCard(driver, BOOK.title, (t) => t.includes('Reintentar'), 'the card shows the failure');
    assert.match(text, /1 archivo\(s\) no se pudieron descargar\. Reintenta — lo ya descargado no se repite\./);
    assert.notEqual(await rowStatus(driver, BOOK.slug), 'ready');
    assert.equal(await assetCount(driver, BOOK.slug), files.length - 1);

    await session.service.control({ reset: true });
    await press(driver, `Reintentar descarga de ${BOOK.title}`);
    await waitCard(driver, BOOK.title, (t) => t.includes('Leer sin conexión'), 'the retry completes the download');
    // The card may load its remote cover itself; every other GET is the host's.
    const coverPath = cover && new URL(cover.url).pathname;
    assert.deepEqual(mediaGets(session.service).filter((p) => p !== coverPath), [failingPath]);
    assert.equal(await rowStatus(driver, BOOK.slug), 'ready');
    assert.equal(await assetCount(driver, BOOK.slug), files.length);
    assert.deepEqual(await compareWithService(folder, session.service.apiBase), { compared: files.length, mismatched: [], partFiles: [] });
  });

  test('over a stalled connection the download ends with the failure, and "Reintentar" fetches only what is missing', async () => {
    const { driver } = session.app;
    await press(driver, `Eliminar descarga de ${BOOK.title}`);
    await press(driver, 'Confirmar', { card: BOOK.title });
    await waitCard(driver, BOOK.title, (t) => t.includes('Descargar') && !t.includes('Eliminando…'), 'the card offers the download again');
    // Three files arrive, then the connection crawls: a byte every 5 s.
    const paths = files.map((f) => new URL(f.url).pathname);
    const arrived = paths.slice(0, 3);
    const crawling = paths.slice(3, 5);
    await session.service.control({
      reset: true,
      faults: crawling.map((p) => ({ type: 'trickle', path: p, chunkBytes: 1, intervalMs: 5000 })),
    });

    await press(driver, `Descargar ${BOOK.title}`);
    // Two files in a row below the floor end it: the other files are not asked for.
    const text = await waitCard(driver, BOOK.title, (t) => t.includes('Reintentar'), 'the card shows the failure');
    const missing = files.length - arrived.length;
    assert.match(text, new RegExp(`${missing} archivo\\(s\\) no se pudieron descargar\\. Reintenta — lo ya descargado no se repite\\.`));
    await settledScreenshot(driver, path.join(SHOTS, 'stalled-download.png'));
    // The card may load its remote cover itself; every other GET is the host's.
    const coverPath = new URL(files.find((f) => f.url.endsWith('/cover.jpg')).url).pathname;
    const hosts = () => mediaGets(session.service).filter((p) => p !== coverPath);
    assert.deepEqual(hosts(), [...arrived, ...crawling.flatMap((p) => [p, p, p])].filter((p) => p !== coverPath));
    assert.equal(await assetCount(driver, BOOK.slug), arrived.length);

    await session.service.control({ reset: true });
    await press(driver, `Reintentar descarga de ${BOOK.title}`);
    await waitCard(driver, BOOK.title, (t) => t.includes('Leer sin conexión'), 'the retry completes the download');
    assert.deepEqual(hosts(), paths.slice(arrived.length).filter((p) => p !== coverPath));
    assert.equal(await rowStatus(driver, BOOK.slug), 'ready');
    assert.deepEqual(await compareWithService(folder, session.service.apiBase), { compared: files.length, mismatched: [], partFiles: [] });
  });

  test('the log viewer shows a forced error and copies it', async () => {
    const { driver } = session.app;
    const marker = `fallo forzado ${Date.now()}`;
    // A listener added after the program's runs once the program has logged the error.
    await driver.executeScript(
      `const marker = arguments[0];
       addEventListener('error', (e) => { if (e.message.includes(marker)) window.__e2eLogged = true; });
       setTimeout(() => { throw new Error(marker); }, 0);`,
      marker,
    );
    await waitFor(driver, () => driver.executeScript('return window.__e2eLogged === true'), 'the forced error logged');

    await press(driver, 'Ver logs de diagnóstico');
    const shown = await waitFor(driver, () => dialogText(driver), 'the log viewer did not open', WAIT_MS);
    const line = shown.split('\n').find((l) => l.includes(marker));
    assert.match(line ?? shown, /^\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\] ERROR window\.onerror: .*fallo forzado/);
    assert.match(shown, /\] LOG {3}\[Descargas\] confirm delete el-pollito-pito/);

    // A real click, so the page has the user activation the clipboard asks for.
    await driver.findElement(By.xpath('//div[@role="dialog"]//button[normalize-space()="Copiar"]')).click();
    const copied = await pasted(driver);
    assert.ok(copied.includes(marker), `the clipboard holds the log, got: ${copied.slice(0, 200)}`);
    assert.ok(copied.includes('window.onerror:'));

    await press(driver, 'Cerrar', { dialog: true });
    await press(driver, 'Ver logs de diagnóstico');
    await waitFor(
      driver,
      async () => (await dialogText(driver))?.includes('[Descargas] logs copied to clipboard'),
      'the copy was not logged',
      WAIT_MS,
    );

    await press(driver, 'Borrar', { dialog: true });
    await waitFor(driver, async () => (await dialogText(driver))?.includes('(no logs yet)'), 'the log was not cleared', WAIT_MS);
    await press(driver, 'Cerrar', { dialog: true });
    await press(driver, 'Ver logs de diagnóstico');
    const reopened = await waitFor(driver, () => dialogText(driver), 'the log viewer did not reopen', WAIT_MS);
    assert.doesNotMatch(reopened, new RegExp(marker));
  });

  test('a download the server refuses says so in Spanish; its address and status are in the diagnostic log only', async () => {
    const { driver } = session.app;
    if ((await dialogText(driver)) !== null) await press(driver, 'Cerrar', { dialog: true });
    await press(driver, `Eliminar descarga de ${BOOK.title}`);
    await press(driver, 'Confirmar', { card: BOOK.title });
    await waitCard(driver, BOOK.title, (t) => t.includes('Descargar') && !t.includes('Eliminando…'), 'the card offers the download again');
    const manifest = `/api/books/${BOOK.slug}/manifest/`;
    await session.service.control({ reset: true, faults: [{ type: 'status', status: 404, path: manifest, times: 1 }] });

    await press(driver, `Descargar ${BOOK.title}`);
    const text = await waitCard(driver, BOOK.title, (t) => t.includes('Reintentar'), 'the card shows the failure');
    assert.match(text, /Este contenido no está en el servidor\. Intenta de nuevo más tarde\./);
    assert.doesNotMatch(text, /HTTP|404|manifest|http:|Not Found/);
    await settledScreenshot(driver, path.join(SHOTS, 'refused-download.png'));

    await press(driver, 'Ver logs de diagnóstico');
    const log = await waitFor(driver, () => dialogText(driver), 'the log viewer did not open', WAIT_MS);
    assert.match(log, new RegExp(`\\[downloadStore\\] error event ${BOOK.slug} manifest HTTP 404 Not Found para ${BOOK.slug}`));
    await press(driver, 'Cerrar', { dialog: true });
  });
});
