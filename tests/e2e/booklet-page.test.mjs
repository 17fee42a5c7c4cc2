// A booklet activity in the real program against the sample service: the
// first page of "las-vocales" shows its text and container blocks, the page
// narration lights the title words one after the other while it plays and the
// footer returns to play when it ends, and Next turns the page and stores the
// page progress; on pages with a round floating button, nothing of the page
// stays under it; a star badge holds its label whole at any letter size; a
// block wider than the page (a table, a chart, a month, a row of pairs) is a
// named region that the keyboard reaches and scrolls, the rings of the
// controls at its ends whole. Every control of the booklet's screens
// and chrome (header, footer, page arrows, index, accessibility and
// sign-language panels, overview) shows its focus ring whole and at 3:1
// against its ground, in the normal, dark and high-contrast themes, unzoomed
// and at 150 %.
// Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { By, Key } from 'selenium-webdriver';

import { samplePages } from './booklet-pages.mjs';
import { disabledFaults } from './contrast.mjs';
import { buttonNamed as button, ringFaults, ringFaultsOn, storeLook } from './focus-rings.mjs';
import { atWindowSizes, hostInvoke, openRoute, screenshot, settle, settledScreenshot, storeSetting, turnWheel, visitorSession, waitFor, warmMediaPipeline } from './harness.mjs';
import { LIT_IN_VIEW } from './lit-in-view.mjs';
import { screens } from './screens.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-booklet-shots');
const DB = 'sqlite:aulavera.db';
const ROUTE = '#/fasciculo/lengua-espanola/las-vocales';
const TITLE = 'Conocemos las vocales';
const HIGHLIGHT = 'rgb(252, 252, 1)';

const go = openRoute;
const pageTitle = (driver) => driver.executeScript(`return document.querySelector('main article h1')?.textContent ?? null`);
const footerLabel = (driver) =>
  driver.executeScript(
    `return [...document.querySelectorAll('footer button')].map((b) => b.getAttribute('aria-label')).find((l) => /^(Reproducir|Pausar) audio$/.test(l)) ?? null`,
  );

const shot = (driver, name) => settledScreenshot(driver, path.join(SHOTS, `${name}.png`));

/** Opens an activity and turns to its last page; `titles` are its pages' titles, first to last. */
async function toLastPage(driver, route, titles) {
  // The screen before stays on view until the booklet is read: wait for a page of this activity.
  await go(driver, route);
  await waitFor(driver, async () => titles.includes(await pageTitle(driver)), `a page of ${route}`, 30_000);
  while ((await pageTitle(driver)) !== titles.at(-1)) {
    const at = await pageTitle(driver);
    await driver.executeScript(`document.querySelector('button[aria-label="Siguiente"]').click()`);
    await waitFor(driver, async () => (await pageTitle(driver)) === titles[titles.indexOf(at) + 1], `the page after "${at}"`);
  }
}

// Badge labels longer than the sample booklets': a word of 14 letters, three
// words and more. Served by the sample service beside its catalogue.
const LONG_LABELS = ['Autoevaluación', 'Pienso y escribo', 'Trabajo en equipo con mi familia'];
const LABELS_ROUTE = '#/fasciculo/insignias/etiquetas';

/** A booklet of one sequence and one activity, served beside the sample library. */
function extraBooklet({ id, slug, title, description, subject, grade, activity, part, pages }) {
  return {
    id, slug, title, subject, grade, description, is_published: true, cover_image: null,
    sequences: [{
      id: id + 1, number: 1, title: part, color: '#2563EB',
      activities: [{
        id: id + 2, slug: activity, number: 1, type: 'practica', title: part, description: '',
        thumbnail_color: '#BFDBFE', thumbnail_image: null,
        content: { totalPages: pages.length, pages },
      }],
    }],
  };
}

const LABELS_BOOKLET = extraBooklet({
  id: 990100, slug: 'insignias', title: 'Insignias', description: 'Etiquetas largas.', subject: 'Lengua', grade: 2,
  activity: 'etiquetas', part: 'Etiquetas',
  pages: LONG_LABELS.map((label, i) => ({
    id: `etiquetas-${i + 1}`,
    title: `Etiqueta ${i + 1}`,
    content: [{ type: 'sub-activity', label, children: [{ type: 'text', content: 'Escribe tu nombre.' }] }],
  })),
});

// Blocks wider than the page: more columns, bars or characters than any page
// holds, and a month whose weeks run down the side of a narrow window. Each
// scrolls in a region named after it.
const WIDE_ROUTE = '#/fasciculo/tabla-ancha/tabla';
const MANY = Array.from({ length: 24 }, (_, i) => i + 1);
const WIDE = [
  {
    title: 'Tabla larga', region: 'Tabla de multiplicar: Completa la tabla del 2.',
    block: { type: 'multiplication-table', caption: 'Completa la tabla del 2.', rows: [2], cols: MANY, blanks: [[2, 24]] },
  },
  {
    title: 'Alturas de la clase', region: 'Comparación de alturas',
    block: { type: 'height-compare', characters: MANY.slice(0, 16).map((n) => ({ name: `Niño ${n}`, heightCm: 110 + n })) },
  },
  {
    title: 'Votos por fruta', region: 'Gráfico de barras: Frutas de la semana',
    block: { type: 'bar-chart', title: 'Frutas de la semana', categories: MANY.slice(0, 16).map((n) => `Fruta ${n}`), values: MANY.slice(0, 16) },
  },
  {
    title: 'El mes de agosto', region: 'Calendario: Agosto', window: [420, 760],
    block: { type: 'calendar-month', monthName: 'Agosto', daysInMonth: 31, startDayOfWeek: 6 },
  },
  {
    // Each card has its listen button on a corner: the last one stands at the far end.
    title: 'Muchas parejas', region: 'Parejas para unir',
    block: {
      type: 'matching-pairs', prompt: 'Une cada palabra con su número.',
      pairs: MANY.slice(0, 16).map((n) => ({ left: `palabra ${n}`, right: String(n), leftAudioSrc: '@MEDIA_BASE_URL@/fasciculos/juegos-de-palabras/audio/yo-sol.mp3' })),
    },
  },
  {
    // Two columns of cards fit no narrow, zoomed window with the largest letters: each card must still show whole.
    title: 'Preguntas de la noticia', region: 'Preguntas y respuestas', window: [400, 760],
    look: { fontSize: 28, letterSpacing: 0.35, wordSpacing: 0.5, lineHeight: 2.5, zoom: 150, fontFamily: 'atkinson' },
    block: {
      type: 'news-question-match', prompt: 'Une cada pregunta con su respuesta.',
      newspaper: { date: 'Viernes', headline: 'Huerta en la escuela', paragraphs: [{ text: 'Los chicos plantaron tomates y lechugas en el patio con la maestra Rosa.' }] },
      questions: [{ question: '¿Qué plantaron?', zoneId: 'a' }, { question: '¿Con quién riegan?', zoneId: 'b' }],
      zones: [{ id: 'a', text: 'Tomates y lechugas' }, { id: 'b', text: 'Con la maestra Rosa' }],
    },
  },
];
const WIDE_BOOKLET = extraBooklet({
  id: 990200, slug: 'tabla-ancha', title: 'Tabla ancha', description: 'Bloques más anchos que la página.', subject: 'Matemática', grade: 3,
  activity: 'tabla', part: 'Tablas',
  pages: WIDE.map(({ title, block }, i) => ({ id: `ancho-${i + 1}`, title, content: [block] })),
});

