// The picture-book reader in the real program against the sample service:
// "el-pollito-pito" opens on page 1 with its picture and text, the narration
// lights the page's words one after the other, the side arrow turns the page,
// and every page shown is written to the progreso table. Every control of the
// reader, its panels, the glossary and the activities shows its focus ring
// whole and at 3:1 against its ground. Screenshots go to
// AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { By } from 'selenium-webdriver';

import { loadLibrary } from '../../tools/sample-service/library-layout.mjs';
import { disabledFaults } from './contrast.mjs';
import { buttonNamed as button, ringFaultsOn, storeLook } from './focus-rings.mjs';
import { atWindowSizes, hostInvoke, screenshot, settle, settledScreenshot, storeSetting, visitorSession, waitFor, warmMediaPipeline } from './harness.mjs';
import { LIT_IN_VIEW } from './lit-in-view.mjs';
import { screens } from './screens.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-book-reader-shots');
const DB = 'sqlite:aulavera.db';
const SLUG = 'el-pollito-pito';
const HIGHLIGHT = 'rgb(252, 252, 1)';
const PAGE_1_WORDS = 'Pito es un pollito amarillo. Vive en un granero con su mamá gallina.'.split(' ');

const go = (driver, fragment) => driver.executeScript('location.hash = arguments[0]', fragment);
const counter = (driver) =>
  driver.executeScript(`return [...document.querySelectorAll('p, span')].map((s) => s.textContent.trim()).find((t) => /^Página \\d+ de \\d+$/.test(t)) ?? null`);
const narrationLabel = (driver) =>
  driver.executeScript(
    `return [...document.querySelectorAll('button')].map((b) => b.getAttribute('aria-label')).find((l) => /^(Reproducir|Pausar) narración$/.test(l ?? '')) ?? null`,
  );
// The page's words in reading order: one span per timed word inside the text blocks.
const WORDS_SCRIPT = `const words = () => [...document.querySelectorAll('main .book-text-block span')].filter((s) => s.children.length === 0);`;

async function progress(driver) {
  const answer = await hostInvoke(driver, 'plugin:sql|select', {
    db: DB,
    query: 'SELECT fasciculo_slug, completed_pages_json FROM progreso WHERE actividad_slug = $1',
    values: [SLUG],
  });
  assert.equal(answer.ok, true, answer.error);
  return answer.value;
}

async function pictureShown(driver, alt) {
  return driver.executeScript(
    `const img = [...document.querySelectorAll('main img')].find((i) => i.alt === arguments[0]);
     return !!img && img.complete && img.naturalWidth > 0 && getComputedStyle(img).opacity === '1';`,
    alt,
  );
}

// The sample book with no narration on its first page, served beside it.
const QUIET = 'pito-sin-voz';
const QUIET_BOOK = (() => {
  const { detail, pages, glossary } = structuredClone(loadLibrary().bookDocs.get(SLUG));
  pages[0].content.audioSegments = [];
  return { detail: { ...detail, slug: QUIET, title: 'Pito sin voz' }, pages, glossary };
})();
// The reading options' level buttons by level, as the panel names them.
const LEVEL_NAMES = [
  'Contraste Normal: colores de siempre',
  'Contraste Sepia: fondo sepia cálido con texto negro',
  'Contraste Papel: fondo de papel antiguo con texto negro',
  'Contraste Noche: fondo oscuro con texto amarillo',
  'Contraste Verde: fondo verde suave con resaltado amarillo',
];

const shot = (driver, name) => settledScreenshot(driver, path.join(SHOTS, `${name}.png`));

