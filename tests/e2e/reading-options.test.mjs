// The reading options in the real program, in one session against the sample
// service. The book reader at every contrast level, with a large text and no
// text background: its page text is measured against the picture around its
// glyphs (screenshot pixels), its chrome and every book activity against
// their computed backgrounds. The booklet pages with many block types under
// every theme with the largest letters and the widest spacing: every text and
// field is measured against its computed background, and the size and spacing
// must have reached the reading passages and the fields. Everything must
// reach 4.5:1 (3:1 for large text), and every icon 3:1 against its ground. A drawn arrow keeps its ends on the boxes
// it joins when the letter size changes on the open page, and a drawn and a
// fixed arrow meet their ends on a zoomed page. Screenshots go to
// AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { atWindowSizes, openRoute, screenshot, setRange, settle, settledScreenshot, storeSetting, visitorSession, waitFor } from './harness.mjs';
import { measureIcons, measureTexts as paintedTexts, unmarkedDisabled } from './contrast.mjs';
import { measureTextOverPicture, measureTexts } from './reading-measure.mjs';
import { READY, screens } from './screens.mjs';
import { brokenWords, crampedControls, crampedFields, crowdedTiles, sidewaysFaults, smallTitles } from './sweep/layout.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-reading-options-shots');
const BOOK = 'el-pollito-pito';
const BOOK_LEVELS = [
  'Contraste Normal: colores de siempre',
  'Contraste Sepia: fondo sepia cálido con texto negro',
  'Contraste Papel: fondo de papel antiguo con texto negro',
  'Contraste Noche: fondo oscuro con texto amarillo',
  'Contraste Verde: fondo verde suave con resaltado amarillo',
];

const go = (driver, fragment) => driver.executeScript('location.hash = arguments[0]', fragment);
const click = (driver, css) =>
  driver.executeScript(`const e = document.querySelector(arguments[0]); if (!e) throw new Error('no ' + arguments[0]); e.click();`, css);

const below = (texts, where) => texts.filter((t) => t.ratio < t.need).map((t) => `${where}: "${t.text}" ${t.ratio}:1`);
// Icons under 3:1 against their ground, a disabled control's too: it is greyed, never faded.
const faintIcons = async (driver, root, where) => below(await measureIcons(driver, root), `${where} icon`);
// Disabled buttons with no edge of 3:1 to tell them from usable ones.
const unmarked = async (driver, root, where) => (await unmarkedDisabled(driver, root)).map((name) => `${where}: disabled "${name}" has no edge of 3:1`);
// The book page's picture: hidden (for the glyph mask), shown, or repainted
// in the page text's own colour, the worst picture text can stand on.
const PICTURE = `document.querySelector('main img[alt^="Página"]')`;
const hidePicture = (driver, hidden) => driver.executeScript(`${PICTURE}.style.visibility = arguments[0] ? 'hidden' : ''`, hidden);
const paintPictureInTextColour = (driver) =>
  driver.executeAsyncScript(
    `const done = arguments[0];
     const img = ${PICTURE};
     const colour = getComputedStyle(document.querySelector('main .book-text-block > div')).color;
     const canvas = Object.assign(document.createElement('canvas'), { width: img.naturalWidth, height: img.naturalHeight });
     const g = canvas.getContext('2d');
     g.fillStyle = colour;
     g.fillRect(0, 0, canvas.width, canvas.height);
     img.onload = () => done(true);
     img.src = canvas.toDataURL();`,
  );

// A booklet page's header: its title, or its evaluation pill, shown whole (no
// line clipped or cut short) inside the bar and clear of the bar's buttons,
// so a child knows which booklet this is in any window. One line each.
const headerFaults = (driver) =>
  driver.executeScript(
    `const out = [];
     const title = document.querySelector('header [data-testid="header-title"], header [data-testid="evaluation-pill"]');
     if (!title) return out;
     const words = JSON.stringify(title.textContent.trim().slice(0, 40));
     if (title.scrollHeight > title.clientHeight + 1 || title.scrollWidth > title.clientWidth + 1) out.push('header title ' + words + ' cut short');
     const bar = title.closest('header').getBoundingClientRect();
     const range = document.createRange();
     range.selectNodeContents(title);
     const lines = [...range.getClientRects()].filter((r) => r.width > 0.5 && r.height > 0.5);
     if (lines.some((r) => r.top < bar.top - 0.5 || r.bottom > bar.bottom + 0.5 || r.left < bar.left - 0.5 || r.right > bar.right + 0.5)) out.push('header title ' + words + ' runs out of the bar');
     for (const control of title.closest('header').querySelectorAll('a, button')) {
       const c = control.getBoundingClientRect();
       if (lines.some((r) => r.left < c.right && r.right > c.left && r.top < c.bottom && r.bottom > c.top)) out.push('header title ' + words + ' over ' + JSON.stringify(control.getAttribute('aria-label')));
     }
     return out;`,
  );

async function openBookPage(driver) {
  await go(driver, `#/leer/${BOOK}`);
  await waitFor(
    driver,
    () => driver.executeScript(`return document.querySelectorAll('main .book-text-block').length > 0 && !!${PICTURE}?.complete`),
    'the page text',
  );
}