// A page with no narration, two sign-language clips and blocks with nothing
// to check yet: its footer, its clip counter at either end and the blocks'
// checks (and the money's steps down) stand disabled.
const QUIET_ROUTE = '#/fasciculo/sin-narracion/callada';
const CLIP = (label) => ({
  label,
  webm: '@MEDIA_BASE_URL@/fasciculos/lengua-espanola/lse/vocales.webm',
  mp4: '@MEDIA_BASE_URL@/fasciculos/lengua-espanola/lse/vocales.mp4',
  poster: '@MEDIA_BASE_URL@/fasciculos/lengua-espanola/lse/vocales.jpg',
});
const QUIET_BOOKLET = extraBooklet({
  id: 990300, slug: 'sin-narracion', title: 'Sin narración', description: 'Una página sin audio.', subject: 'Lengua', grade: 1,
  activity: 'callada', part: 'Callada',
  pages: [{
    id: 'callada-1',
    title: 'Ordenamos en silencio',
    videoLSE: [CLIP('Ordenar'), CLIP('Palabras')],
    content: [
      { type: 'word-ordering', words: ['oso', 'luna', 'mar'], correctOrder: ['luna', 'mar', 'oso'] },
      { type: 'story-fill-blanks', lines: [{ template: 'El {blank} tenía hambre.', answers: ['zorro'] }] },
      { type: 'chat-punctuation', contactName: 'Abuela', messages: [{ sender: 'Abuela', side: 'left', template: '_Hola, Lucía_', answers: ['¡', '!'] }] },
      { type: 'money-amount', prompt: 'Arma VL$15.', mode: 'compose', target: 15, availableDenominations: [10, 5] },
    ],
  }],
});
const QUIET_THEMES = ['Normal', 'Oscuro', 'Alto'];

// A booklet no real one comes near: lists of 10,000 entries, a word of 20,000
// letters and a text of 20,000 characters. Each once froze the page for seconds.
const HUGE_ROUTE = '#/fasciculo/desmesurado/todo';
const HUGE_TITLE = 'Una página sin medida';
const HUGE = 10_000;
const HUGE_BOOKLET = extraBooklet({
  id: 990400, slug: 'desmesurado', title: 'Desmesurado', description: 'Listas y textos sin medida.', subject: 'Lengua', grade: 2,
  activity: 'todo', part: 'Todo',
  pages: [{
    id: 'todo-1',
    title: HUGE_TITLE,
    content: [
      { type: 'text', content: 'palabra '.repeat(HUGE / 4) },
      { type: 'number-mark', items: Array.from({ length: HUGE }, (_, i) => `${i + 1} lápices`) },
      {
        type: 'crossword',
        clues: [{ word: 'a'.repeat(2 * HUGE), intersectIndex: 0 }, ...Array.from({ length: HUGE }, () => ({ word: 'sol', intersectIndex: 1 }))],
      },
    ],
  }],
});