describe('book reader against the sample service', () => {
  const session = visitorSession({ extraBooks: [QUIET_BOOK] }, async ({ app, service }) => {
    await warmMediaPipeline(app.driver, `${service.mediaBase}/books/${SLUG}/video/page-1.webm`);
    await go(app.driver, `#/leer/${SLUG}`);
    await waitFor(
      app.driver,
      () => app.driver.executeScript(`return document.querySelector('h1')?.textContent === 'El Pollito Pito'`),
      'the reader of "el-pollito-pito"',
    );
  });

  test('page 1 shows its picture and text, and the opening position is recorded', async () => {
    const { driver } = session.app;
    await waitFor(driver, () => pictureShown(driver, 'Página 1'), 'the picture of page 1');
    await waitFor(driver, () => driver.executeScript(`${WORDS_SCRIPT} return words().length > 0`), 'the text of page 1');
    assert.equal(await counter(driver), 'Página 1 de 4');
    const words = await driver.executeScript(`${WORDS_SCRIPT} return words().map((w) => w.textContent.trim())`);
    assert.deepEqual(words, PAGE_1_WORDS);
    // The text lies over the picture, inside the page box.
    const layout = await driver.executeScript(`${WORDS_SCRIPT}
      const img = [...document.querySelectorAll('main img')].find((i) => i.alt === 'Página 1').getBoundingClientRect();
      const first = words()[0].getBoundingClientRect();
      const area = document.querySelector('main').getBoundingClientRect();
      return { img: [img.left, img.top, img.right, img.bottom], word: [first.left, first.top], area: [area.width, area.height], scroll: [document.querySelector('.book-page-area').scrollWidth, document.querySelector('.book-page-area').clientWidth] };`);
    const [left, top, right, bottom] = layout.img;
    assert.ok(layout.word[0] > left && layout.word[0] < right && layout.word[1] > top && layout.word[1] < bottom, JSON.stringify(layout));
    // At the default zoom the page fits its area: nothing scrolls sideways.
    assert.ok(layout.scroll[0] <= layout.scroll[1] + 1, `scroll ${layout.scroll}`);
    await waitFor(driver, async () => (await progress(driver)).length > 0, 'the progreso row of the opening', 10_000);
    assert.deepEqual(await progress(driver), [{ fasciculo_slug: SLUG, completed_pages_json: '{"lastPage":0}' }]);
    await shot(driver, 'book-reader-page-1');
  });

  test('the narration lights the words in reading order and the bar returns to play at its end', async () => {
    const { driver } = session.app;
    // Sampled in the page, so the record does not depend on the driver's round trips.
    await driver.executeScript(`${WORDS_SCRIPT}
      const record = (window.__aulBookNarration = { words: [], labels: [] });
      const label = () => [...document.querySelectorAll('button')].map((b) => b.getAttribute('aria-label')).find((l) => /^(Reproducir|Pausar) narración$/.test(l ?? ''));
      // The first sample is taken at once: the click may change the label within one period.
      const sample = () => {
        const lit = words().findIndex((s) => getComputedStyle(s).backgroundColor === '${HIGHLIGHT}');
        if (lit >= 0 && record.words[record.words.length - 1] !== lit) record.words.push(lit);
        const l = label();
        if (record.labels[record.labels.length - 1] !== l) record.labels.push(l);
      };
      sample();
      record.timer = setInterval(sample, 25);
      record.sample = sample;`);
    await driver.findElement(By.css('button[aria-label="Reproducir narración"]')).click();
    await waitFor(driver, async () => (await narrationLabel(driver)) === 'Pausar narración', 'the bar shows pause', 5_000);
    await waitFor(
      driver,
      () => driver.executeScript('return window.__aulBookNarration.words.length >= 3'),
      'a third word lit',
      15_000,
    );
    // The lit word has no colour fade: the picture shows it at once.
    const playing = await screenshot(driver, path.join(SHOTS, 'book-reader-narration.png'));
    await waitFor(driver, async () => (await narrationLabel(driver)) === 'Reproducir narración', 'the bar back on play', 30_000);
    // A last sample: the label may have changed since the sampler's last look.
    const record = await driver.executeScript(
      'const r = window.__aulBookNarration; clearInterval(r.timer); r.sample(); return { words: r.words, labels: r.labels };');
    assert.deepEqual(record.labels, ['Reproducir narración', 'Pausar narración', 'Reproducir narración']);
    const fetched = session.service.state().requests.map((r) => r.path);
    assert.ok(fetched.includes(`/aulavera/books/${SLUG}/audio/page-1.mp3`), 'the narration of page 1 was fetched');
    // Words of both text blocks light up, strictly in reading order.
    assert.ok(record.words.length >= 6, `words lit: ${record.words}`);
    assert.deepEqual([...record.words].sort((a, b) => a - b), record.words, `words lit in order: ${record.words}`);
    assert.ok(record.words.some((w) => w >= 5), `the second block lit too: ${record.words}`);
    // Nothing stays lit once the narration has ended, and the times are back to 0.
    assert.equal(
      await driver.executeScript(`${WORDS_SCRIPT} return words().some((s) => getComputedStyle(s).backgroundColor === '${HIGHLIGHT}')`),
      false,
    );
    test.diagnostic?.(`screenshot: ${playing}`);
  });

  test('the side arrow turns to page 2 and records the new position', async () => {
    const { driver } = session.app;
    // The side arrow comes first in the document, the bar's button last.
    await driver.findElement(By.css('main button[aria-label="Ir a la página siguiente"]')).click();
    await waitFor(driver, async () => (await counter(driver)) === 'Página 2 de 4', 'the counter on page 2');
    await waitFor(driver, () => pictureShown(driver, 'Página 2'), 'the picture of page 2');
    await waitFor(
      driver,
      () => driver.executeScript(`${WORDS_SCRIPT} return words().map((w) => w.textContent.trim()).join(' ') === 'Un día, Pito busca maíz en el campo.'`),
      'the text of page 2',
    );
    await waitFor(
      driver,
      async () => (await progress(driver))[0]?.completed_pages_json === '{"lastPage":1}',
      'the progreso row of page 2',
      10_000,
    );
    assert.deepEqual(await progress(driver), [{ fasciculo_slug: SLUG, completed_pages_json: '{"lastPage":1}' }]);
    // Page 2 has a sign-language video and a description: their buttons sit under the picture.
    for (const label of ['Activar LSE', 'Reproducir descripción de audio']) {
      assert.equal(
        await driver.executeScript(`return !!document.querySelector('main button[aria-label="' + arguments[0] + '"]')`, label),
        true,
        label,
      );
    }
    await shot(driver, 'book-reader-page-2');
  });

  test('the contents list the pages, and choosing the last one records it', async () => {
    const { driver } = session.app;
    await driver.findElement(By.css('button[aria-label="Contenidos"]')).click();
    await waitFor(
      driver,
      () => driver.executeScript(`return document.querySelectorAll('nav li button').length === 4`),
      'the four pages in the contents',
    );
    assert.equal(
      await driver.executeScript(`return [...document.querySelectorAll('nav li button')].findIndex((b) => b.getAttribute('aria-current') === 'page')`),
      1,
    );
    await shot(driver, 'book-reader-contents');
    await driver.executeScript(`document.querySelectorAll('nav li button')[3].click()`);
    await waitFor(driver, async () => (await counter(driver)) === 'Página 4 de 4', 'the counter on page 4');
    await waitFor(
      driver,
      async () => (await progress(driver))[0]?.completed_pages_json === '{"lastPage":3}',
      'the progreso row of page 4',
      10_000,
    );
    // The bar stays in the book; the side arrow leads on to the glossary.
    assert.equal(await driver.executeScript(`return [...document.querySelectorAll('button[aria-label="Ir a la página siguiente"], button[aria-label="Página siguiente"]')].map((b) => b.getAttribute('aria-disabled') === 'true')`).then(String), 'false,true');
    await driver.findElement(By.css('button[aria-label="Accesibilidad"]')).click();
    await shot(driver, 'book-reader-options');
  });

  test('closing the options while the colours still fade leaves every surface in the chosen level', async () => {
    const { driver } = session.app;
    const LEVELS = { 2: 'Contraste Papel: fondo de papel antiguo con texto negro', 3: 'Contraste Noche: fondo oscuro con texto amarillo', 0: 'Contraste Normal: colores de siempre' };
    const panelOpen = () => driver.executeScript(`return !!document.querySelector('[data-testid="book-options-backdrop"]')`);
    const toggle = () => driver.executeScript(`document.querySelector('button[aria-label="Accesibilidad"]').click()`);
    // Elements whose colours differ from what the style sheet gives them with
    // every fade turned off: a fade that stopped at a middle colour.
    const stoppedMidFade = () =>
      driver.executeScript(
        `const props = ['background-color', 'color', 'border-top-color'];
         const elements = [...document.querySelectorAll('.book-reader, .book-reader *')];
         const colours = () => elements.map((el) => { const style = getComputedStyle(el); return props.map((p) => style.getPropertyValue(p)).join(' / '); });
         const shown = colours();
         const noFades = document.head.appendChild(Object.assign(document.createElement('style'), { textContent: '*, *::before, *::after { transition-property: none !important; }' }));
         const settled = colours();
         noFades.remove();
         return shown.flatMap((colour, i) => colour === settled[i] ? [] : [\`\${elements[i].tagName.toLowerCase()}.\${String(elements[i].className).split(' ')[0]}: \${colour}, not \${settled[i]}\`]);`,
      );
    const wrong = [];
    const unfaded = [];
    // Several switches: the header went wrong on about half of them.
    for (const level of [3, 2, 3, 2, 3, 2, 3, 2]) {
      // Freshly into the reader each time, as when coming back from an activity.
      await go(driver, `#/leer/${SLUG}/actividades/7`);
      await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('[data-testid="activity-title-chip"] h1')`), 'activity 7');
      await go(driver, `#/leer/${SLUG}`);
      await waitFor(driver, () => driver.executeScript(`return document.querySelectorAll('main .book-text-block').length > 0`), 'the reader');
      await toggle();
      await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('button[aria-label="${LEVELS[level]}"]')`), 'the level buttons');
      // The level is chosen and the panel closed a quarter second later, at a
      // quick hand's pace, while the colours are still fading. The reader's
      // surface fades over 0.3 s.
      const fading = await driver.executeScript(
        `const reader = document.querySelector('.book-reader');
         document.querySelector('button[aria-label="' + arguments[0] + '"]').click();
         getComputedStyle(reader).backgroundColor;
         setTimeout(() => document.querySelector('button[aria-label="Accesibilidad"]').click(), 270);
         return reader.getAnimations().map((a) => a.effect.getTiming().duration).includes(300);`,
        LEVELS[level],
      );
      if (!fading) unfaded.push(level);
      await waitFor(driver, async () => !(await panelOpen()), 'the panel to close');
      await waitFor(driver, async () => (await driver.executeScript(`return document.documentElement.dataset.contrast`)) === String(level), `level ${level}`);
      await settle(driver);
      wrong.push(...(await stoppedMidFade()).map((what) => `level ${level}: ${what}`));
    }
    await shot(driver, 'book-reader-header-after-fast-close');
    await toggle();
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('button[aria-label="${LEVELS[0]}"]')`), 'the level buttons');
    await driver.executeScript(`document.querySelector('button[aria-label="${LEVELS[0]}"]').click()`);
    await waitFor(driver, () => driver.executeScript(`return !document.documentElement.dataset.contrast`), 'level 0');
    await toggle();
    assert.deepEqual(unfaded, [], 'levels the reader did not fade into');
    assert.deepEqual(wrong, []);
  });

  test('a page without narration greys its play button, edged in every reading level', async () => {
    const { driver } = session.app;
    await go(driver, `#/leer/${QUIET}`);
    await waitFor(driver, () => driver.executeScript(`return document.querySelector('h1')?.textContent === 'Pito sin voz'`), 'the reader of the book without narration');
    await waitFor(driver, () => pictureShown(driver, 'Página 1'), 'the picture of page 1');
    const play = () => driver.executeScript(`return document.querySelector('button[aria-label="Reproducir narración"]')?.disabled ?? null`);
    await waitFor(driver, async () => (await play()) === true, 'the play button disabled');
    const toggle = () => driver.executeScript(`document.querySelector('button[aria-label="Accesibilidad"]').click()`);
    const useLevel = async (level) => {
      await toggle();
      await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('button[aria-label="' + arguments[0] + '"]')`, LEVEL_NAMES[level]), 'the level buttons');
      await driver.executeScript(`document.querySelector('button[aria-label="' + arguments[0] + '"]').click()`, LEVEL_NAMES[level]);
      await toggle();
      await waitFor(driver, () => driver.executeScript(`return !document.querySelector('[data-testid="book-options-backdrop"]') && (document.documentElement.dataset.contrast || '0') === arguments[0]`, String(level)), `level ${level}`);
    };
    const faults = [];
    try {
      for (let level = 0; level < LEVEL_NAMES.length; level++) {
        await useLevel(level);
        await shot(driver, `book-reader-no-narration-level-${level}`);
        faults.push(...(await disabledFaults(driver, 'footer.book-audio-bar', `level ${level}`)));
      }
    } finally {
      await useLevel(0);
    }
    assert.deepEqual(faults, []);
  });

  test('the characters of the quote activity sit centred under the quote, a short row too', async () => {
    const { driver } = session.app;
    // Each row of cards against the quote card: how far its middle is from the card's.
    const offCentre = () =>
      driver.executeScript(`
        const quote = document.querySelector('[data-testid="quote-card"]').getBoundingClientRect();
        const rows = new Map();
        for (const card of document.querySelectorAll('[data-testid="quote-card"] + div button')) {
          const r = card.getBoundingClientRect();
          const row = rows.get(Math.round(r.top)) ?? { left: Infinity, right: -Infinity, n: 0 };
          rows.set(Math.round(r.top), { left: Math.min(row.left, r.left), right: Math.max(row.right, r.right), n: row.n + 1 });
        }
        return [...rows.values()].map((row) => ({ cards: row.n, off: Math.round((row.left + row.right) / 2 - (quote.left + quote.right) / 2) }));`);
    const found = {};
    await atWindowSizes(driver, [[1200, 900], [700, 900]], async (width) => {
      await go(driver, `#/leer/${SLUG}/actividades/3`);
      await waitFor(driver, () => driver.executeScript(`return document.querySelectorAll('[data-testid="quote-card"] + div button').length >= 3`), 'the characters');
      await settle(driver);
      await shot(driver, `book-activity-3-${width}`);
      found[width] = await offCentre();
    });
    const wrong = Object.entries(found).flatMap(([width, rows]) => rows.filter((row) => Math.abs(row.off) > 1).map((row) => `${width} px: a row of ${row.cards} ${row.off} px off centre`));
    assert.deepEqual(wrong, []);
  });

  test('a book the server does not have says so in Spanish, with no address or status line', async () => {
    const { driver } = session.app;
    await go(driver, '#/leer/no-existe');
    const said = await waitFor(
      driver,
      () => driver.executeScript(`return document.querySelector('[role=alert]')?.innerText ?? null`),
      'no failure notice',
      20_000,
    );
    assert.match(said, /No se pudo abrir el libro\s+Este contenido no está en el servidor\. Intenta de nuevo más tarde\./);
    assert.doesNotMatch(said, /HTTP|404|http:|fetching|Not Found/);
    await shot(driver, 'book-not-found');
  });

  test('a glossary clip opens wholly inside the window, beside its row where both fit, at the largest letters and zoom too', async () => {
    const { driver } = session.app;
    const LARGEST = { textSize: 48, readerScale: 1.5 };
    const outside = [];
    try {
      for (const look of [{}, LARGEST]) {
        await storeSetting(driver, 'books-accessibility', { state: look, version: 1 });
        await driver.navigate().refresh();
        await go(driver, `#/leer/${SLUG}/glosario`);
        await waitFor(driver, () => driver.executeScript(`return !!${button('Mostrar LSE: nido')}`), 'the glossary');
        await atWindowSizes(driver, [[1024, 768], [1280, 800]], async (width, height) => {
          for (const word of ['granero', 'nido']) {
            const where = `${word} at ${width}×${height}${look.textSize ? ' with the largest letters' : ''}`;
            await driver.executeScript(`document.querySelector('[role=table]').parentElement.parentElement.scrollTop = 0; ${button(`Mostrar LSE: ${word}`)}.click()`);
            await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('video')`), `the clip of ${where}`);
            const boxes = await driver.executeScript(
              `const clip = document.querySelector('video').closest('[role=row]');
               const row = clip.previousElementSibling;
               const box = (e) => { const r = e.getBoundingClientRect(); return { top: Math.round(r.top), bottom: Math.round(r.bottom) }; };
               return { clip: box(clip), row: box(row), header: Math.round(document.querySelector('header, [role=banner]')?.getBoundingClientRect().bottom ?? 0), height: innerHeight };`,
            );
            if (boxes.clip.top < boxes.header || boxes.clip.bottom > boxes.height) outside.push(`${where}: ${JSON.stringify(boxes)}`);
            // Its row, just above it, shows too when the two fit together.
            const fits = boxes.clip.bottom - boxes.row.top <= boxes.height - boxes.header;
            if (fits && boxes.row.top < boxes.header) outside.push(`${where}: its row went out of view ${JSON.stringify(boxes)}`);
            if (width === 1024 && word === 'nido') await shot(driver, `glossary-clip-${look.textSize ? 'largest' : 'default'}`);
            await driver.executeScript(`${button(`Mostrar LSE: ${word}`)}.click()`);
          }
        });
      }
    } finally {
      await storeSetting(driver, 'books-accessibility', { state: {}, version: 1 });
      await driver.navigate().refresh();
    }
    assert.deepEqual(outside, []);
  });

  // Page 4's text stands on the right of the page: a zoomed page opened
  // pinned to its left edge once showed none of it.
  const PAGE_TEXT_IN_VIEW = `
    const area = document.querySelector('.book-page-area');
    const a = area.getBoundingClientRect();
    const view = { left: a.left + area.clientLeft, top: a.top + area.clientTop, right: a.left + area.clientLeft + area.clientWidth, bottom: a.top + area.clientTop + area.clientHeight };
    const inView = (r) => r.left >= view.left - 1 && r.right <= view.right + 1 && r.top >= view.top - 1 && r.bottom <= view.bottom + 1;
    const words = [...area.querySelectorAll('.book-text-block span')].filter((s) => s.children.length === 0);
    return {
      // The first word, and every word beside it across the page, in view.
      first: inView(words[0].getBoundingClientRect()),
      across: words.filter((w) => { const r = w.getBoundingClientRect(); return r.left < view.left - 1 || r.right > view.right + 1; }).map((w) => w.textContent),
      // A word drawn over two lines or more was broken inside.
      broken: words.filter((w) => w.getClientRects().length > 1).map((w) => w.textContent),
      scrolls: area.scrollWidth > area.clientWidth,
    };`;

  test('a zoomed page opens with its text in view and no word broken, and the narration keeps the lit word in view', async () => {
    const { driver } = session.app;
    const looks = [{ readerScale: 1.0 }, { readerScale: 1.2 }, { readerScale: 1.5 }, { textSize: 48, readerScale: 1.5 }];
    const faults = [];
    const toPage4 = async () => {
      await driver.navigate().refresh();
      await go(driver, `#/leer/${SLUG}`);
      await waitFor(driver, async () => /^Página \d de 4$/.test((await counter(driver)) ?? ''), 'the reader');
      if ((await counter(driver)) !== 'Página 4 de 4') {
        await driver.findElement(By.css('button[aria-label="Contenidos"]')).click();
        await waitFor(driver, () => driver.executeScript(`return document.querySelectorAll('nav li button').length === 4`), 'the contents');
        await driver.executeScript(`document.querySelectorAll('nav li button')[3].click()`);
      }
      await waitFor(driver, () => driver.executeScript(`${WORDS_SCRIPT} return words().some((w) => w.textContent === 'abraza')`), 'the text of page 4');
      await settle(driver);
    };
    try {
      for (const look of looks) {
        await storeSetting(driver, 'books-accessibility', { state: look, version: 1 });
        await toPage4();
        const seen = await driver.executeScript(PAGE_TEXT_IN_VIEW);
        const where = JSON.stringify(look);
        if (!seen.scrolls && look.readerScale > 1) faults.push(`${where}: the page does not scroll sideways, so this zoom tests nothing`);
        if (!seen.first) faults.push(`${where}: the first word out of view when the page opens`);
        if (seen.across.length) faults.push(`${where}: words out of view across the page: ${seen.across}`);
        if (seen.broken.length) faults.push(`${where}: words broken inside: ${seen.broken}`);
        await shot(driver, `zoomed-page-4-${look.textSize ?? 18}-${look.readerScale * 100}`);
      }
      // The largest letters at 150 %: the text is taller than the area, so the second block's words
      // start out of view. Each lit word is in view a few frames after it lights.
      await driver.executeScript(LIT_IN_VIEW, '.book-page-area', '.book-text-block [data-active="true"]');
      const before = await driver.executeScript(`return document.querySelector('.book-page-area').scrollTop`);
      await driver.findElement(By.css('button[aria-label="Reproducir narración"]')).click();
      await waitFor(driver, async () => (await narrationLabel(driver)) === 'Pausar narración', 'the narration playing', 5_000);
      await waitFor(driver, async () => (await narrationLabel(driver)) === 'Reproducir narración', 'the narration at its end', 30_000);
      const record = await driver.executeScript(`window.__aulLitInView.stop = true; return { ...window.__aulLitInView, scrolled: document.querySelector('.book-page-area').scrollTop }`);
      assert.ok(record.lit.includes('abraza'), `the second block lit: ${record.lit}`);
      assert.ok(record.scrolled > before, `the area followed the words down: ${before} -> ${record.scrolled}`);
      if (record.out.length) faults.push(`lit out of view: ${record.out}`);
    } finally {
      await storeSetting(driver, 'books-accessibility', { state: {}, version: 1 });
      await driver.navigate().refresh();
    }
    assert.deepEqual(faults, []);
  });


  test('a booklet page at the largest letters, spacing and zoom keeps the narration\'s lit word in view', async () => {
    const { driver } = session.app;
    const key = 'fasciculos-accessibility';
    const largest = { state: { fontSize: 28, letterSpacing: 0.35, wordSpacing: 0.5, lineHeight: 2.5, zoom: 150 }, version: 4 };
    const route = '#/fasciculo/lectura-y-escritura/el-periodico';
    const footer = (label) => driver.executeScript(`return !!document.querySelector('footer button[aria-label="' + arguments[0] + '"]')`, label);
    try {
      await storeSetting(driver, key, largest);
      await driver.navigate().refresh();
      await go(driver, route);
      // The title is read first: the page is scrolled down to its end, the title out of view above.
      await waitFor(driver, () => driver.executeScript(`return /periódico/.test(document.querySelector('main article h1')?.textContent ?? '')`), 'the page');
      await settle(driver);
      const before = await driver.executeScript(`const main = document.querySelector('main'); main.scrollTop = main.scrollHeight; return main.scrollTop`);
      assert.ok(before > 0, 'the page at the largest settings scrolls');
      await driver.executeScript(LIT_IN_VIEW, 'main', '.bg-blk-spoken');
      await driver.findElement(By.css('footer button[aria-label="Reproducir audio"]')).click();
      await waitFor(driver, () => footer('Pausar audio'), 'the narration playing', 5_000);
      await waitFor(driver, () => footer('Reproducir audio'), 'the narration at its end', 30_000);
      const record = await driver.executeScript(`window.__aulLitInView.stop = true; return { ...window.__aulLitInView, scrolled: document.querySelector('main').scrollTop }`);
      await shot(driver, 'booklet-largest-lit-word');
      assert.ok(record.lit.includes('periódico'), `the title lit: ${record.lit}`);
      assert.ok(record.scrolled < before, `the page followed the words up: ${before} -> ${record.scrolled}`);
      assert.deepEqual(record.out, [], 'lit out of view');
    } finally {
      await hostInvoke(driver, 'plugin:sql|execute', { db: DB, query: 'DELETE FROM settings WHERE key = $1', values: [key] });
      await driver.navigate().refresh();
    }
  });
  test('every control of the reader, its panels, glossary and activities shows its focus ring whole and at 3:1, in the dark levels too and zoomed to 150 %', async () => {
    const { driver } = session.app;
    const states = [
      ...screens(false).filter((s) => s.group === 'book'),
      { name: 'sign-language video', hash: `#/leer/${SLUG}`, pre: `return !!${button('Activar LSE')}`, act: `${button('Activar LSE')}.click()`, ready: `return !!${button('Desactivar LSE')}` },
    ];
    const faults = [];
    for (const look of [{ level: 0 }, { level: 3 }, { level: 4 }, { level: 0, readerScale: 1.5 }, { level: 3, readerScale: 1.5 }]) {
      await storeLook(driver, look);
      faults.push(...(await ringFaultsOn(driver, states, JSON.stringify(look))));
    }
    await storeLook(driver, {});
    assert.deepEqual(faults, []);
  });
});
