// node --test tools/sample-service/
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { startServer } from './server.mjs';

const PASSWORD = 'clave-de-prueba-1';
let server;

before(async () => {
  server = await startServer({
    port: 0,
    controlPort: 0,
    settings: {
      email: 'muestra@aulavera.test', firstName: 'Lucía', lastName: 'Muestra', role: 'teacher',
      password: PASSWORD, accessTtlSeconds: 300, refreshTtlSeconds: 3600,
    },
  });
});
after(() => server.close());

const get = (path) => fetch(`${server.apiBase}${path}`);
const getJson = async (path) => {
  const res = await get(path);
  assert.equal(res.status, 200, path);
  return res.json();
};
const post = (path, body) => fetch(`${server.apiBase}${path}`, {
  method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
});

async function allPages(url) {
  const items = [];
  let next = url;
  let pages = 0;
  while (next) {
    const res = await fetch(next);
    assert.equal(res.status, 200, next);
    const page = await res.json();
    items.push(...page.results);
    next = page.next;
    pages += 1;
  }
  return { items, pages };
}

// Every string that looks like one of our media URLs, anywhere in a document.
function mediaUrls(value, out = new Set()) {
  if (typeof value === 'string' && value.startsWith(server.mediaBase)) out.add(value);
  else if (value && typeof value === 'object') for (const v of Object.values(value)) mediaUrls(v, out);
  return out;
}

test('paging follows next to the end and gives every item once', async () => {
  const whole = await getJson('/api/fasciculos/?limit=50');
  assert.equal(whole.next, null);
  const { items, pages } = await allPages(`${server.apiBase}/api/fasciculos/?limit=1`);
  assert.equal(pages, whole.results.length);
  assert.deepEqual(items, whole.results);
  assert.ok(items.some((i) => i.slug === 'lengua-espanola'));
  assert.ok(items.some((i) => i.slug !== 'lengua-espanola'), 'coming-soon booklets are listed');
});

test('every file a manifest names is served with its size, and documents name only those files', async () => {
  const [book] = (await getJson('/api/books/?limit=50')).results;
  const targets = [
    { manifest: `/api/books/${book.slug}/manifest/`, docs: [`/api/books/${book.slug}/`, `/api/books/${book.slug}/pages/?limit=100`, `/api/books/${book.slug}/glossary/?limit=100`] },
    { manifest: '/api/fasciculos/lengua-espanola/manifest/', docs: ['/api/fasciculos/lengua-espanola/'] },
  ];
  for (const { manifest, docs } of targets) {
    const m = await getJson(manifest);
    assert.equal(typeof m.version, 'string');
    assert.ok(m.assets.length > 0);
    for (const asset of m.assets) {
      assert.ok(asset.url.startsWith(`${server.mediaBase}/`), asset.url);
      assert.ok(['image', 'audio', 'video'].includes(asset.kind), asset.kind);
      const res = await fetch(asset.url);
      assert.equal(res.status, 200, asset.url);
      assert.equal((await res.arrayBuffer()).byteLength, asset.size_bytes, asset.url);
    }
    const named = new Set(m.assets.map((a) => a.url));
    for (const doc of docs) {
      for (const u of mediaUrls(await getJson(doc))) assert.ok(named.has(u), `${u} is missing from ${manifest}`);
    }
  }
});

test('media answers single byte ranges', async () => {
  const m = await getJson('/api/fasciculos/lengua-espanola/manifest/');
  const video = m.assets.find((a) => a.url.endsWith('.webm'));
  const res = await fetch(video.url, { headers: { Range: 'bytes=10-19' } });
  assert.equal(res.status, 206);
  assert.equal(res.headers.get('content-type'), 'video/webm');
  assert.equal(res.headers.get('content-range'), `bytes 10-19/${video.size_bytes}`);
  assert.equal((await res.arrayBuffer()).byteLength, 10);
  assert.equal((await fetch(video.url, { headers: { Range: `bytes=${video.size_bytes}-` } })).status, 416);
});