describe('booklet activity page against the sample service', () => {
  const session = visitorSession({ extraFasciculos: [LABELS_BOOKLET, WIDE_BOOKLET, QUIET_BOOKLET, HUGE_BOOKLET] }, async ({ app, service }) => {
    await warmMediaPipeline(app.driver, `${service.mediaBase}/fasciculos/lengua-espanola/lse/vocales.webm`);
    await go(app.driver, ROUTE);
    await waitFor(app.driver, async () => (await pageTitle(app.driver)) === TITLE, 'the first page of "las-vocales"');
  });

  test('the first page shows its heading, marked text and letter tiles, and the opening is recorded', async () => {
    const { driver } = session.app;
    const blocks = await driver.executeScript(`
      const article = document.querySelector('main article');
      const text = [...article.querySelectorAll('p, span')].find((e) => e.textContent.replace(/\\s+/g, ' ').trim().startsWith('Las vocales son'));
      const words = text ? [...text.querySelectorAll('span')].filter((s) => s.children.length === 0) : [];
      const red = words.filter((s) => getComputedStyle(s).color === 'rgb(153, 27, 27)').map((s) => s.textContent.trim());
      return {
        headings: [...article.querySelectorAll('h1, h2, h3, h4')].map((h) => h.textContent.trim()),
        text: text ? text.textContent.replace(/\\s+/g, ' ').trim() : null,
        red,
        body: article.innerText,
      };`);
    assert.ok(blocks.headings.includes('Las vocales'), `headings: ${blocks.headings}`);
    // The sign-language panel looks the page's words up in the first main element.
    assert.equal(await driver.executeScript(`return document.querySelectorAll('main').length`), 1);
    assert.match(blocks.text ?? '', /^Las vocales son a, e, i, o y u\./);
    // The "{{…}}" marks show as red words without their braces.
    assert.ok(!blocks.body.includes('{{'), 'no mark braces shown');
    assert.deepEqual(blocks.red.map((w) => w.replace(/[,.]/g, '')), ['a', 'e', 'i', 'o', 'u']);
    // The letter tiles: one row of five tiles, in the record's order.
    const tiles = await driver.executeScript(
      `return [...document.querySelectorAll('main article div')]
         .map((d) => [...d.children].map((c) => c.textContent.replace(/[\\s\\u200b]/g, '')))
         .find((texts) => texts.length === 5 && texts.every((t) => t.length === 1)) ?? null`,
    );
    assert.deepEqual(tiles, ['a', 'e', 'i', 'o', 'u']);
    // The opening is written without waiting for it: the row comes shortly.
    const progress = async () => {
      const answer = await hostInvoke(driver, 'plugin:sql|select', {
        db: DB,
        query: 'SELECT fasciculo_slug, completed_pages_json FROM progreso WHERE actividad_slug = $1',
        values: ['las-vocales'],
      });
      assert.equal(answer.ok, true, answer.error);
      return answer.value;
    };
    await waitFor(driver, async () => (await progress()).length > 0, 'the progreso row of the opening', 10_000);
    assert.deepEqual(await progress(), [{ fasciculo_slug: 'lengua-espanola', completed_pages_json: '{"lastPage":0}' }]);
  });

  test('the narration lights the title words in order while it plays, and the footer returns to play at its end', async () => {
    const { driver } = session.app;
    // Sampled in the page, so the record does not depend on the driver's round trips.
    await driver.executeScript(`
      const record = (window.__aulNarration = { words: [], labels: [] });
      const footer = () => [...document.querySelectorAll('footer button')].map((b) => b.getAttribute('aria-label')).find((l) => /^(Reproducir|Pausar) audio$/.test(l));
      // The first sample is taken at once: the click may change the label within one period.
      const sample = () => {
        const title = document.querySelector('main article h1');
        // One piece per word: the title's own child elements.
        const pieces = title ? [...title.children] : [];
        const lit = pieces.findIndex((s) => getComputedStyle(s).backgroundColor === '${HIGHLIGHT}');
        if (lit >= 0 && record.words[record.words.length - 1] !== lit) record.words.push(lit);
        const label = footer();
        if (record.labels[record.labels.length - 1] !== label) record.labels.push(label);
      };
      sample();
      record.timer = setInterval(sample, 25);`);
    await driver.findElement(By.css('footer button[aria-label="Reproducir audio"]')).click();
    await waitFor(driver, async () => (await footerLabel(driver)) === 'Pausar audio', 'the footer shows pause', 5_000);
    // A look at the page mid-title, highlight included.
    await waitFor(
      driver,
      () => driver.executeScript('return window.__aulNarration.words.length >= 2'),
      'a second title word lit',
      10_000,
    );
    const playing = await screenshot(driver, path.join(SHOTS, 'booklet-page-narration.png'));
    // As the page's own record has it: a question from here can see the label before the record's next sample.
    await waitFor(driver, () => driver.executeScript('return window.__aulNarration.labels.at(-1) === "Reproducir audio"'), 'the footer back on play', 30_000);
    const record = await driver.executeScript('clearInterval(window.__aulNarration.timer); return window.__aulNarration');
    // One run: play, pause while both clips play, play again at the end.
    assert.deepEqual(record.labels, ['Reproducir audio', 'Pausar audio', 'Reproducir audio']);
    const fetched = session.service.state().requests.map((r) => r.path);
    for (const clip of ['las-vocales-1-title.mp3', 'las-vocales-1-instruction.mp3']) {
      assert.ok(fetched.includes(`/aulavera/fasciculos/lengua-espanola/audio/${clip}`), `${clip} was played`);
    }
    assert.ok(record.words.length >= 2, `words lit: ${record.words}`);
    assert.deepEqual([...record.words].sort((a, b) => a - b), record.words, `words lit in order: ${record.words}`);
    assert.ok(record.words.every((w) => w >= 0 && w < 3));
    // Nothing stays lit once the narration has ended.
    assert.equal(
      await driver.executeScript(
        `return [...document.querySelectorAll('main article *')].some((e) => getComputedStyle(e).backgroundColor === '${HIGHLIGHT}')`,
      ),
      false,
    );
    const idle = await shot(driver, 'booklet-page');
    test.diagnostic?.(`screenshots: ${playing} ${idle}`);
  });

  test('Next turns to the second page and stores the page progress', async () => {
    const { driver } = session.app;
    await driver.findElement(By.css('button[aria-label="Siguiente"]')).click();
    await waitFor(driver, async () => (await pageTitle(driver)) === 'Palabras con vocales', 'the second page');
    const stored = JSON.parse(await driver.executeScript(`return localStorage.getItem('fasciculos-progress')`));
    const entry = stored.state.entries['lengua-espanola/las-vocales'];
    assert.equal(entry.currentPage, 1);
    assert.equal(entry.totalPages, 2);
    assert.equal(entry.completed, true);
    await shot(driver, 'booklet-page-2');
  });

  test('a paragraph read by its own button at the largest settings keeps the lit word in view, clear of both bars, up and then down', async () => {
    const { driver } = session.app;
    const key = 'fasciculos-accessibility';
    const largest = { state: { fontFamily: 'lexend', fontSize: 28, letterSpacing: 0.35, wordSpacing: 0.5, lineHeight: 2.5, zoom: 150 }, version: 4 };
    const speaker = 'main article button[aria-label^="Escuchar: Ana"]';
    const reading = () => driver.executeScript(`return !!document.querySelector('main article button[aria-label="Detener audio"]')`);
    try {
      await storeSetting(driver, key, largest);
      await driver.navigate().refresh();
      await go(driver, '#/fasciculo/lengua-espanola/leemos-un-cuento');
      await waitFor(driver, () => driver.executeScript(`return !!document.querySelector(arguments[0])`, speaker), "the story's speaker button");
      await settle(driver);
      // The button in view at the window's foot, then three notches further: the story's first lines are above the window.
      await driver.executeScript(`document.querySelector(arguments[0]).scrollIntoView({ block: 'end' })`, speaker);
      await turnWheel(driver, 3);
      const first = await driver.executeScript(`
        const word = [...document.querySelectorAll('main article span')].find((s) => s.textContent === 'Ana');
        return { bottom: word.getBoundingClientRect().bottom, bar: document.querySelector('header').getBoundingClientRect().bottom, scrolled: document.querySelector('main').scrollTop };`);
      assert.ok(first.bottom < first.bar, `the story's first word out of view above: ${JSON.stringify(first)}`);
      await driver.executeScript(LIT_IN_VIEW, 'main', '.bg-blk-spoken', ['header', 'footer']);
      await driver.findElement(By.css(speaker)).click();
      await waitFor(driver, reading, 'the story read', 5_000);
      await waitFor(driver, () => driver.executeScript('return window.__aulLitInView.lit.length >= 6'), 'the second line lit', 10_000);
      await shot(driver, 'booklet-paragraph-lit-word');
      await waitFor(driver, async () => !(await reading()), 'the story read to its end', 30_000);
      const record = await driver.executeScript('window.__aulLitInView.stop = true; return window.__aulLitInView');
      assert.deepEqual([record.lit[0], record.lit.at(-1)], ['Ana', 'sol.'], `words lit: ${record.lit}`);
      assert.deepEqual(record.out, [], 'lit out of view');
      // Up to the first line, then down with the lines read below the window.
      const highest = Math.min(...record.tops);
      assert.ok(highest < first.scrolled, `the page followed the words up: ${first.scrolled} -> ${record.tops}`);
      assert.ok(record.tops.at(-1) > highest, `the page followed the words down: ${record.tops}`);
    } finally {
      await hostInvoke(driver, 'plugin:sql|execute', { db: DB, query: 'DELETE FROM settings WHERE key = $1', values: [key] });
      await driver.navigate().refresh();
    }
  });

  test('the next page, drawn ahead of the turn, stays out of sight until turned to: its floating button hidden and given no room', async () => {
    const { driver } = session.app;
    await go(driver, '#/fasciculo/lectura-y-escritura/el-zorro');
    await waitFor(driver, async () => (await pageTitle(driver)) === 'El zorro y las uvas', 'the first page of "el-zorro"');
    await driver.findElement(By.css('button[aria-label="Siguiente"]')).click();
    await waitFor(driver, async () => (await pageTitle(driver)) === 'Completamos la fábula', 'the page before "Ordenamos"');
    const look = () => driver.executeScript(`
      const ahead = [...document.querySelectorAll('main [hidden] article h1')].map((h) => h.textContent);
      const fab = document.querySelector('body > [data-floating-button]');
      return {
        ahead,
        shown: [...document.querySelectorAll('main article')].filter((a) => a.getClientRects().length > 0).map((a) => a.querySelector('h1')?.textContent),
        fab: fab ? getComputedStyle(fab).display : null,
        room: getComputedStyle(document.body).getPropertyValue('--floating-room').trim(),
      };`);
    await waitFor(driver, async () => (await look()).ahead.includes('Ordenamos'), '"Ordenamos" drawn ahead');
    assert.deepEqual(await look(), { ahead: ['Ordenamos', 'El zorro y las uvas'], shown: ['Completamos la fábula'], fab: 'none', room: '' });
    await driver.findElement(By.css('button[aria-label="Siguiente"]')).click();
    await waitFor(driver, async () => (await pageTitle(driver)) === 'Ordenamos', 'the turn to "Ordenamos"');
    const turned = await look();
    assert.deepEqual(turned.shown, ['Ordenamos']);
    assert.notEqual(turned.fab, 'none');
    assert.notEqual(turned.room, '');
  });

  // The alphabet's mascot and a referenced activity's button, at a few window sizes.
  // Each activity's page titles, first to last: the last page has the button.
  const FLOATING = [
    { route: '#/fasciculo/lectura-y-escritura/el-zorro', titles: ['El zorro y las uvas', 'Completamos la fábula', 'Ordenamos'], button: 'Ver abecedario de referencia' },
    { route: '#/fasciculo/lectura-y-escritura/el-periodico', titles: ['El periódico de la escuela', 'Partes de la noticia', '¿Qué es cada cosa?'] },
  ];
  const SIZES = [[1024, 768], [800, 600], [600, 800]];

  test('a floating button leaves the end of the page clear, and the keyboard scrolls a control out from under it', async () => {
    const { driver } = session.app;
    const problems = [];
    for (const { route, titles, button } of FLOATING) {
      const title = titles.at(-1);
      await toLastPage(driver, route, titles);
      const fab = button ? `button[data-floating-button][aria-label="${button}"]` : 'button[data-floating-button]';
      await waitFor(driver, () => driver.executeScript('return !!document.querySelector(arguments[0])', fab), `the floating button of "${title}"`);
      await atWindowSizes(driver, SIZES, async (width, height) => {
        const where = `"${title}" at ${width}×${height}`;
        // The page and the button at rest at the new width.
        await settle(driver);
        problems.push(...(await driver.executeScript(UNDER_THE_BUTTON, fab)).map((p) => `${where}: ${p}`));
        await shot(driver, `floating-button-${width}-${title.replace(/\W+/g, '')}`);
        // Tab onto the page's last control while it stands under the button.
        const { control, before } = await driver.executeScript(UNDER_IT_NOW, fab);
        assert.ok(control, `${where}: a control to reach`);
        await driver.actions().sendKeys(Key.TAB).perform();
        // The page may scroll smoothly: wait for the control to come clear.
        const clear = () => driver.executeScript(`
          const [control, fab] = arguments;
          return document.activeElement === control ? control.getBoundingClientRect().bottom <= fabTop(document.querySelector(fab)) : 'focus went elsewhere';
          ${FAB_TOP}`, control, fab);
        await waitFor(driver, async () => (await clear()) === true, 'the control clear', 3_000).catch(() => {});
        const after = await clear();
        if (after !== true) problems.push(`${where}: the keyboard left "${before}" under the button (${after})`);
      });
    }
    assert.deepEqual(problems, []);
  });

  test('a floating button covers no control and no text of the page, wherever the page is scrolled', async () => {
    const { driver } = session.app;
    const PAGES = [
      { route: '#/fasciculo/lectura-y-escritura/el-zorro', titles: ['El zorro y las uvas', 'Completamos la fábula', 'Ordenamos'], sizes: [[400, 700], [1024, 768]] },
      // Two wrong answers put a verdict and "Reiniciar" where the button stands.
      { route: '#/fasciculo/lengua-espanola/leemos-un-cuento', titles: ['Leemos un cuento'], sizes: [[400, 700], [1024, 768]], wrong: ['Ana', 'Maíz'] },
    ];
    const problems = [];
    for (const { route, titles, sizes, wrong = [] } of PAGES) {
      const title = titles.at(-1);
      await toLastPage(driver, route, titles);
      await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('body > button[data-floating-button]')`), `the floating button of "${title}"`);
      for (const answer of wrong) {
        await driver.executeScript(`[...document.querySelectorAll('main article :is(button, [role="button"])')].find((b) => b.textContent.trim() === arguments[0]).click()`, answer);
      }
      if (wrong.length) await waitFor(driver, () => driver.executeScript(`return document.querySelector('main article').innerText.includes('Intenta de nuevo')`), 'the verdict of a wrong answer');
      await atWindowSizes(driver, sizes, async (width, height) => {
        await settle(driver);
        const covered = await driver.executeAsyncScript(UNDER_IT_ANYWHERE);
        problems.push(...covered.map((p) => `"${title}" at ${width}×${height}: ${p}`));
        await shot(driver, `floating-button-clear-${width}-${title.replace(/\W+/g, '')}`);
      });
    }
    assert.deepEqual(problems, []);
  });

  test('a block wider than the page scrolls in a named region that Tab reaches, with a ring, and the arrows scroll; rings at its ends stand whole, and no control is wider than what it shows', async () => {
    const { driver } = session.app;
    for (const { title, region: name, window, look } of WIDE) {
      if (look) {
        await storeSetting(driver, 'fasciculos-accessibility', { state: look, version: 4 });
        await driver.navigate().refresh();
      }
      await toPage(driver, WIDE_ROUTE, title);
      if (!window) await reachAndScroll(driver, title, name);
      else
        await atWindowSizes(driver, [window], () => reachAndScroll(driver, title, name));
      if (look) await storeLook(driver, {});
    }
  });

  test('a page without narration greys its footer, the clip counter its ends and the blocks their checks, each edged in every theme', async () => {
    const { driver } = session.app;
    await toPage(driver, QUIET_ROUTE, 'Ordenamos en silencio');
    // Disabled, or held where a press of its own stopped it (the clip counter at an end keeps the keyboard).
    const disabled = (name) =>
      driver.executeScript(`const b = document.querySelector('button[aria-label="' + arguments[0] + '"]'); return b ? b.disabled || b.getAttribute('aria-disabled') === 'true' : null`, name);
    const press = (name) => driver.executeScript(`document.querySelector('button[aria-label="' + arguments[0] + '"]').click()`, name);
    await waitFor(driver, async () => (await disabled('Reproducir audio')) === true, 'the footer without audio');
    const locked = (name) => driver.executeScript(`return document.querySelector('button[aria-label="' + arguments[0] + '"]')?.getAttribute('aria-disabled') ?? null`, name);
    assert.equal(await locked('Completa todas las posiciones para verificar'), 'true', 'the check waits for every position');
    const checks = () => driver.executeScript(`return [...document.querySelectorAll('main article [data-block-type] :is(button, [role="button"]):is(:disabled, [aria-disabled="true"])')].filter((b) => b.textContent.trim() === 'Verificar').length`);
    assert.equal(await checks(), 4, 'every block waits for an answer to check');
    await press('Activar lengua de señas');
    await waitFor(driver, async () => (await disabled('Video anterior de lengua de señas')) === true && (await disabled('Siguiente video de lengua de señas')) === false, 'the first clip of two');
    const faults = [];
    // Each disabled control: an edge of 3:1, its text at 4.5:1 and its icon at 3:1.
    const measure = async (where) => faults.push(...(await disabledFaults(driver, 'body', where)));
    const useTheme = async (theme) => {
      await press('Configuración de accesibilidad');
      await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('[aria-label="Ajustes de accesibilidad"] button[aria-label="' + arguments[0] + '"]')`, theme), 'the panel');
      await driver.executeScript(`document.querySelector('[aria-label="Ajustes de accesibilidad"] button[aria-label="' + arguments[0] + '"]').click()`, theme);
      await driver.executeScript(`document.querySelector('[aria-label="Ajustes de accesibilidad"] [aria-label="Cerrar"]').click()`);
      await waitFor(driver, () => driver.executeScript(`return !document.querySelector('[aria-label="Ajustes de accesibilidad"]') && document.querySelector('.activity-page')?.dataset.contrast === arguments[0]`, theme.toLowerCase()), `the ${theme} theme`);
    };
    try {
      for (const theme of QUIET_THEMES) {
        await useTheme(theme);
        await shot(driver, `disabled-first-clip-${theme.toLowerCase()}`);
        await measure(`${theme}, first clip`);
        for (const type of ['story-fill-blanks', 'chat-punctuation', 'money-amount']) {
          // The wrapper draws no box of its own: its check is what to look at.
          await driver.executeScript(`[...document.querySelectorAll('main article [data-block-type="' + arguments[0] + '"] :is(button, [role="button"])')].at(-1).scrollIntoView({ block: 'center' })`, type);
          await shot(driver, `disabled-${type}-${theme.toLowerCase()}`);
        }
        await driver.executeScript(`document.querySelector('main').scrollTop = 0`);
      }
      await press('Siguiente video de lengua de señas');
      await waitFor(driver, async () => (await disabled('Siguiente video de lengua de señas')) === true && (await disabled('Video anterior de lengua de señas')) === false, 'the last clip of two');
      await shot(driver, 'disabled-last-clip-alto');
      await measure('Alto, last clip');
    } finally {
      await useTheme('Normal');
      await press('Desactivar lengua de señas');
    }
    assert.deepEqual(faults, []);
  });

  // Last: it leaves the largest letters in place.
  test('a star badge holds its words or its letter whole, long labels too, at the default and the largest letter size', async () => {
    const { driver } = session.app;
    const pages = [
      { route: '#/fasciculo/juegos-de-palabras/barco', title: 'Escribo yo', label: 'Para pensar' },
      { route: '#/fasciculo/matematicas/repaso', title: 'Repaso', label: 'D' },
      ...LONG_LABELS.map((label, i) => ({ route: LABELS_ROUTE, title: `Etiqueta ${i + 1}`, label })),
    ];
    const problems = [];
    for (const size of ['default', 'largest']) {
      if (size === 'largest') await largestLetters(driver);
      for (const { route, title, label } of pages) {
        await toPage(driver, route, title);
        await settle(driver);
        const outside = await driver.executeScript(TEXT_OUTSIDE_STAR, `main article [role="img"][aria-label="Sub-actividad ${label}"]`);
        if (outside.length) problems.push(`"${label}" at the ${size} size: ${outside.join('; ')}`);
        await shot(driver, `star-badge-${size}-${title.replace(/\W+/g, '')}`);
      }
    }
    assert.deepEqual(problems, []);
  });
  test('every control of the booklet screens and chrome shows its focus ring whole and at 3:1, in three themes and at 150 %', async () => {
    const { driver } = session.app;
    const sequence = `document.querySelector('nav[aria-label="Índice de actividades"] button[aria-expanded="false"]')`;
    const states = [
      ...screens(false).filter((s) => s.group === 'booklet'),
      { name: 'sign-language panel', hash: ROUTE, pre: `return !!${button('Activar lengua de señas')}`, act: `${button('Activar lengua de señas')}.click()`, ready: `return !!${button('Desactivar lengua de señas')}` },
      { name: 'page index', pre: `return !!${button('Índice de páginas')}`, act: `${button('Índice de páginas')}.click()`, ready: `return !!${sequence}` },
      { name: 'page index, a sequence opened', act: `${sequence}.setAttribute('data-e2e-opened', ''); ${sequence}.click()`, ready: `return document.querySelector('[data-e2e-opened]').getAttribute('aria-expanded') === 'true'` },
      { name: 'accessibility panel', act: `${button('Índice de páginas')}.click(); ${button('Configuración de accesibilidad')}.click()`, ready: `return !!document.querySelector('[role="dialog"][aria-modal="true"]') && !!${button('Aumentar zoom')}` },
    ];
    const faults = [];
    for (const theme of ['normal', 'oscuro', 'alto']) {
      for (const zoom of [100, 150]) {
        await storeLook(driver, { theme, zoom });
        faults.push(...(await ringFaultsOn(driver, states, `${theme} at ${zoom} %`)));
      }
    }
    await storeLook(driver, {});
    assert.deepEqual(faults, []);
  });

  test('a booklet past every bound opens its page with what a page can show, and the diagnostic log says what was cut', async () => {
    const { driver } = session.app;
    await storeLook(driver, { theme: 'normal', zoom: 100 });
    await go(driver, HUGE_ROUTE);
    await waitFor(driver, async () => (await pageTitle(driver)) === HUGE_TITLE, 'the page of the booklet past the bounds');
    const drawn = await driver.executeScript(`
      const article = document.querySelector('main article');
      const text = article.innerText;
      return {
        elements: article.querySelectorAll('*').length,
        words: (text.match(/\\bpalabra\\b/g) ?? []).length,
        lastItem: ['1000', '1001'].map((n) => [...article.querySelectorAll('button')].some((b) => b.textContent.trim() === n)),
        cells: article.querySelectorAll('input[aria-label*=" de la palabra "]').length,
      };`);
    // 10,000 characters of the text, 1,000 entries of the list, and the 29
    // short words among the crossword's first 30 clues, two cells to type each.
    assert.equal(drawn.words, 1250);
    assert.deepEqual(drawn.lastItem, [true, false]);
    assert.equal(drawn.cells, 58);
    assert.ok(drawn.elements < 20_000, `${drawn.elements} elements on the page`);
    await shot(driver, 'booklet-past-the-bounds');

    await go(driver, '#/descargas');
    const logButton = `[...document.querySelectorAll('button')].find((b) => b.textContent.trim() === 'Ver logs de diagnóstico')`;
    await waitFor(driver, () => driver.executeScript(`return !!${logButton}`), 'the log button');
    await driver.executeScript(`${logButton}.click()`);
    let log = '';
    await waitFor(driver, async () => {
      log = await driver.executeScript(`return document.querySelector('[role="dialog"]')?.innerText ?? ''`);
      return log.includes('[documents]');
    }, 'the cut in the diagnostic log');
    const lines = log.split('\n').filter((l) => l.includes('[documents] booklet "desmesurado"'));
    // One line per reading: a first opening may read the booklet from the server more than once.
    assert.ok(lines.length >= 1, log.slice(0, 2000));
    for (const line of lines) {
      assert.match(line, /\] WARN  \[documents\] booklet "desmesurado" holds more than a reader shows; cut /);
      for (const cut of ['content[0].content: 20000 characters, kept 10000', 'content[1].items: 10000 entries, kept 1000', 'content[2].clues: 10001 entries, kept 1000']) {
        assert.ok(line.includes(cut), `${cut} in ${line}`);
      }
    }
    await driver.executeScript(`[...document.querySelectorAll('[role="dialog"] button')].find((b) => (b.getAttribute('aria-label') || b.textContent.trim()) === 'Cerrar').click()`);
  });
});

