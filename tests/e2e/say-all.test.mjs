// A blind child reads a booklet page with the screen reader's own keys: Orca's
// "read everything" (keypad plus) from the page's heading, and Tab from field to
// field, with real X keys. WebKit's text for screen readers once crashed the
// page's web process on both (a landmark of icon buttons with no text of its
// own, a field's unseen copy that counted as text, a field or picture laid out
// in no line of text); the host says so in its log, and the test fails on that
// line.
import assert from 'node:assert/strict';
import { after, describe, test } from 'node:test';

import { PAGE, openBookletPage, samplePages } from './booklet-pages.mjs';
import { openRoute, pressSystemKey, visitorSession, waitFor } from './harness.mjs';
import { startOrca } from './orca.mjs';
import { READY } from './screens.mjs';

// Pages read whole, each activity's first on arrival from another screen and a later one turned
// to with "Siguiente" and the keyboard's Return from the page before it, as a child turns the
// pages (from the button say-all once read nothing). WHOLE pages are heard with their controls'
// words and their pictures' descriptions, and say no "link" but for a real link: a <button> or
// a field stands in WebKit's text as one object, which Orca 43 says as "link" and nothing more.
// PICTURES pages are heard with their pictures' descriptions, their <button>s not yet.
// The others still hold such controls, and are read for their texts and for crashes.
// AUL_SAYALL_EVERY_PAGE=1 reads every sample page whole instead, and lists every page not heard so.
const WHOLE = 'whole';
const PICTURES = 'pictures';
const PAGES = [
  // The story's picture, floated beside it, once never said: its description is heard.
  ['lectura-y-escritura', 'el-zorro', 0, PICTURES],
  // Story blanks, typed and from a word bank: each blank heard as a blank with its name, and
  // "Verificar", once a <button> whose link WebKit placed at the first blank, heard as its word.
  ['lectura-y-escritura', 'el-zorro', 1, WHOLE],
  ['lengua-espanola', 'las-vocales', 1],
  // The price tags' pictures and the board's, as flex items and under the board: heard.
  ['matematicas', 'la-tienda', 0, PICTURES],
  ['juegos-de-palabras', 'escribimos', 0],
  ['juegos-de-palabras', 'escribimos', 2],
  ['juegos-de-palabras', 'miramos', 0],
  ['matematicas', 'problemas', 1],
  // Fields in their label's column and in a row of words, the chart's bars, the calendar's unseen day names.
  ['matematicas', 'medidas', 0, PICTURES],
  ['matematicas', 'medidas', 1],
  // A field alone in a line of its own box, after which say-all passed over the next question.
  ['matematicas', 'tablas', 1],
  // A field alone in its box's line, after which say-all left the block (the word counts).
  ['lectura-y-escritura', 'letreros', 2],
  // Buttons of a colour row laid out in no line.
  ['matematicas', 'fracciones', 1],
  // A message that begins with a blank, its field alone in its box's line: say-all left the chat there.
  ['lectura-y-escritura', 'cartas', 3],
  // The numbers to place, buttons laid out in no line: say-all left the number line at their row.
  ['matematicas', 'la-recta-numerica', 0],
  // Letter cards as a row's flex items, in no line: say-all passed over the row without a letter.
  ['lengua-espanola', 'las-vocales', 0, PICTURES],
  // A card's pictures as its flex item, in no line: say-all left the cards before the last numeral.
  ['matematicas', 'la-recta-numerica', 1],
  // The diagram's labels to join, buttons laid out in no line: say-all left the diagram before its texts.
  ['lectura-y-escritura', 'cartas', 4],
  // A cover: Orca took no place at its heading (no caret event, a name glued with its listen button's).
  ['matematicas', 'numeros', 0],
  // Letter cards and names to choose, <button>s that say-all said as "link": their words are heard.
  ['lectura-y-escritura', 'el-abecedario', 1],
  ['juegos-de-palabras', 'miramos', 1],
  // The chalkboard's sentences, once a picture whose words screen readers never heard.
  ['juegos-de-palabras', 'barco', 1],
  // Signs to order, <button>s said as "link", and slot rows left at a slot with no hint: all heard.
  ['lectura-y-escritura', 'letreros', 1, PICTURES],
  // The quiz's options, once <button>s said as "link".
  ['lengua-espanola', 'leemos-un-cuento', 0, WHOLE],
  // The fill grid's cards and its section label: as a text button after cards laid out in no line,
  // the label crashed the page; its cards in lines of text, both are heard.
  ['lectura-y-escritura', 'el-abecedario', 2],
  // The words to order, <button>s that say-all said as "link": their words are heard.
  ['lectura-y-escritura', 'el-zorro', 2],
  // The broken calculator's keys, once <button>s said as "link".
  ['matematicas', 'calculadora', 0, WHOLE],
  // The alphabet's cards, <button>s said as "link" before the digraphs' label: their letters and words are heard.
  ['lectura-y-escritura', 'el-abecedario', 0],
  // Pictures said as "link" or passed over: their descriptions are heard (a picture block, the
  // vocabulary box's, the figure under its targets).
  ['matematicas', 'numeros', 1, PICTURES],
  ['juegos-de-palabras', 'barco', 2, PICTURES],
  ['matematicas', 'medidas', 2, PICTURES],
  // The matching pairs' page: its "Yo soy" cards' words heard; its picture cards, still <button>s, keep it from whole.
  ['juegos-de-palabras', 'parejas', 0],
];
const pageKey = (p) => `${p.slug}/${p.activity.slug}/${p.index + 1}`;
const samplePage = ([slug, activitySlug, index, whole]) => ({
  ...samplePages().find((p) => p.slug === slug && p.activity.slug === activitySlug && p.index === index),
  whole: whole === WHOLE,
  pictures: whole === WHOLE || whole === PICTURES,
});
const EVERY_PAGE = process.env.AUL_SAYALL_EVERY_PAGE === '1';
/** Runs of pages to read: each from its activity's first page (or the page before it) on, turning. */
function runs() {
  if (!EVERY_PAGE) return PAGES.map(samplePage).map((at) => (at.index === 0 ? [at] : [{ ...samplePage([at.slug, at.activity.slug, at.index - 1]), only: 'turn' }, at]));
  const groups = new Map();
  for (const p of samplePages()) {
    const key = `${p.slug}/${p.activity.slug}`;
    if (!groups.has(key)) groups.set(key, []);
    groups.get(key).push({ ...p, whole: true, pictures: true });
  }
  return [...groups.values()];
}
const TABLE = ['juegos-de-palabras', 'barco', 1];
const STORY = ['lectura-y-escritura', 'el-zorro', 1];