test('login with the sample password works and a wrong one fails with a detail message', async () => {
  const ok = await post('/api/auth/token/', { email: 'muestra@aulavera.test', password: PASSWORD });
  assert.equal(ok.status, 200);
  const tokens = await ok.json();
  const payload = JSON.parse(Buffer.from(tokens.access.split('.')[1], 'base64url').toString());
  assert.ok(payload.exp * 1000 > Date.now());
  const profile = await fetch(`${server.apiBase}/api/auth/profile/`, { headers: { Authorization: `Bearer ${tokens.access}` } });
  assert.equal(profile.status, 200);
  assert.equal((await profile.json()).role, 'teacher');

  const bad = await post('/api/auth/token/', { email: 'muestra@aulavera.test', password: 'otra-clave' });
  assert.equal(bad.status, 401);
  assert.equal(typeof (await bad.json()).detail, 'string');

  const refreshed = await post('/api/auth/token/refresh/', { refresh: tokens.refresh });
  assert.equal(refreshed.status, 200);
  const again = await post('/api/auth/token/refresh/', { refresh: tokens.refresh });
  assert.equal(again.status, 401, 'a used refresh token is spent');
});

test('faults: status, empty body and dropped connection on chosen files', async () => {
  const m = await getJson('/api/books/el-pollito-pito/manifest/');
  const [a, b, c] = m.assets.map((x) => x.url);
  const pathOf = (u) => new URL(u).pathname;
  await server.control({ faults: [
    { type: 'status', status: 404, path: pathOf(a) },
    { type: 'empty', path: pathOf(b) },
    { type: 'drop', path: pathOf(c), afterBytes: 5 },
  ] });
  try {
    assert.equal((await fetch(a)).status, 404);
    const empty = await fetch(b);
    assert.equal(empty.status, 200);
    assert.equal((await empty.arrayBuffer()).byteLength, 0);
    await assert.rejects(fetch(c).then((r) => r.arrayBuffer()));
  } finally {
    await server.control({ faults: [] });
  }
});

test('a held request waits, listed, until released by "release" or by a reset, then answers normally', async () => {
  for (const release of [{ release: true }, { reset: true }]) {
    await server.control({ faults: [{ type: 'hold', path: '/api/fasciculos/', times: 1 }] });
    let answered = false;
    const request = get('/api/fasciculos/').then((res) => {
      answered = true;
      return res.status;
    });
    while (server.state().held.length === 0) await new Promise((resolve) => setImmediate(resolve));
    assert.deepEqual(server.state().held, ['/api/fasciculos/']);
    assert.equal(answered, false);
    await server.control(release);
    assert.equal(await request, 200, JSON.stringify(release));
    assert.deepEqual(server.state().held, []);
  }
});

test('offline refuses connections until switched back, by "offline": false or by a reset', async () => {
  const control = (body) => fetch(`${server.controlBase}/__control`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  });
  for (const back of [{ offline: false }, { reset: true }]) {
    assert.equal((await control({ offline: true })).status, 200);
    await assert.rejects(get('/api/fasciculos/'), (e) => e.cause?.code === 'ECONNREFUSED');
    const answer = await control(back);
    assert.equal((await answer.json()).offline, false, JSON.stringify(back));
    assert.equal((await get('/api/fasciculos/')).status, 200, JSON.stringify(back));
  }
});

test('the book portal shows a sample book with its cover and a clip that plays by itself', async () => {
  const res = await get('/books/el-pollito-pito/');
  assert.equal(res.status, 200);
  assert.match(res.headers.get('content-type'), /^text\/html/);
  const html = await res.text();
  assert.match(html, /<h1>El Pollito Pito<\/h1>/);
  const media = [...html.matchAll(/src="([^"]+)"/g)].map((m) => m[1]);
  assert.deepEqual(media.map((u) => u.split('/').pop()), ['cover.jpg', 'page-1.webm']);
  for (const u of media) assert.equal((await fetch(u)).status, 200, u);
  assert.match(html, /<video controls autoplay loop/);
  for (const path of ['/books/no-existe/', '/books/el-pollito-pito', '/books/%2E%2E/', '/books/%E0%A4%A/', '/books/']) {
    assert.equal((await get(path)).status, 404, path);
  }
});