/**
 * Opens the activity at `route` and turns its pages until the one titled
 * `title`. The screen before stays on view until the activity is read: given
 * the activity's page `titles`, it waits for one of them first.
 */
async function toPage(driver, route, title) {
  const titles = routeTitles(route);
  await go(driver, route);
  // The screen before stays until the booklet is read: a "Siguiente" pressed on it leaves the route.
  await waitFor(driver, async () => titles.includes(await pageTitle(driver)), `a page of ${route}`, 30_000);
  for (let at = await pageTitle(driver); at !== title; at = await pageTitle(driver)) {
    await driver.executeScript(`document.querySelector('button[aria-label="Siguiente"]').click()`);
    await waitFor(driver, async () => (await pageTitle(driver)) !== at, `the page after "${at}"`);
  }
}

/** The titles of the pages at `route`, among the sample booklets and those this file serves. */
function routeTitles(route) {
  const extra = [LABELS_BOOKLET, WIDE_BOOKLET, QUIET_BOOKLET, HUGE_BOOKLET].flatMap((doc) =>
    doc.sequences[0].activities.map((act) => ({ route: `#/fasciculo/${doc.slug}/${act.slug}`, pages: act.content.pages })));
  const sample = samplePages().map(({ slug, activity, page }) => ({ route: `#/fasciculo/${slug}/${activity.slug}`, pages: [page] }));
  return [...extra, ...sample].filter((r) => r.route === route).flatMap((r) => r.pages.map((p) => p.title));
}

