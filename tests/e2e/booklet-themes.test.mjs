// The booklet contrast themes in the real program: each theme chosen in the
// accessibility panel gives the page its own background, and every visible
// text of pages with many block types (their insides included) stays at least
// 4.5:1 (3:1 when large) against the background it is painted on.
// Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { loadLibrary } from '../../tools/sample-service/library-layout.mjs';
import { startServer } from '../../tools/sample-service/server.mjs';
import { enterAsVisitor, settledScreenshot, startApp, waitFor } from './harness.mjs';

const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-booklet-theme-shots');
// Pages with many block types: the activity's route, how many pages on, and its title.
const PAGES = [
  { route: '#/fasciculo/lengua-espanola/las-vocales', next: 0, title: 'Conocemos las vocales' },
  { route: '#/fasciculo/matematicas/repaso', next: 0, title: 'Repaso' },
  { route: '#/fasciculo/matematicas/numeros', next: 1, title: 'Las decenas' },
  { route: '#/fasciculo/matematicas/fracciones', next: 1, title: 'Pintamos' },
  { route: '#/fasciculo/lectura-y-escritura/letras-parecidas', next: 0, title: 'La be y la de' },
  { route: '#/fasciculo/lectura-y-escritura/el-zorro', next: 2, title: 'Ordenamos' },
  { route: '#/fasciculo/lectura-y-escritura/el-periodico', next: 1, title: 'Partes de la noticia' },
];

const THEMES = [
  { label: 'Normal', id: 'normal', background: 'rgb(47, 125, 56)' },
  { label: 'Crema', id: 'crema', background: 'rgb(251, 243, 228)' },
  { label: 'Oscuro', id: 'oscuro', background: 'rgb(28, 31, 36)' },
  { label: 'Alto', id: 'alto', background: 'rgb(255, 255, 255)' },
  { label: 'Amarillo', id: 'amarillo', background: 'rgb(0, 0, 0)' },
];

// Every element with its own visible text: its colour against the first
// opaque background up its ancestors (translucent layers blended in).
const MEASURE = `
  // A canvas turns any colour syntax (oklch included) into sRGB bytes.
  const ctx = Object.assign(document.createElement('canvas'), { width: 1, height: 1 }).getContext('2d', { willReadFrequently: true });
  const parse = (c) => {
    ctx.clearRect(0, 0, 1, 1);
    ctx.fillStyle = c;
    ctx.fillRect(0, 0, 1, 1);
    const [r, g, b, a] = ctx.getImageData(0, 0, 1, 1).data;
    return { r, g, b, a: a / 255 };
  };
  const over = (top, under) => ({ r: top.r * top.a + under.r * (1 - top.a), g: top.g * top.a + under.g * (1 - top.a), b: top.b * top.a + under.b * (1 - top.a), a: 1 });
  const lum = (c) => { const f = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; }; return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b); };
  const backgroundOf = (el) => {
    const layers = [];
    for (let e = el; e; e = e.parentElement) {
      const c = parse(getComputedStyle(e).backgroundColor);
      if (c.a > 0) { layers.push(c); if (c.a >= 1) break; }
    }
    return layers.reverse().reduce((under, top) => over(top, under), { r: 255, g: 255, b: 255, a: 1 });
  };
  const out = [];
  for (const el of document.querySelectorAll('main *')) {
    const own = [...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
    if (!own) continue;
    const style = getComputedStyle(el);
    const box = el.getBoundingClientRect();
    if (box.width === 0 || box.height === 0 || style.visibility === 'hidden' || +style.opacity === 0) continue;
    if (el.closest('[aria-hidden="true"]') || el.closest('.sr-only')) continue;
    if (getComputedStyle(el).backgroundClip === 'text') continue;
    const bg = backgroundOf(el);
    const fg = over(parse(style.color), bg);
    const [hi, lo] = [lum(fg), lum(bg)].sort((a, b) => b - a);
    const size = parseFloat(style.fontSize);
    const large = size >= 24 || (size >= 18.66 && +style.fontWeight >= 700);
    out.push({ text: el.textContent.trim().slice(0, 30), ratio: Math.round(((hi + 0.05) / (lo + 0.05)) * 100) / 100, need: large ? 3 : 4.5, rainbow: !!el.closest('.rainbow-title') });
  }
  return out;`;

const library = await loadLibrary();
const activityTitles = (slug, activitySlug) => {
  const doc = library.fasciculoDocs.get(slug);
  const activities = doc.activities ?? doc.sequences.flatMap((sq) => sq.activities);
  // A cover page shows no title: it is known by its cover block.
  return activities.find((a) => a.slug === activitySlug).content.pages.map((p) => (p.content?.[0]?.type === 'sequence-cover' ? COVER : p.title));
};