// Orca breaks its speech where WebKit ends a line, which may fall inside a bracket ("(" then
// "2 palabras)"): no space counts after an opening sign or before a closing one.
const squash = (text) => (text ?? '').replace(/[\s\u200b]+/g, ' ').replace(/([¿¡([]) | (?=[?!.,;:)\]])/g, '$1').trim().toLowerCase();
// Every text the blocks show from the page's top where say-all begins (a cover's badge stands
// above its heading), its controls' words and its pictures' descriptions included, in page order,
// each to be heard in turn (a picture's only when arguments[1] says so, a <button>'s only when
// arguments[2] does); and how
// many real links the page holds, the only "link"s to be said.
const WORDS = `const words = [];
  // A blank's own placeholder (its dots) is heard as the blank's words beside it.
  const unread = (arguments[2] ? '' : 'button, ') + 'input, textarea, select, [aria-hidden="true"], .sr-only, [role="progressbar"], [data-blank]';
  const top = document.querySelector(arguments[0] + ' h1') ?? document.querySelector(arguments[0] + ' [data-block-type]');
  const after = (n) => !(top.compareDocumentPosition(n) & Node.DOCUMENT_POSITION_PRECEDING);
  for (const block of document.querySelectorAll(arguments[0] + ' [data-block-type]:not(:has([data-block-type]))')) {
    const walk = document.createTreeWalker(block, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    for (let n = walk.nextNode(); n; n = walk.nextNode()) {
      if (n.nodeType === Node.ELEMENT_NODE) {
        const description = n.localName === 'img' ? n.alt : n.getAttribute('role') === 'img' ? n.getAttribute('aria-label') : null;
        if (arguments[1] && description?.trim() && !n.closest(unread) && n.getClientRects().length && after(n)) words.push(description);
        continue;
      }
      const el = n.parentElement;
      // A blank's words in its line, unseen: heard at the blank.
      const blank = el.closest('[data-blank-words]');
      if (!n.data.replace(/\\u200b/g, '').trim() || (el.closest(unread) && !blank) || (!blank && !el.getClientRects().length) || !after(n)) continue;
      words.push(n.data);
    }
  }
  const links = [...document.querySelectorAll(arguments[0] + ' a[href]')].filter((a) => a.getClientRects().length).length;
  return { words, links };`;