/**
 * Tabs onto the page's region named `name` from the control before it, as a
 * child tabbing through would: it must take the focus with a ring, start at
 * its left end with more to show, and scroll right and back with the arrows.
 */
async function reachAndScroll(driver, title, name) {
  const region = `main article [role="region"][aria-label="${name}"]`;
  await waitFor(driver, () => driver.executeScript('return !!document.querySelector(arguments[0])', region), `"${name}" as a region`);
  await driver.executeScript(
    `const region = document.querySelector(arguments[0]);
     const controls = [...document.querySelectorAll('button, input, [tabindex="0"]')].filter((e) => !e.disabled && e.getClientRects().length);
     controls[controls.indexOf(region) - 1].focus();
     region.scrollIntoView({ block: 'center' });`, region);
  // Until the page has settled its width can still change, and with it the arrows' step.
  await settle(driver);
  await driver.actions().sendKeys(Key.TAB).perform();
  const state = () => driver.executeScript(
    `const r = document.querySelector(arguments[0]);
     return { focused: document.activeElement === r, ring: r.matches(':focus-visible') && getComputedStyle(r).outlineStyle === 'solid',
              left: r.scrollLeft, room: r.scrollWidth - r.clientWidth };`, region);
  const at = await state();
  assert.deepEqual([at.focused, at.ring, at.left], [true, true, 0], `"${name}": focused, with a ring, at its start`);
  assert.ok(at.room > 0, `"${name}" is wider than its area`);
  assert.deepEqual(await driver.executeScript(TEXT_UNDER_SCROLLBAR, region), [], `"${name}": its scrollbar covers none of its text`);
  await driver.actions().sendKeys(Key.ARROW_RIGHT).perform();
  await waitFor(driver, async () => (await state()).left > 0, `"${name}" scrolled right`);
  await shot(driver, `wide-${title.replace(/\W+/g, '')}-scrolled`);
  await driver.actions().sendKeys(Key.ARROW_LEFT).perform();
  await waitFor(driver, async () => (await state()).left === 0, `"${name}" back at its start`);
  // Scrolled to either end, the controls there show their rings whole.
  const block = await driver.executeScript(`return document.querySelector(arguments[0]).closest('[data-block-type]')`, region);
  assert.deepEqual(await ringFaults(driver, block, { boundary: block, faint: false }), [], `"${name}": the rings of its controls`);
  // However it is scrolled, a control wider than what the area shows is cut.
  assert.deepEqual(await driver.executeScript(WIDER_THAN_SHOWN, region), [], `"${name}": each control shows whole with its ring`);
}

