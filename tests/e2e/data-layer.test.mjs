// The interface's data layer in the real program against the sample content
// service: the catalogue, a booklet and a book fetched online and stored, and
// the connection status when the service goes away. The page is driven only
// through its screens and checked through the database and the page's text,
// so nothing is exposed for the test.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { hostInvoke, visitorSession, waitFor } from './harness.mjs';

const DB = 'sqlite:aulavera.db';
const WAIT_MS = 20_000;

async function sql(driver, query, values = []) {
  const answer = await hostInvoke(driver, 'plugin:sql|select', { db: DB, query, values });
  assert.equal(answer.ok, true, `${query}: ${answer.error}`);
  return answer.value;
}

async function setting(driver, key) {
  const rows = await sql(driver, 'SELECT value FROM settings WHERE key = $1', [key]);
  return rows[0]?.value ?? null;
}

function go(driver, fragment) {
  return driver.executeScript('location.hash = arguments[0]', fragment);
}

// Visible text plus accessible names, so a status shown as an icon with a
// label counts too.
const pageText = (driver) =>
  driver.executeScript(
    `const named = [...document.querySelectorAll('[aria-label], [title]')]
       .map((e) => (e.getAttribute('aria-label') || '') + ' ' + (e.getAttribute('title') || ''));
     return [document.body.innerText, ...named].join('\\n');`,
  );

describe('data layer against the sample service', () => {
  const session = visitorSession();

  test('the catalogue lists the sample items', async () => {
    const { driver } = session.app;
    await go(driver, '#/');
    const cached = await waitFor(driver, () => setting(driver, 'catalog_json'), 'no catalogue stored', WAIT_MS);
    const items = JSON.parse(cached);
    const [books, fasciculos] = await Promise.all(
      ['books', 'fasciculos'].map(async (kind) => (await (await fetch(`${session.service.apiBase}/api/${kind}/?limit=50`)).json()).results),
    );
    assert.deepEqual(
      items.map((i) => i.slug),
      [...books, ...fasciculos].map((i) => i.slug),
    );
    await waitFor(
      driver,
      async () => (await pageText(driver)).includes(items[0].title),
      'the library does not show the catalogue',
      WAIT_MS,
    );
  });

  for (const { name, fragment, slug, kind } of [
    { name: 'a booklet', fragment: '#/fasciculo/lengua-espanola', slug: 'lengua-espanola', kind: 'fasciculo' },
    { name: 'a book', fragment: '#/leer/el-pollito-pito', slug: 'el-pollito-pito', kind: 'book' },
  ]) {
    test(`${name} loads online and is stored`, async () => {
      const { driver } = session.app;
      await go(driver, fragment);
      const row = await waitFor(
        driver,
        async () => (await sql(driver, 'SELECT content_type, status, data_json FROM fasciculos WHERE slug = $1', [slug]))[0],
        `no row for ${slug}`,
        WAIT_MS,
      );
      assert.equal(row.content_type, kind);
      assert.equal(row.status, 'online');
      const document = JSON.parse(row.data_json);
      if (kind === 'book') assert.ok(document.pages.length > 0);
      else assert.ok(document.activities.length > 0);
    });
  }

  test('the connection status turns "Sin conexión" when the service goes offline', async () => {
    const { driver } = session.app;
    await go(driver, '#/');
    await waitFor(driver, async () => (await pageText(driver)).includes('En línea'), 'never online', WAIT_MS);
    await session.service.control({ offline: true });
    try {
      // The watch re-checks on the window's network events; no 30 s wait.
      await driver.executeScript("window.dispatchEvent(new Event('online'))");
      await waitFor(driver, async () => (await pageText(driver)).includes('Sin conexión'), 'still shown online', WAIT_MS);
    } finally {
      await session.service.control({ offline: false });
    }
  });
});