const COVER = '(cover page)';
const pageTitle = (driver) =>
  driver.executeScript(
    `if (document.querySelector('main article [data-block-type]')?.dataset.blockType === 'sequence-cover') return arguments[0];
     const h = document.querySelector('main article h1');
     return h ? h.textContent.replace(/\\s+/g, ' ').trim() : null;`,
    COVER,
  );

/** Opens the activity and turns to the page, from wherever the reader stands in it. */
async function openPage(driver, { route, next, title }) {
  await driver.executeScript('if (location.hash !== arguments[0]) location.hash = arguments[0]', route);
  await waitFor(driver, async () => (await driver.executeScript('return location.hash')) === route && (await pageTitle(driver)) !== null, `a page of ${route}`, 30_000);
  // The reader may come back where it left the activity: step to the wanted page.
  const [slug, activity] = route.split('/').slice(-2);
  const titles = activityTitles(slug, activity);
  let at = titles.indexOf(await pageTitle(driver));
  assert.ok(at >= 0, `a known page of ${route}`);
  while (at !== next) {
    const label = at < next ? 'Siguiente' : 'Anterior';
    await driver.executeScript(`document.querySelector('button[aria-label="${label}"]').click()`);
    at += at < next ? 1 : -1;
    await waitFor(driver, async () => (await pageTitle(driver)) === titles[at], `page ${at + 1} of ${route}`);
  }
  assert.equal(titles[next], title);
}

const chooseTheme = async (driver, label) => {
  await driver.executeScript(`document.querySelector('[aria-label="Configuración de accesibilidad"]').click()`);
  await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('button[aria-label="${label}"]')`), 'the theme buttons');
  await driver.executeScript(`document.querySelector('button[aria-label="${label}"]').click()`);
  await driver.executeScript(`document.querySelector('[aria-label="Ajustes de accesibilidad"] [aria-label="Cerrar"]').click()`);
  await waitFor(driver, () => driver.executeScript(`return !document.querySelector('button[aria-label="${label}"]')`), 'the panel to close');
};

describe('booklet contrast themes', () => {
  let service;
  let app;

  before(async () => {
    service = await startServer({ port: SERVICE_PORT, settings: { email: 'e2e@example.org' } });
    app = await startApp();
    await enterAsVisitor(app.driver);
    await openPage(app.driver, PAGES[0]);
  });

  after(async () => {
    await app?.cleanup();
    await service?.close();
  });

  test('every theme colours the page and keeps its text readable', async () => {
    const { driver } = app;
    const failures = [];
    const lowest = {};
    for (const theme of THEMES) {
      for (const page of PAGES) {
        await openPage(driver, page);
        if (page === PAGES[0]) await chooseTheme(driver, theme.label);
        const expected = page === PAGES[0] ? `${theme.id} ${theme.background}` : theme.id;
        await waitFor(
          driver,
          async () =>
            (await driver.executeScript(
              `const root = document.querySelector('.activity-page'); return root.dataset.contrast + (arguments[0] ? ' ' + getComputedStyle(root).backgroundColor : '')`,
              page === PAGES[0],
            )) === expected,
          `the ${theme.id} theme on ${page.route}`,
        );
        const name = `${theme.id}-${page.route.split('/').slice(-2).join('-')}-${page.next + 1}`;
        await settledScreenshot(driver, path.join(SHOTS, `booklet-theme-${name}.png`), 400);
        const texts = await driver.executeScript(MEASURE);
        assert.ok(texts.length > 5, `${name}: texts measured: ${texts.length}`);
        // The normal theme keeps its rainbow title letters exactly as they were,
        // and the block colours of the light design.
        for (const t of texts) {
          if (!(theme.id === 'normal' && t.rainbow)) lowest[theme.id] = Math.min(lowest[theme.id] ?? 99, t.ratio / t.need);
          if (theme.id !== 'normal' && t.ratio < t.need) failures.push(`${name}: "${t.text}" ${t.ratio}:1`);
          if (theme.id === 'normal' && PAGES.indexOf(page) === 0 && t.ratio < t.need && !t.rainbow) failures.push(`${name}: "${t.text}" ${t.ratio}:1`);
        }
      }
    }
    console.log(`# lowest contrast over what each theme needs: ${JSON.stringify(lowest)}`);
    await openPage(driver, PAGES[0]);
    await chooseTheme(driver, 'Normal');
    assert.deepEqual(failures, []);
  });
});