/**
 * The controls of a scrolling area too wide, with their focus rings, for what
 * the area shows: no way of scrolling it shows one whole. In the area's own
 * pixels; the focus is let go at the end.
 */
const WIDER_THAN_SHOWN = `
  const area = document.querySelector(arguments[0]);
  const k = area.getBoundingClientRect().width / area.offsetWidth;
  const out = [];
  for (const el of area.querySelectorAll('button, input, select, textarea, [tabindex="0"]')) {
    el.focus({ preventScroll: true });
    const s = getComputedStyle(el);
    const reach = s.outlineStyle === 'none' ? 0 : Math.max(0, parseFloat(s.outlineWidth) + parseFloat(s.outlineOffset));
    const width = el.getBoundingClientRect().width / k + 2 * reach;
    if (width > area.clientWidth + 0.5) out.push((el.getAttribute('aria-label') || el.textContent.trim()) + ': ' + Math.round(width) + ' in ' + area.clientWidth);
  }
  document.activeElement?.blur();
  return out;`;

/**
 * The texts of a scrolling area that reach below its client area, into the
 * strip its scrollbar takes. A bar that takes no strip of its own lies over
 * the bottom of what the area shows. Its client sizes are layout pixels,
 * which a zoomed page scales on the way to the screen.
 */