// Booklet pages with many block types: a reading passage, fill-in fields,
// letter boxes, letter tiles and sub-activities, a crossword.
const BOOKLET_PAGES = [
  { name: 'story', route: '#/fasciculo/lectura-y-escritura/el-zorro', block: 'story-reading' },
  { name: 'story-blanks', turn: true, block: 'story-fill-blanks' },
  { name: 'signs', route: '#/fasciculo/lectura-y-escritura/letreros', block: 'sign-fill' },
  { name: 'maths-review', route: '#/fasciculo/matematicas/repaso', block: 'letter-tiles' },
  { name: 'spelling', route: '#/fasciculo/juegos-de-palabras/escribimos', block: 'image-spelling' },
  { name: 'crossword', turn: true, block: 'crossword' },
];
const THEMES = ['Normal', 'Crema', 'Oscuro', 'Alto', 'Amarillo'];
const LARGE = { 'Tamaño de letra': 28, 'Espaciado entre letras': 0.35, 'Espaciado entre palabras': 0.5, Interlineado: 2.5 };

async function openBookletPage(driver, page) {
  if (page.turn) await click(driver, 'button[aria-label="Siguiente"]');
  else {
    // A booklet route opens on its first page only when it is not the one on show.
    await go(driver, '#/');
    await waitFor(driver, () => driver.executeScript(`return !document.querySelector('.activity-page')`), 'the booklet page to close');
    await go(driver, page.route);
  }
  try {
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('main [data-block-type="${page.block}"]')`), page.name);
  } catch (e) {
    await screenshot(driver, path.join(SHOTS, `failed-${page.name}.png`));
    throw e;
  }
  await settle(driver);
}

async function withBookletPanel(driver, act) {
  await click(driver, '[aria-label="Configuración de accesibilidad"]');
  await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('[aria-label="Ajustes de accesibilidad"]')`), 'the panel');
  await act();
  await click(driver, '[aria-label="Ajustes de accesibilidad"] [aria-label="Cerrar"]');
  await waitFor(driver, () => driver.executeScript(`return !document.querySelector('[aria-label="Ajustes de accesibilidad"]')`), 'the panel to close');
}

// What the reading settings act on: the passage's first paragraph and the
// first field of the fill-in story.
const STYLE_OF = `const e = document.querySelector(arguments[0]); const s = getComputedStyle(e);
  return { fontSize: parseFloat(s.fontSize), letterSpacing: parseFloat(s.letterSpacing) || 0, wordSpacing: parseFloat(s.wordSpacing) || 0, lineHeight: parseFloat(s.lineHeight) };`;
const PASSAGE = 'main [data-block-type="story-reading"] p';
const FIELD = 'main [data-block-type="story-fill-blanks"] input';

// An arrow's head against the box it points at, as the offsets of the head's
// tip from the middle of the side it points at ('top': pointing down onto the
// box's top edge, 'left': pointing right onto its left edge), in pixels; null
// until the arrow is drawn whole.
const headOffset = (driver, head, target, side) =>
  driver.executeScript(
    `const head = document.querySelector(arguments[0]);
     if (!head || head.getAttribute('opacity') === '0') return null;
     const tip = head.getBoundingClientRect();
     const box = document.querySelector(arguments[1]).getBoundingClientRect();
     return arguments[2] === 'top'
       ? { dx: Math.round(tip.left + tip.width / 2 - (box.left + box.width / 2)), dy: Math.round(tip.bottom - box.top) }
       : { dx: Math.round(tip.right - box.left), dy: Math.round(tip.top + tip.height / 2 - (box.top + box.height / 2)) };`,
    head,
    target,
    side,
  );
const arrowOnTarget = (offset) => offset !== null && Math.abs(offset.dx) <= 3 && Math.abs(offset.dy) <= 3;

// A joined pair of the arrow matching page, the arrow anchored at the middle
// of the top edge of the word it points at.
const ARROW_BLOCK = 'main [data-block-type="matching-pairs"]';
const ARROW_FROM = 'Seleccionar imagen de pez';
const ARROW_TO = 'Seleccionar palabra pez';
const inArrowBlock = (label) => `${ARROW_BLOCK} [aria-label="${label}"]`;
// Joined, the word is named by what it is joined with: it is found by a mark set before.
const ARROW_END = `${inArrowBlock(ARROW_TO)}, ${ARROW_BLOCK} [data-arrow-end]`;
const markArrowEnd = (driver) => driver.executeScript(`document.querySelector(arguments[0]).dataset.arrowEnd = ''`, inArrowBlock(ARROW_TO));
const arrowHeadOffset = (driver) => headOffset(driver, `${ARROW_BLOCK} svg > g`, ARROW_END, 'top');
// News parts fill's first fixed arrow, from the top left card to the left edge of the news page's date.
const PARTS_BLOCK = 'main [data-block-type="news-parts-fill"]';
const fixedHeadOffset = (driver) =>
  headOffset(driver, `${PARTS_BLOCK} svg[overflow="auto"] > g`, `${PARTS_BLOCK} [id$="news-anchor-date"]`, 'left');
const letterSize = (driver) => driver.executeScript(`return parseFloat(getComputedStyle(document.querySelector(arguments[0])).fontSize)`, ARROW_END);

// The booklet page on show: the pages beside it are drawn ahead, hidden.
const ON_SHOW = 'main article:not([hidden] *)';
// A booklet page's own title, and a sequence cover's heading (a cover page's title is its block's).
const PAGE_TITLE = 'main article > div > h1, main .sequence-cover :is(h1, h2, h3)';

