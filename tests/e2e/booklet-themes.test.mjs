// The booklet contrast themes in the real program: each theme chosen in the
// accessibility panel gives the page its own background, and every visible
// text of a page with several blocks stays at least 4.5:1 (3:1 when large)
// against the background it is painted on. Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { startServer } from '../../tools/sample-service/server.mjs';
import { enterAsVisitor, settledScreenshot, startApp, waitFor } from './harness.mjs';

const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-booklet-theme-shots');
const ROUTE = '#/fasciculo/lengua-espanola/las-vocales';
const TITLE = 'Conocemos las vocales';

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
    await app.driver.executeScript('location.hash = arguments[0]', ROUTE);
    await waitFor(
      app.driver,
      async () => (await app.driver.executeScript(`return document.querySelector('main article h2')?.textContent ?? null`)) === TITLE,
      'the first page of "las-vocales"',
    );
  });

  after(async () => {
    await app?.cleanup();
    await service?.close();
  });

  test('every theme colours the page and keeps its text readable', async () => {
    const { driver } = app;
    const failures = [];
    for (const theme of THEMES) {
      await chooseTheme(driver, theme.label);
      await waitFor(
        driver,
        async () =>
          (await driver.executeScript(
            `const root = document.querySelector('.activity-page'); return root.dataset.contrast + ' ' + getComputedStyle(root).backgroundColor`,
          )) === `${theme.id} ${theme.background}`,
        `the ${theme.id} background`,
      );
      await settledScreenshot(driver, path.join(SHOTS, `booklet-theme-${theme.id}.png`), 400);
      const texts = await driver.executeScript(MEASURE);
      assert.ok(texts.length > 5, `${theme.id}: texts measured: ${texts.length}`);
      // The normal theme keeps its rainbow title letters exactly as they were.
      for (const t of texts) if (t.ratio < t.need && !(theme.id === 'normal' && t.rainbow)) failures.push(`${theme.id}: "${t.text}" ${t.ratio}:1`);
    }
    await chooseTheme(driver, 'Normal');
    assert.deepEqual(failures, []);
  });
});