const TEXT_UNDER_SCROLLBAR = `
  const area = document.querySelector(arguments[0]);
  const s = getComputedStyle(area);
  if (area.offsetHeight - parseFloat(s.borderTopWidth) - parseFloat(s.borderBottomWidth) - area.clientHeight < 1) return ['a scrollbar with no room of its own, over the bottom of the area'];
  const box = area.getBoundingClientRect();
  const bottom = box.top + (area.clientTop + area.clientHeight) * (box.height / area.offsetHeight);
  const under = [];
  const texts = document.createTreeWalker(area, NodeFilter.SHOW_TEXT);
  for (let t = texts.nextNode(); t; t = texts.nextNode()) {
    const range = document.createRange();
    range.selectNodeContents(t);
    const low = Math.max(...[...range.getClientRects()].filter((r) => r.width > 0).map((r) => r.bottom));
    if (low > bottom + 0.5) under.push('"' + t.textContent.trim() + '" down to ' + Math.round(low) + ', the bar from ' + Math.round(bottom));
  }
  return under;`;

/** The largest letter size, through the page's own accessibility panel. */
async function largestLetters(driver) {
  const panel = 'dialog[aria-label="Ajustes de accesibilidad"]';
  await driver.executeScript('document.querySelector(\'button[aria-label="Configuración de accesibilidad"]\').click()');
  await waitFor(driver, () => driver.executeScript('return !!document.querySelector(arguments[0])', panel), 'the accessibility panel');
  const scale = await driver.executeScript(
    `const e = document.querySelector(arguments[0]);
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(e, e.max);
     e.dispatchEvent(new Event('input', { bubbles: true }));
     return String(Number(e.max) / 18);`,
    `${panel} input[type="range"][aria-label="Tamaño de letra"]`);
  await driver.executeScript('document.querySelector(arguments[0]).click()', `${panel} button[aria-label="Cerrar"]`);
  await waitFor(driver, () => driver.executeScript('return getComputedStyle(document.querySelector(".reading-root")).getPropertyValue("--reading-scale").trim() === arguments[0]', scale), 'the largest letters in place');
}