/** The first word not heard in turn (or after which say-all stopped), or null. */
function unheard(heard, words) {
  let from = 0;
  for (const word of words) {
    const found = heard.indexOf(word, from);
    if (found < 0) return `say-all left out "${word}" or stopped before it; said: ${heard.slice(from, from + 200)}`;
    from = found + word.length;
  }
  return null;
}
/**
 * A "link" said in the page for what is no link (Orca says one after each object in a line of
 * text), or null. The page's own bars come last ("[OBJ] link" for the page turners, then
 * "landmark"): their icon buttons are not the page's.
 */
function linked(said, links) {
  const page = said.slice();
  while (page.length && /^(landmark|\[OBJ\]( link)?)$/.test(page.at(-1).trim())) page.pop();
  const lines = page.filter((line) => /\blink\b/.test(line));
  const count = lines.reduce((n, line) => n + line.match(/\blink\b/g).length, 0);
  return count > links ? `"link" said ${count} times for ${links} links: ${lines.slice(0, 3).join(' | ')}` : null;
}

describe('reading a booklet page with the screen reader', () => {
  let orca;
  const session = visitorSession({}, async ({ app }) => {
    await waitFor(app.driver, () => app.driver.executeScript(READY), 'the library', 30_000);
    orca = await startOrca(app);
  });
  after(async () => orca?.stop());

  const crashLine = () => session.app.log.join('').match(/.*the page's web process.*/)?.[0];
  /** `waiting`, failed at once with the host's line when the page's web process ends meanwhile. */
  async function unlessCrashed(waiting, what) {
    let watch;
    const crashed = new Promise((resolve, reject) => {
      watch = setInterval(() => crashLine() && reject(new Error(`${what}: ${crashLine()}`)), 100);
    });
    try {
      return await Promise.race([waiting, crashed]);
    } finally {
      clearInterval(watch);
    }
  }
  const pageReady = async () => {
    const { driver } = session.app;
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('${PAGE} [data-block-type]') && !document.querySelector('${PAGE} [role="status"] .animate-spin')`), 'the page\'s blocks');
    // The word-cutting guide hides by itself 4 s after the block appears: gone in the middle of
    // say-all under load, it made Orca pass over the words after the letters. Read the page still.
    await waitFor(driver, () => driver.executeScript(`return ![...document.querySelectorAll('${PAGE} [data-block-type="word-separation"] p')].some((p) => p.textContent.includes('entre dos letras'))`), 'the word-cutting guide gone');
  };
  // The page's top, where Orca's place must be before say-all: its heading, or a cover's block.
  const pageTop = () => session.app.driver.executeScript(`const h = document.querySelector('${PAGE} h1') ?? document.querySelector('${PAGE} [data-block-type]');
    return h.textContent.replace(/\\s+/g, ' ').trim()`);

  /** Opens an activity's first page from another screen, as a child arrives at it: the focus is on its heading. */
  async function arrive(at) {
    const { driver } = session.app;
    await openRoute(driver, '#/ajustes');
    await waitFor(driver, () => driver.executeScript(READY), 'the settings screen', 30_000);
    await openBookletPage(driver, at.slug, at.activity, at.index);
    await pageReady();
    const heading = `${PAGE} h1`;
    // A later page, turned to by script, keeps the focus where it was.
    if (at.index > 0) return pageTop();
    if (!(await driver.executeScript(`return !!document.querySelector('${heading}')`))) {
      // A cover, with no title: the arrival's focus is on the cover's heading.
      await waitFor(driver, () => driver.executeScript(`return !!document.activeElement.closest('${PAGE}')`), 'the focus on the cover');
    } else {
      await waitFor(driver, () => driver.executeScript(`return document.activeElement === document.querySelector('${heading}')`), 'the focus on the page heading');
    }
    return pageTop();
  }

  /** Turns to the next page with "Siguiente" and the keyboard's Return, as a child does; the focus stays there. */
  async function turn(to) {
    const { driver } = session.app;
    const next = 'button[aria-label="Siguiente"]';
    if (!(await driver.executeScript(`return document.activeElement.matches('${next}')`))) {
      // Orca takes the button before the key, as it does for a child who tabbed to it: taken
      // after the turn, its place would be the button again.
      const logged = orca.logMark();
      await driver.executeScript(`document.querySelector('${next}').focus()`);
      await orca.noted((line) => line.includes('Changing locusOfFocus from') && line.includes('to [push button | Siguiente]'), `${pageKey(to)}: Orca at "Siguiente"`, logged);
    }
    await pressSystemKey(driver, 'Return');
    await waitFor(driver, () => driver.executeScript(`return document.querySelector('${PAGE} h1')?.textContent.replace(/\\s+/g, ' ').trim() === arguments[0]`, to.page.title.replace(/\s+/g, ' ').trim()), `${pageKey(to)} turned to`);
    await pageReady();
    assert.ok(await driver.executeScript(`return document.activeElement.matches('${next}')`), `${pageKey(to)}: the focus stays on "Siguiente"`);
    return pageTop();
  }

  /** Reads the page on show with say-all from where Orca stands; resolves what Orca said. */
  async function sayAll(what, logged, top) {
    const { driver } = session.app;
    // Orca has its place at the page's top, and has taken the page's events before the key.
    const place = `| ${top.slice(0, 30)}`;
    await orca.noted((line) => line.includes('Changing locusOfFocus from') && line.split(' to [').at(-1).includes(place), `${what}: Orca's place at "${top}"`, logged);
    await orca.quiet();
    const from = orca.mark();
    const keyed = orca.logMark();
    await pressSystemKey(driver, 'KP_Add');
    await orca.noted(/Handler is Speak entire document/, `${what}: say-all begun`, keyed);
    // With no speech server the whole reading is gathered within the key's handling.
    await unlessCrashed(orca.noted(/\^{5} CONSUME ATSPI_KEY_PRESSED_EVENT: '\+'/, `${what}: say-all ended`, keyed, 60_000), `${what}: say-all`);
    // The page still answers, and no web process ended on the way.
    await driver.executeScript('return 1');
    assert.equal(crashLine(), undefined, `${what}: the page crashed during say-all`);
    return orca.spoken().slice(from);
  }

  test('say-all reads each page to its end, after an arrival and after a turn', async () => {
    const { driver } = session.app;
    const faults = [];
    const read = async (at, first) => {
      const what = pageKey(at);
      const logged = orca.logMark();
      const top = first ? await arrive(at) : await turn(at);
      if (at.only === 'turn') return;
      const said = await sayAll(what, logged, top);
      const { words, links } = await driver.executeScript(WORDS, PAGE, at.pictures, at.whole);
      assert.ok(words.length, `${what}: the page shows words`);
      // The fields' names are not read as the page's text (the holder of them all, said as one line).
      // A blank's own words in its line hold its name: they are not the holder's.
      const { names, blanks } = await driver.executeScript(`return { names: [...document.querySelectorAll('[data-field-names] > *')].map((e) => e.textContent).join(''),
        blanks: [...document.querySelectorAll('${PAGE} [data-blank-words]')].map((e) => e.textContent.trim()) }`);
      const unblanked = said.map((line) => blanks.reduce((rest, words) => rest.split(words).join(' '), line));
      assert.ok(!names || !unblanked.some((line) => line.includes(names)), `${what}: say-all read the fields' names: ${names}`);
      // A blank in a line is heard as its words, and its field is no "link".
      const linkedBlank = said.find((line) => blanks.some((words) => line.replace(/\s+/g, ' ').includes(`${words.replace(/\s+/g, ' ')} [OBJ] link`)));
      if (linkedBlank !== undefined) faults.push(`${what}: a blank said as "link": ${linkedBlank}`);
      const heard = squash(said.join(' ').replace(/\[OBJ\]/g, ''));
      const fault = unheard(heard, words.map(squash)) ?? (at.whole ? linked(said, links) : null);
      if (fault) faults.push(`${what}: ${fault}`);
      if (fault && EVERY_PAGE) console.log(`# ${what}: ${fault}`);
    };
    for (const run of runs()) {
      for (const at of run) {
        // Reading every page lists what fails and goes on to the next activity, but for a crash.
        if (!EVERY_PAGE) await read(at, at === run[0]);
        else if (!(await read(at, at === run[0]).then(() => true, (e) => {
          if (crashLine()) throw e;
          faults.push(`${pageKey(at)}: ${e.message.split('\n')[0]}`);
          console.log(`# ${pageKey(at)}: ${e.message.split('\n')[0]}`);
          return false;
        }))) break;
      }
    }
    assert.deepEqual(faults, []);
  });

  test("the library's search field is read with its name", async () => {
    const { driver } = session.app;
    await openRoute(driver, '#/ajustes');
    await waitFor(driver, () => driver.executeScript(READY), 'the settings screen', 30_000);
    const logged = orca.logMark();
    await openRoute(driver, '#/');
    // The screen's own heading, where the arrival puts the caret, not the title bar's.
    const heading = 'main h1:not([data-layout-title])';
    await waitFor(driver, () => driver.executeScript(`return document.activeElement?.matches('${heading}')`), 'the focus on the greeting', 30_000);
    const top = await driver.executeScript(`return document.querySelector('${heading}').textContent.trim()`);
    const said = await sayAll('the library', logged, top);
    const field = said.findIndex((line) => line.trim() === 'entry');
    assert.equal(said[field - 1]?.trim(), 'Buscar libros y fascículos', `the search field's name before it: ${said.slice(0, 10).join(' | ')}`);
  });

  test("Tab through a story's blanks, its check and its word bank: Orca names each as the page does", async () => {
    const { driver } = session.app;
    await arrive(samplePage(STORY));
    // The typed blanks (named apart from the blank words in their line), "Verificar", the bank's
    // words and the bank's blanks, in page order.
    const controls = await driver.findElements({ css: `${PAGE} [data-block-type="story-fill-blanks"] :is(input, button, [role="button"])` });
    assert.ok(controls.length >= 8, `the story's controls: ${controls.length}`);
    await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', controls[0]);
    for (let i = 1; i < controls.length; i++) {
      await orca.quiet();
      const from = orca.mark();
      await pressSystemKey(driver, 'Tab');
      await waitFor(driver, () => driver.executeScript('return document.activeElement === arguments[0]', controls[i]), `the focus on control ${i + 1}`);
      const name = await controls[i].getAttribute('aria-label');
      await unlessCrashed(orca.heard((line) => line.includes(name), `Tab to control ${i + 1}: "${name}"`, from), `Tab to control ${i + 1}`);
      assert.equal(crashLine(), undefined, `Tab to control ${i + 1} crashed the page`);
    }
  });

  test('Tab from field to field of the fill table', async () => {
    const { driver } = session.app;
    await arrive(samplePage(TABLE));
    const table = `${PAGE} [data-block-type="fill-table"] textarea`;
    await waitFor(driver, async () => (await driver.findElements({ css: table })).length >= 3, 'the table with three fields to fill');
    const fields = await driver.findElements({ css: table });
    await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', fields[0]);
    for (let i = 1; i < fields.length; i++) {
      await orca.quiet();
      const logged = orca.logMark();
      await pressSystemKey(driver, 'Tab');
      await waitFor(driver, () => driver.executeScript('return document.activeElement === arguments[0]', fields[i]), `the focus on field ${i + 1}`);
      // Orca has presented the field it reached, reading the text around it.
      await unlessCrashed(orca.noted(/PROCESS OBJECT EVENT object:state-changed:focused/, `Orca taking field ${i + 1}`, logged), `Tab to field ${i + 1}`);
      await unlessCrashed(orca.quiet(), `Tab to field ${i + 1}`);
      await driver.executeScript('return 1');
      assert.equal(crashLine(), undefined, `Tab to field ${i + 1} crashed the page`);
    }
  });
});