test('a test may put its own page in place of a book on the portal until reset', async () => {
  const page = '<!doctype html><title>otra</title>';
  await server.control({ portalPages: { 'el-pollito-pito': page, 'de-prueba': page } });
  assert.equal(await (await get('/books/de-prueba/')).text(), page);
  assert.equal(await (await get('/books/el-pollito-pito/')).text(), page);
  await assert.rejects(server.control({ portalPages: { x: 1 } }), /portalPages/);
  await server.control({ reset: true });
  assert.equal((await get('/books/de-prueba/')).status, 404);
  assert.match(await (await get('/books/el-pollito-pito/')).text(), /El Pollito Pito/);
});

test('a test may make a manifest declare other sizes for chosen files until reset', async () => {
  const before = await getJson('/api/books/el-pollito-pito/manifest/');
  const [first, second] = before.assets.map((a) => new URL(a.url).pathname);
  await server.control({ declaredSizes: { [first]: 10, [second]: null } });
  const stale = await getJson('/api/books/el-pollito-pito/manifest/');
  assert.deepEqual(stale.assets.map((a) => a.size_bytes), [10, null, ...before.assets.slice(2).map((a) => a.size_bytes)]);
  assert.equal(Buffer.from(await (await fetch(stale.assets[0].url)).arrayBuffer()).length, before.assets[0].size_bytes);
  await assert.rejects(server.control({ declaredSizes: { [first]: -1 } }), /declaredSizes/);
  await server.control({ reset: true });
  assert.deepEqual(await getJson('/api/books/el-pollito-pito/manifest/'), before);
});

test('an extra book given at start is served by its slug, its pages and glossary paged, outside the catalogue', async () => {
  const extra = await startServer({
    port: 0, controlPort: 0, settings: { email: 'x@example.org' },
    extraBooks: [{ detail: { slug: 'solo-libro', title: 'Extra' }, pages: [{ number: 1, content: { imageUrl: '@MEDIA_BASE_URL@/books/x.jpg' } }], glossary: [] }],
  });
  try {
    assert.equal((await (await fetch(`${extra.apiBase}/api/books/solo-libro/`)).json()).title, 'Extra');
    const pages = await (await fetch(`${extra.apiBase}/api/books/solo-libro/pages/`)).json();
    assert.equal(pages.results[0].content.imageUrl, `${extra.mediaBase}/books/x.jpg`);
    assert.equal((await (await fetch(`${extra.apiBase}/api/books/solo-libro/glossary/`)).json()).count, 0);
    const listed = await (await fetch(`${extra.apiBase}/api/books/?limit=100`)).json();
    assert.ok(!listed.results.some((i) => i.slug === 'solo-libro'));
  } finally {
    await extra.close();
  }
});

test('an extra booklet given at start is served by its slug with the media base filled in, and stays out of the catalogue', async () => {
  const extra = await startServer({
    port: 0, controlPort: 0, settings: { email: 'x@example.org' },
    extraFasciculos: [{ slug: 'solo-por-enlace', title: 'Extra', cover_image: '@MEDIA_BASE_URL@/fasciculos/x.jpg', sequences: [] }],
  });
  try {
    const doc = await (await fetch(`${extra.apiBase}/api/fasciculos/solo-por-enlace/`)).json();
    assert.equal(doc.cover_image, `${extra.mediaBase}/fasciculos/x.jpg`);
    const listed = await (await fetch(`${extra.apiBase}/api/fasciculos/?limit=100`)).json();
    assert.ok(!listed.results.some((i) => i.slug === 'solo-por-enlace'));
  } finally {
    await extra.close();
  }
});

test('every sample sign clip names its words in the normalised form the page matches against', async () => {
  const matches = [];
  const collect = (value) => {
    if (Array.isArray(value)) value.forEach(collect);
    else if (value && typeof value === 'object') {
      for (const [key, v] of Object.entries(value)) {
        if (key === 'videoLSE' && Array.isArray(v)) matches.push(...v.map((clip) => clip.match).filter(Boolean));
        else collect(v);
      }
    }
  };
  // Booklets listed as coming soon have no document.
  for (const { slug } of (await getJson('/api/fasciculos/?limit=50')).results) {
    const res = await get(`/api/fasciculos/${slug}/`);
    if (res.status !== 404) collect(await res.json());
  }
  assert.ok(matches.includes('numeros'));
  for (const match of matches) assert.match(match, /^[a-z0-9]+( [a-z0-9]+)*$/, match);
});