// Turns the booklet's pages, each awaited by its title, until one with a sub-activity's star.
const TO_THE_SUB_ACTIVITY = `return (async () => {
  const until = async (find) => { for (;;) { const hit = find(); if (hit) return hit; await new Promise(requestAnimationFrame); } };
  const title = () => document.querySelector('${ON_SHOW} h1')?.textContent;
  while (!document.querySelector('${ON_SHOW} [role="img"][aria-label^="Sub-actividad"]')) {
    const was = title();
    (await until(() => document.querySelector('button[aria-label="Siguiente"]'))).click();
    await until(() => title() !== undefined && title() !== was);
  }
})()`;

// Turns the booklet's pages, back or on as the titles' order says, until the one with the title `target`.
const TO_THE_PAGE = (titles, target) => `return (async () => {
  const until = async (find) => { for (;;) { const hit = find(); if (hit) return hit; await new Promise(requestAnimationFrame); } };
  const order = ${JSON.stringify(titles)};
  const title = () => document.querySelector('${ON_SHOW} h1')?.textContent;
  for (let was = await until(title); was !== ${JSON.stringify(target)}; was = await until(() => title() !== was && title())) {
    const back = order.indexOf(was) > order.indexOf(${JSON.stringify(target)});
    (await until(() => document.querySelector(back ? 'button[aria-label="Anterior"]' : 'button[aria-label="Siguiente"]'))).click();
  }
})()`;

// Literacy booklet pages whose blocks set words beside buttons, fields and
// headings: at the largest letters these go under one another, not past the page.
const NARROW_PAGES = [
  { route: 'lengua-espanola/ordena-las-letras', titles: ['Ordena las letras'], pages: { 'Ordena las letras': 'word-unscramble' } },
  { route: 'lectura-y-escritura/letreros', titles: ['Letreros de la calle', 'Ordenamos letreros', 'Contamos palabras'], pages: { 'Ordenamos letreros': 'sign-ordering', 'Contamos palabras': 'word-count' } },
  {
    route: 'lectura-y-escritura/cartas',
    titles: ['Cartas y mensajes', 'Escribimos una invitación', 'Buscamos errores', 'Mensajes con la abuela', 'Las partes de una carta'],
    pages: {
      'Cartas y mensajes': 'message-fill-blanks',
      'Escribimos una invitación': 'message-card-writing',
      'Buscamos errores': 'spot-differences',
      'Mensajes con la abuela': 'chat-punctuation',
      'Las partes de una carta': 'labeled-diagram',
    },
  },
  {
    route: 'lectura-y-escritura/el-periodico',
    titles: ['El periódico de la escuela', 'Partes de la noticia', '¿Qué es cada cosa?'],
    pages: { 'El periódico de la escuela': 'news-question-match', 'Partes de la noticia': 'news-parts-fill' },
  },
  { route: 'lectura-y-escritura/letras-parecidas', titles: ['La be y la de'], pages: { 'La be y la de': 'vowel-highlight' } },
  { route: 'lectura-y-escritura/el-zorro', titles: ['El zorro y las uvas', 'Completamos la fábula', 'Ordenamos'], pages: { Ordenamos: 'word-ordering' } },
  {
    route: 'lectura-y-escritura/el-abecedario',
    titles: ['El abecedario', 'Letra cursiva', 'Mayúsculas y minúsculas', 'Nombres de mis compañeros'],
    pages: { 'El abecedario': 'alphabet-grid', 'Letra cursiva': 'alphabet-cursive-grid', 'Mayúsculas y minúsculas': 'alphabet-fill-grid', 'Nombres de mis compañeros': 'name-writing-grid' },
  },
].flatMap(({ route, titles, pages }) =>
  Object.entries(pages).map(([title, block]) => ({
    name: `booklet page ${title}`,
    titleShot: true,
    hash: `#/fasciculo/${route}`,
    opened: `return !!document.querySelector('${ON_SHOW} h1')`,
    act: TO_THE_PAGE(titles, title),
    ready: `return document.querySelector('${ON_SHOW} h1')?.textContent === ${JSON.stringify(title)} && !!document.querySelector('${ON_SHOW} [data-block-type="${block}"]')`,
  })),
);

// The sequence activity from its first picture to its last text, each placed as it comes.
const PLACE_EVERY_SCENE = `return (async () => {
  const frame = () => new Promise(requestAnimationFrame);
  for (const pool of ['picture-pool', 'text-pool']) {
    while (!document.querySelector('[data-testid="' + pool + '"]')) await frame();
    for (let b; (b = document.querySelector('[data-testid="' + pool + '"] button')); await frame()) b.click();
  }
})()`;

// Book activities answered by a pick of their first option: the options not
// picked are greyed, not faded, and still read.
const ANSWERS = {
  5: 'main button[aria-label^="Seleccionar "]',
  7: 'ol[aria-label="Finales posibles"] button[aria-pressed]',
};