/** The corners of the badge's text lines that fall outside its star's outline. */
const TEXT_OUTSIDE_STAR = `
  const badge = document.querySelector(arguments[0]);
  if (!badge) return ['no badge'];
  const box = badge.getBoundingClientRect();
  const star = [...badge.style.clipPath.matchAll(/([\\d.]+)% ([\\d.]+)%/g)].map((m) => [box.left + box.width * m[1] / 100, box.top + box.height * m[2] / 100]);
  const inside = ([x, y]) => {
    let within = false;
    for (let i = 0, j = star.length - 1; i < star.length; j = i++) {
      const [xi, yi] = star[i], [xj, yj] = star[j];
      if ((yi > y) !== (yj > y) && x < ((xj - xi) * (y - yi)) / (yj - yi) + xi) within = !within;
    }
    return within;
  };
  // The glyphs' own boxes, line by line, not the boxes of the elements round them.
  const lines = [];
  const texts = document.createTreeWalker(badge, NodeFilter.SHOW_TEXT);
  for (let t = texts.nextNode(); t; t = texts.nextNode()) {
    const range = document.createRange();
    range.selectNodeContents(t);
    lines.push(...[...range.getClientRects()].filter((r) => r.width > 0));
  }
  if (!lines.length) return ['no text'];
  const out = [];
  for (const r of lines) {
    for (const corner of [[r.left, r.top], [r.right, r.top], [r.left, r.bottom], [r.right, r.bottom]]) {
      if (!inside(corner)) out.push('corner ' + corner.map(Math.round).join(',') + ' of a line outside the star ' + [box.left, box.top, box.width, box.height].map(Math.round).join(','));
    }
  }
  return out;`;

// Where the button stands when not bouncing: its place, not its motion.
const FAB_TOP = `function fabTop(b) { const s = getComputedStyle(b); return innerHeight - parseFloat(s.bottom) - parseFloat(s.height); }`;

/** At the end of scrolling: the page's texts, pictures and controls under the button, and whether it covers a page-turn button. */
const UNDER_THE_BUTTON = `
  ${FAB_TOP}
  const b = document.querySelector(arguments[0]);
  const main = document.querySelector('main');
  main.scrollTop = main.scrollHeight;
  const s = getComputedStyle(b);
  const box = { top: fabTop(b), left: innerWidth - parseFloat(s.right) - parseFloat(s.width), right: innerWidth - parseFloat(s.right) };
  const under = (r) => r.width > 0 && r.height > 0 && r.bottom > box.top && r.right > box.left && r.left < box.right;
  const found = [];
  for (const e of main.querySelectorAll('article *')) {
    const own = e.matches('button, input, textarea, select, img, [role="button"], [tabindex]') || [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
    if (own && under(e.getBoundingClientRect())) found.push('under it at the end: ' + (e.getAttribute('aria-label') || e.textContent.trim().slice(0, 30) || e.tagName));
  }
  for (const turn of document.querySelectorAll('nav[aria-label="Páginas de la actividad"] button')) {
    if (under(turn.getBoundingClientRect()) && turn.getBoundingClientRect().top < box.top + parseFloat(s.height)) found.push('over "' + turn.getAttribute('aria-label') + '"');
  }
  return found;`;

/**
 * The page scrolled from its top to its end in steps: at each, the controls
 * and texts the page shows that the round button (a circle) stands over.
 */
const UNDER_IT_ANYWHERE = `
  const done = arguments[arguments.length - 1];
  const b = document.querySelector('body > button[data-floating-button]');
  const main = document.querySelector('main');
  const s = getComputedStyle(b);
  // Where it stands at rest, whatever its bounce.
  const radius = parseFloat(s.width) / 2;
  const cx = innerWidth - parseFloat(s.right) - radius;
  const cy = innerHeight - parseFloat(s.bottom) - radius;
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  (async () => {
    const found = new Set();
    const steps = 6;
    for (let i = 0; i <= steps; i++) {
      main.scrollTop = ((main.scrollHeight - main.clientHeight) * i) / steps;
      await frame();
      await frame();
      const m = main.getBoundingClientRect();
      const view = { left: m.left + main.clientLeft, top: m.top + main.clientTop, right: m.left + main.clientLeft + main.clientWidth, bottom: m.top + main.clientTop + main.clientHeight };
      for (const e of main.querySelectorAll('article *')) {
        const own = e.matches('button, input, textarea, select, a[href], [role="button"], [role="status"], [tabindex="0"]') || [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
        if (!own || e.closest('.sr-only, [data-status-region]')) continue;
        const r = e.getBoundingClientRect();
        // Only what the page shows counts: the part inside its scrolling area.
        const left = Math.max(r.left, view.left), right = Math.min(r.right, view.right);
        const top = Math.max(r.top, view.top), bottom = Math.min(r.bottom, view.bottom);
        if (right - left < 1 || bottom - top < 1) continue;
        const dx = cx - Math.max(left, Math.min(cx, right));
        const dy = cy - Math.max(top, Math.min(cy, bottom));
        if (dx * dx + dy * dy < (radius - 1) ** 2) found.add((e.getAttribute('aria-label') || e.textContent.trim().slice(0, 30) || e.tagName) + ' at ' + Math.round(main.scrollTop) + ' px down');
      }
    }
    main.scrollTop = 0;
    return [...found];
  })().then(done);`;

/**
 * Scrolls the page so that its last control stands under the button, with the
 * keyboard on the control before it: {control, before: its name}.
 */
const UNDER_IT_NOW = `
  ${FAB_TOP}
  const b = document.querySelector(arguments[0]);
  const main = document.querySelector('main');
  const controls = [...main.querySelectorAll('article button, article input, article [tabindex="0"]')].filter((c) => !c.disabled && c.getBoundingClientRect().height > 0);
  const control = controls.at(-1);
  const previous = controls.at(-2);
  if (!control || !previous) return { control: null };
  previous.focus({ preventScroll: true });
  main.scrollTop += control.getBoundingClientRect().top - (fabTop(b) + 8);
  return { control, before: control.getAttribute('aria-label') || control.textContent.trim() };`;