async function answeredActivity(driver, level, n) {
  const where = `level ${level} activity ${n} answered`;
  await click(driver, ANSWERS[n]);
  await waitFor(driver, () => driver.executeScript(`return [...document.querySelectorAll(arguments[0])].every((b) => b.disabled)`, ANSWERS[n]), `${where}: the options locked`);
  await settledScreenshot(driver, path.join(SHOTS, `book-level-${level}-activity-${n}-answered.png`));
  // A faded option may read here, at large letters, yet not at the default ones.
  const faded = (await paintedTexts(driver, 'main')).filter((t) => t.faded).map((t) => `${where}: "${t.text}" faded`);
  return [...below(await measureTexts(driver, 'main'), where), ...faded, ...(await faintIcons(driver, 'main', where)), ...(await unmarked(driver, 'main', where))];
}

// Page 2's description button while its sound starts (held starting here):
// it cannot be pressed, and shows it greyed and edged, not faded.
async function describingStarts(driver, level) {
  const where = `level ${level} description starting`;
  const BUTTON = 'main button[aria-label="Reproducir descripción de audio"]';
  await click(driver, 'main button[aria-label="Ir a la página siguiente"]');
  await waitFor(driver, () => driver.executeScript(`return !!document.querySelector(arguments[0])`, BUTTON), `${where}: page 2's description`);
  await driver.executeScript(
    `const audio = document.querySelector(arguments[0]).previousElementSibling;
     if (audio?.tagName !== 'AUDIO') throw new Error('no description audio');
     audio.play = () => new Promise(() => {});
     document.querySelector(arguments[0]).click();`,
    BUTTON,
  );
  await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('main [data-testid="description-starting"]')`), `${where}: the button starting`);
  await settledScreenshot(driver, path.join(SHOTS, `book-level-${level}-description-starting.png`));
  const found = [...(await faintIcons(driver, 'main', where)), ...(await unmarked(driver, 'main', where))];
  await click(driver, 'main button[aria-label="Ir a la página anterior"]');
  await waitFor(driver, () => driver.executeScript(`return !document.querySelector('main [data-testid="description-starting"]') && ${PICTURE}?.alt === 'Página 1'`), `${where}: back on page 1`);
  return found;
}

describe('reading options reach the page text and the blocks', () => {
  const session = visitorSession();

  test('book reader: every contrast level keeps the page text, the chrome and the activities readable', async () => {
    const { driver } = session.app;
    const failures = [];
    const figures = [];
    for (const [level, description] of BOOK_LEVELS.entries()) {
      await openBookPage(driver);
      await click(driver, 'button[aria-label="Accesibilidad"]');
      await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('button[aria-label="${description}"]')`), 'the level buttons');
      await click(driver, `button[aria-label="${description}"]`);
      await setRange(driver, '[role="group"][aria-label="Tamaño del Texto"] input', 36);
      await setRange(driver, '[role="group"][aria-label="Fondo del Texto"] input', 0);
      // No text background: its step down is disabled.
      await driver.executeScript(`document.querySelector('[role="group"][aria-label="Fondo del Texto"]').scrollIntoView({ block: 'center' })`);
      await settledScreenshot(driver, path.join(SHOTS, `book-level-${level}-options.png`));
      failures.push(...(await unmarked(driver, '[role="group"][aria-label="Fondo del Texto"]', `level ${level} options`)));
      await click(driver, 'button[aria-label="Accesibilidad"]');
      await waitFor(driver, () => driver.executeScript(`return !document.querySelector('button[aria-label="${description}"]')`), 'the panel to close');
      await waitFor(
        driver,
        async () => (await driver.executeScript(`return document.documentElement.dataset.contrast ?? '0'`)) === String(level),
        `level ${level}`,
      );
      // The sample book's blocks are 30 px at the default 18: twice that at 36.
      await waitFor(
        driver,
        async () => (await driver.executeScript(`return getComputedStyle(document.querySelector('main .book-text-block > div')).fontSize`)) === '60px',
        `level ${level}: the page text at 60 px`,
      );

      await settle(driver);
      await hidePicture(driver, true);
      await settle(driver);
      const mask = await driver.takeScreenshot();
      await hidePicture(driver, false);
      await settledScreenshot(driver, path.join(SHOTS, `book-level-${level}.png`));
      const onPicture = await measureTextOverPicture(driver, mask, await driver.takeScreenshot(), 'main .book-text-block > div');
      await paintPictureInTextColour(driver);
      await settledScreenshot(driver, path.join(SHOTS, `book-level-${level}-worst-picture.png`));
      const onWorst = await measureTextOverPicture(driver, mask, await driver.takeScreenshot(), 'main .book-text-block > div');
      figures.push({ level, onPicture, onWorst });
      for (const block of [...onPicture, ...onWorst]) {
        assert.ok(block.glyphPixels > 500, `level ${level}: the glyphs of "${block.text}" were found`);
        if (block.low < 4.5) failures.push(`level ${level} page text "${block.text}" ${block.low}:1 against what surrounds it`);
      }
      await settle(driver);
      failures.push(...below(await measureTexts(driver, 'body', '.book-text-block'), `level ${level}`));
      failures.push(...(await faintIcons(driver, 'body', `level ${level}`)), ...(await unmarked(driver, 'body', `level ${level}`)));
      failures.push(...(await describingStarts(driver, level)));

      await go(driver, `#/leer/${BOOK}/actividades`);
      await waitFor(driver, () => driver.executeScript(`return document.querySelectorAll('li > button[aria-label]').length === 7`), 'the activities');
      await settledScreenshot(driver, path.join(SHOTS, `book-level-${level}-activities.png`));
      failures.push(...below(await measureTexts(driver, 'body'), `level ${level} activities`));
      failures.push(...(await faintIcons(driver, 'body', `level ${level} activities`)), ...(await unmarked(driver, 'body', `level ${level} activities`)));
      for (let n = 1; n <= 7; n++) {
        await go(driver, `#/leer/${BOOK}/actividades/${n}`);
        await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('[data-testid="activity-title-chip"] h1')`), `activity ${n}`);
        await settledScreenshot(driver, path.join(SHOTS, `book-level-${level}-activity-${n}.png`));
        failures.push(...below(await measureTexts(driver, 'body'), `level ${level} activity ${n}`));
        failures.push(...(await faintIcons(driver, 'body', `level ${level} activity ${n}`)), ...(await unmarked(driver, 'body', `level ${level} activity ${n}`)));
        if (ANSWERS[n]) failures.push(...(await answeredActivity(driver, level, n)));
      }
    }
    console.log(JSON.stringify(figures));
    // Back to level 0, so that the booklets below show their own themes.
    await openBookPage(driver);
    await click(driver, 'button[aria-label="Accesibilidad"]');
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('button[aria-label="${BOOK_LEVELS[0]}"]')`), 'the level buttons');
    await click(driver, `button[aria-label="${BOOK_LEVELS[0]}"]`);
    await waitFor(driver, () => driver.executeScript(`return !document.documentElement.dataset.contrast`), 'level 0');
    assert.deepEqual(failures, []);
  });

  test('booklet pages: every theme with the largest letters and the widest spacing', async () => {
    const { driver } = session.app;
    const failures = [];
    // The default look first, for the sizes to compare with.
    await openBookletPage(driver, BOOKLET_PAGES[0]);
    const passageBefore = await driver.executeScript(STYLE_OF, PASSAGE);
    await openBookletPage(driver, BOOKLET_PAGES[1]);
    const fieldBefore = await driver.executeScript(STYLE_OF, FIELD);

    await withBookletPanel(driver, async () => {
      for (const [label, value] of Object.entries(LARGE)) await setRange(driver, `input[type="range"][aria-label="${label}"]`, value);
    });
    for (const theme of THEMES) {
      await withBookletPanel(driver, async () => {
        await click(driver, `button[aria-label="${theme}"]`);
        // The settings stand at their largest: their steps up are disabled.
        await driver.executeScript(`document.querySelector('[aria-label="Ajustes de accesibilidad"] button[aria-disabled="true"]')?.scrollIntoView({ block: 'center' })`);
        await settledScreenshot(driver, path.join(SHOTS, `booklet-${theme.toLowerCase()}-panel.png`));
        failures.push(...(await unmarked(driver, '[aria-label="Ajustes de accesibilidad"]', `${theme} panel`)));
      });
      for (const page of BOOKLET_PAGES) {
        await openBookletPage(driver, page);
        await driver.executeScript(`document.querySelector('main [data-block-type="${page.block}"] *')?.scrollIntoView({ block: 'start' })`);
        await settledScreenshot(driver, path.join(SHOTS, `booklet-${theme.toLowerCase()}-${page.name}.png`));
        failures.push(...below(await measureTexts(driver, 'main'), `${theme} ${page.name}`));
        failures.push(...(await faintIcons(driver, 'main', `${theme} ${page.name}`)), ...(await unmarked(driver, 'body', `${theme} ${page.name}`)));
        if (page.name === 'story' && theme === 'Normal') {
          const passage = await driver.executeScript(STYLE_OF, PASSAGE);
          assert.ok(Math.abs(passage.fontSize / passageBefore.fontSize - 28 / 18) < 0.02, `passage size ${passageBefore.fontSize} → ${passage.fontSize}`);
          assert.ok(Math.abs(passage.letterSpacing - 0.35 * passage.fontSize) < 0.5, `passage letter spacing ${passage.letterSpacing}`);
          assert.ok(Math.abs(passage.wordSpacing - 0.5 * passage.fontSize) < 0.5, `passage word spacing ${passage.wordSpacing}`);
          assert.ok(
            Math.abs(passage.lineHeight / passage.fontSize - ((passageBefore.lineHeight / passageBefore.fontSize) * 2.5) / 1.5) < 0.05,
            `passage line height ${passageBefore.lineHeight} → ${passage.lineHeight}`,
          );
        }
        if (page.name === 'story-blanks' && theme === 'Normal') {
          const field = await driver.executeScript(STYLE_OF, FIELD);
          assert.ok(field.fontSize > fieldBefore.fontSize * 1.4, `field size ${fieldBefore.fontSize} → ${field.fontSize}`);
          assert.ok(field.letterSpacing > 0.3 * field.fontSize, `field letter spacing ${field.letterSpacing}`);
        }
      }
    }
    assert.deepEqual(failures, []);
  });

  test('a drawn arrow follows its ends when the letter size changes on the open page', async () => {
    const { driver } = session.app;
    await go(driver, '#/');
    await waitFor(driver, () => driver.executeScript(`return !document.querySelector('.activity-page')`), 'the booklet page to close');
    await go(driver, '#/fasciculo/juegos-de-palabras/parejas');
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('button[aria-label="Siguiente"]')`), 'the booklet page');
    await click(driver, 'button[aria-label="Siguiente"]');
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector(arguments[0])`, inArrowBlock(ARROW_FROM)), 'the pictures to join');
    // The default letter size (the tests before leave the largest).
    await withBookletPanel(driver, () => setRange(driver, 'input[type="range"][aria-label="Tamaño de letra"]', 18));

    await markArrowEnd(driver);
    await click(driver, inArrowBlock(ARROW_FROM));
    await click(driver, inArrowBlock(ARROW_TO));
    await waitFor(driver, async () => (await arrowHeadOffset(driver)) !== null, 'the arrow drawn');
    const drawn = await arrowHeadOffset(driver);
    await driver.executeScript(`document.querySelector(arguments[0]).scrollIntoView({ block: 'center' })`, ARROW_END);
    await settledScreenshot(driver, path.join(SHOTS, 'arrow-default-letters.png'));
    assert.ok(arrowOnTarget(drawn), `the arrow's head off its target as drawn: ${JSON.stringify(drawn)}`);

    const before = await letterSize(driver);
    await withBookletPanel(driver, () => setRange(driver, 'input[type="range"][aria-label="Tamaño de letra"]', 28));
    await waitFor(driver, async () => (await letterSize(driver)) > before * 1.3, 'the larger letters');
    let moved = null;
    try {
      await waitFor(driver, async () => arrowOnTarget((moved = await arrowHeadOffset(driver))), 'the arrow on its target', 5_000);
    } finally {
      await driver.executeScript(`document.querySelector(arguments[0]).scrollIntoView({ block: 'center' })`, ARROW_END);
      await settledScreenshot(driver, path.join(SHOTS, 'arrow-largest-letters.png'));
      console.log(JSON.stringify({ drawn, afterLargerLetters: moved }));
    }
  });
  test('a zoomed page stays whole across the window, its arrows meeting their ends at the largest and the default letters', async () => {
    const { driver } = session.app;
    // Goes on from the test before, on the arrow page with the largest letters.
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector(arguments[0])`, ARROW_END), 'the arrow page');
    const sides = () =>
      driver.executeScript(`const main = document.querySelector('main');
        const box = main.getBoundingClientRect();
        const page = document.querySelector('main article').getBoundingClientRect();
        return { left: Math.round(page.left - box.left), right: Math.round(box.right - page.right), sideways: main.scrollWidth - main.clientWidth };`);
    const setOptions = (letters, zoom) =>
      withBookletPanel(driver, async () => {
        await setRange(driver, 'input[type="range"][aria-label="Tamaño de letra"]', letters);
        await setRange(driver, 'input[type="range"][aria-label="Zoom"]', zoom);
      });
    const onTarget = async (name, offset) => {
      let head = null;
      try {
        await waitFor(driver, async () => arrowOnTarget((head = await offset(driver))), `${name}: the arrow on its target`, 5_000);
      } finally {
        await settledScreenshot(driver, path.join(SHOTS, `${name}.png`));
        console.log(JSON.stringify({ name, head }));
      }
    };
    try {
      // An arrow drawn on the zoomed page.
      for (const letters of [28, 18])
        for (const zoom of [150, 75]) {
          await setOptions(letters, zoom);
          await settle(driver);
          const at = await sides();
          assert.ok(at.left >= 0 && at.right >= 0 && at.sideways <= 1, `zoom ${zoom}: the page cut at a side or scrolling sideways: ${JSON.stringify(at)}`);
          await click(driver, `${ARROW_BLOCK} :is(button, [role="button"])[aria-label="Reiniciar actividad"]`);
          await waitFor(driver, async () => (await arrowHeadOffset(driver)) === null, 'the arrows gone');
          await markArrowEnd(driver);
          await click(driver, inArrowBlock(ARROW_FROM));
          await click(driver, inArrowBlock(ARROW_TO));
          await onTarget(`arrow-letters-${letters}-zoom-${zoom}`, arrowHeadOffset);
        }

      // News parts fill's fixed arrows, on a page opened zoomed.
      for (const letters of [28, 18])
        for (const zoom of [150, 75]) {
          await setOptions(letters, zoom);
          await go(driver, '#/');
          await waitFor(driver, () => driver.executeScript(`return !document.querySelector('.activity-page')`), 'the booklet page to close');
          await go(driver, '#/fasciculo/lectura-y-escritura/el-periodico');
          await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('button[aria-label="Siguiente"]')`), 'the booklet page');
          await click(driver, 'button[aria-label="Siguiente"]');
          await waitFor(driver, async () => (await fixedHeadOffset(driver)) !== null, 'the fixed arrows');
          // The largest letters on the zoomed page stack the cards above and below the newspaper.
          const stacked = await driver.executeScript(
            `return getComputedStyle(document.querySelector(arguments[0])).gridTemplateColumns.split(' ').length === 1`,
            `${PARTS_BLOCK} [class~="@container"] > .grid`,
          );
          await onTarget(`fixed-arrow-letters-${letters}-zoom-${zoom}${stacked ? '-stacked' : ''}`, fixedHeadOffset);
        }
    } finally {
      await setOptions(18, 100);
    }
  });

  test('the narrowest window with the largest letters: every screen keeps its texts and controls in reach', async () => {
    const { driver } = session.app;
    // The largest of every reading option; the page picture zoomed past the window scrolls, by choice.
    // The booklets' letters in their own font, and then in the low-vision font, whose letters are wider.
    const booklets = (font) => ({ state: { fontSize: 28, letterSpacing: 0.35, wordSpacing: 0.5, lineHeight: 2.5, zoom: 150, ...(font ? { fontFamily: font } : {}) }, version: 4 });
    await storeSetting(driver, 'books-accessibility', { state: { textSize: 48, readerScale: 1.5, imageScale: 2 }, version: 1 });
    await storeSetting(driver, 'fasciculos-accessibility', booklets(null));
    const click = (css) => `document.querySelector(${JSON.stringify(css)}).click()`;
    const list = [
      { name: 'login', hash: '#/login', ready: `return !!document.querySelector('input[type=email]')` },
      // The book's screens have no blocks: every button of theirs keeps its padding, and the
      // activity index's heading is drawn smaller before a word of it breaks.
      ...screens(false).map((screen) =>
        screen.group !== 'book' ? screen : { ...screen, controls: 'main', ...(screen.name === 'activity index' ? { titles: 'main h2' } : {}) },
      ),
      // The story scenes' texts under their pictures, every slot filled.
      { name: 'book activity 4 with its texts placed', controls: 'main', hash: `#/leer/${BOOK}/actividades/4`, opened: `return !!document.querySelector('[data-testid="picture-pool"] button')`, act: PLACE_EVERY_SCENE, ready: `return !!document.querySelector('[data-verdict]')` },
      // Booklet pages, zoomed to 150 %, with several block types each: their words stay whole
      // wherever their column could hold them, in the narrowest window too.
      // Steps as picture cards and as a list, each with its materials.
      { name: 'booklet page with steps', hash: '#/fasciculo/juegos-de-palabras/barco', ready: `return !!document.querySelector('${ON_SHOW} [data-block-type="instruction-steps"]')` },
      // A table to fill in and a chalkboard's exercises. With the largest letters the table's
      // two columns are narrower than its words, which break inside their cells; the board grows
      // taller than the window, and its exercise's field must still come in sight.
      { name: 'booklet page with a table', brokenWords: true, act: click('button[aria-label="Siguiente"]'), ready: `return !!document.querySelector('${ON_SHOW} [data-block-type="chalkboard-exercises"]')`, uncovered: `${ON_SHOW} [aria-label^="Respuesta para"]` },
      // A page with a sub-activity's star beside its title, a word box and labelled answer lines, its activity's third.
      { name: 'booklet page with a sub-activity', hash: '#/fasciculo/juegos-de-palabras/barco', opened: `return !!document.querySelector('main article h1')`, act: TO_THE_SUB_ACTIVITY, ready: `return !!document.querySelector('main [data-block-type="free-writing"]')` },
      // A word box whose heading speaks its words, and words with letters to fill in.
      { name: 'booklet page with a word box', hash: '#/fasciculo/lengua-espanola/las-vocales', opened: `return !!document.querySelector('main article [data-block-type]')`, act: click('button[aria-label="Siguiente"]'), ready: `return !!document.querySelector('${ON_SHOW} [data-block-type="fill-missing-letters"]')` },
      // Sections, letter tiles and a group of sub-activities.
      { name: 'booklet review page', hash: '#/fasciculo/matematicas/repaso', ready: `return !!document.querySelector('main [data-block-type="sub-activity-group"]')` },
      // Pages of the maths and word-game booklets, one row a page, an activity's later pages after its
      // first (the review's second page first): their cards, tags, notebooks and buttons once ran past
      // a 400 px window or cut their texts.
      ...[
        ['self-assessment', null, 'self-assessment-traffic-light'],
        ['pictures and words to choose', '#/fasciculo/juegos-de-palabras/miramos', 'image-word-selection'],
        ['names to choose', null, 'name-selection'],
        ['pictures to spell', '#/fasciculo/juegos-de-palabras/escribimos', 'image-spelling'],
        ['a crossword', null, 'crossword'],
        ['words to cut apart', null, 'word-separation'],
        ['a notebook list', '#/fasciculo/juegos-de-palabras/mercado', 'number-mark'],
        ['lists to complete', null, 'category-add-item'],
        ['a shopping list', null, 'shopping-list-selection'],
        ['a sequence cover', '#/fasciculo/matematicas/numeros', 'sequence-cover'],
        ['the tens to read', null, 'text'],
        ['a multiplication table', '#/fasciculo/matematicas/tablas', 'multiplication-table'],
        ['shares in groups', null, 'division-diagram'],
        ['price boards', '#/fasciculo/matematicas/la-tienda', 'price-board'],
        ['money to count', null, 'money-amount'],
        ['problems to solve', '#/fasciculo/matematicas/problemas', 'word-problem-solver'],
        ['strategies to compare', null, 'strategy-analysis'],
        ['an estimate and heights', '#/fasciculo/matematicas/medidas', 'height-compare'],
        ['a chart and a calendar', null, 'calendar-month'],
        ['fractions', '#/fasciculo/matematicas/fracciones', 'fraction-visual'],
        ['grids to colour', null, 'grid-coloring'],
      ].map(([what, hash, type]) => ({
        name: `booklet page with ${what}`,
        ...(hash ? { hash } : { act: click('button[aria-label="Siguiente"]') }),
        ready: `return !!document.querySelector('${ON_SHOW} [data-block-type="${type}"]')`,
      })),
      ...NARROW_PAGES,
      // The booklet page's two side panels, one after the other.
      { name: 'booklet page index', hash: '#/fasciculo/lengua-espanola/las-vocales', opened: `return !!document.querySelector('main article [data-block-type]')`, act: click('button[aria-label="Índice de páginas"]'), ready: `return !!document.querySelector('nav[aria-label="Índice de actividades"]')` },
      { name: 'booklet page options', act: `${click('button[aria-label="Índice de páginas"]')}; ${click('button[aria-label="Configuración de accesibilidad"]')}`, ready: `return !document.querySelector('nav[aria-label="Índice de actividades"]') && !!document.querySelector('[aria-label="Ajustes de accesibilidad"]')` },
    ];
    const problems = [];
    // Each pass reloads the program, which reads the stored options anew.
    const pass = (font) => async (width, height) => {
      await driver.navigate().refresh();
      const where = `${width}×${height}${font ? ` in ${font}` : ''}`;
      const shot = `narrow-${width}${font ? `-${font}` : ''}`;
      for (const screen of list) {
        if (screen.hash) await openRoute(driver, screen.hash);
        if (screen.opened) await waitFor(driver, () => driver.executeScript(screen.opened), `${screen.name} opened`, 30_000);
        if (screen.act) await driver.executeScript(screen.act);
        await waitFor(driver, () => driver.executeScript(screen.ready ?? READY), screen.name, 30_000);
        await waitFor(driver, () => driver.executeScript(READY), `${screen.name} settled`, 30_000);
        // Pictures change the layout as they arrive, and a side panel measured mid-slide stands partly outside the page.
        await settle(driver);
        await screenshot(driver, path.join(SHOTS, `${shot}-${screen.name.replace(/\W+/g, '-')}.png`));
        // A zoomed page picture scrolls by choice, and so does a block's part that cannot wrap (a chart, a grid of cells).
        for (const fault of await sidewaysFaults(driver, '.book-page-area, .side-scroll')) problems.push(`${screen.name} at ${where}: ${fault}`);
        // A word breaks only where even its column cannot hold it: boxes side by side stack first.
        // A booklet page's title breaks none: it is drawn smaller instead, but never under the reader's letter size.
        const whole = screen.titles ? `${PAGE_TITLE}, ${screen.titles}` : PAGE_TITLE;
        if (!screen.brokenWords) for (const fault of await brokenWords(driver, { whole })) problems.push(`${screen.name} at ${where}: ${fault}`);
        for (const fault of await smallTitles(driver, PAGE_TITLE)) problems.push(`${screen.name} at ${where}: ${fault}`);
        for (const fault of await headerFaults(driver)) problems.push(`${screen.name} at ${where}: ${fault}`);
        // A button keeps its padding round its label (a block's, and any of the book's screens), and a field room for a few letters.
        for (const fault of await crampedControls(driver, screen.controls ?? '[data-block-type]')) problems.push(`${screen.name} at ${where}: ${fault}`);
        for (const fault of await crampedFields(driver, '[data-block-type]')) problems.push(`${screen.name} at ${where}: ${fault}`);
        // A tile keeps room round its letters.
        for (const fault of await crowdedTiles(driver, '[data-block-type]')) problems.push(`${screen.name} at ${where}: ${fault}`);
        // A control scrolled into view is the one a tap there reaches, not a box pinned over it.
        if (screen.uncovered) {
          await driver.executeScript(`document.querySelector(arguments[0]).scrollIntoView({ block: 'center' })`, screen.uncovered);
          await settle(driver);
          const over = await driver.executeScript(
            `const e = document.querySelector(arguments[0]);
             const r = e.getBoundingClientRect();
             const top = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
             if (top === e) return null;
             return top ? top.tagName.toLowerCase() + ' ' + JSON.stringify((top.getAttribute('aria-label') || top.textContent || '').trim().slice(0, 30)) : 'nothing';`,
            screen.uncovered,
          );
          if (over !== null) problems.push(`${screen.name} at ${where}: ${screen.uncovered} scrolled into view lies under ${over}`);
        }
        if (screen.titleShot) {
          await driver.executeScript(`document.querySelector(arguments[0]).scrollIntoView({ block: 'start' })`, `${ON_SHOW} > div > h1`);
          await settle(driver);
          await screenshot(driver, path.join(SHOTS, `${shot}-${screen.name.replace(/\W+/g, '-')}-title.png`));
        }
        // Each block of the page on its own, as far as the window shows it.
        if (screen.titleShot) {
          for (const [n, block] of (await driver.findElements({ css: `${ON_SHOW} [data-block-type]` })).entries()) {
            // The wrapper has no box of its own: its first drawn box comes into view.
            await driver.executeScript(
              `[...arguments[0].querySelectorAll('*')].find((e) => e.getBoundingClientRect().height > 0)?.scrollIntoView({ block: 'start' })`,
              block,
            );
            await settle(driver);
            await screenshot(driver, path.join(SHOTS, `${shot}-${screen.name.replace(/\W+/g, '-')}-block-${n + 1}.png`));
          }
        }
      }
    };
    await atWindowSizes(driver, [[400, 600], [600, 600]], pass(null));
    await storeSetting(driver, 'fasciculos-accessibility', booklets('atkinson'));
    await atWindowSizes(driver, [[400, 600]], pass('atkinson'));
    assert.deepEqual(problems, []);
  });
});
