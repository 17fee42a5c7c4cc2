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

// A page whose controls' words are heard too: say-all says a <button> only as "link", so
// elsewhere a <button>'s words are not counted as the page's text.
const BUTTONS_TOO = 'buttons too';
// Pages read whole, each reached from another screen: the fable, and the pages where say-all
// crashed the page on a picture, a field or a card laid out in no line of text. Not every block
// type yet: a few pages still crash it.
const PAGES = [
  ['lectura-y-escritura', 'el-zorro', 0],
  ['lengua-espanola', 'las-vocales', 1],
  ['matematicas', 'la-tienda', 0],
  ['juegos-de-palabras', 'escribimos', 0],
  ['juegos-de-palabras', 'escribimos', 2],
  ['juegos-de-palabras', 'miramos', 0],
  ['matematicas', 'problemas', 1],
  // Fields in their label's column and in a row of words, the chart's bars, the calendar's unseen day names.
  ['matematicas', 'medidas', 0],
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
  ['lengua-espanola', 'las-vocales', 0],
  // A card's pictures as its flex item, in no line: say-all left the cards before the last numeral.
  ['matematicas', 'la-recta-numerica', 1],
  // The diagram's labels to join, buttons laid out in no line: say-all left the diagram before its texts.
  ['lectura-y-escritura', 'cartas', 4],
  // A cover: Orca took no place at its heading (no caret event, a name glued with its listen button's).
  ['matematicas', 'numeros', 0],
  // Letter cards and names to choose, <button>s that say-all said as "link": their words are heard.
  ['lectura-y-escritura', 'el-abecedario', 1],
  ['juegos-de-palabras', 'miramos', 1, BUTTONS_TOO],
  // The chalkboard's sentences, once a picture whose words screen readers never heard.
  ['juegos-de-palabras', 'barco', 1],
  // Signs to order, <button>s said as "link", and slot rows left at a slot with no hint: all heard.
  ['lectura-y-escritura', 'letreros', 1],
];
const samplePage = ([slug, activitySlug, index, buttons]) => ({
  ...samplePages().find((p) => p.slug === slug && p.activity.slug === activitySlug && p.index === index),
  buttons: buttons === BUTTONS_TOO,
});
const TABLE = ['juegos-de-palabras', 'barco', 1];

// Orca breaks its speech where WebKit ends a line, which may fall inside a bracket ("(" then
// "2 palabras)"): no space counts after an opening sign or before a closing one.
const squash = (text) => (text ?? '').replace(/[\s\u200b]+/g, ' ').replace(/([¿¡([]) | (?=[?!.,;:)\]])/g, '$1').trim().toLowerCase();
// Every text the blocks show from the page's top where say-all begins (a cover's badge stands
// above its heading), in page order, each to be heard in turn; a <button>'s only when arguments[1]
// says so.
const WORDS = `const words = [];
  const unread = (arguments[1] ? '' : 'button, ') + 'a, input, textarea, select, [aria-hidden="true"], .sr-only, [role="progressbar"]';
  const top = document.querySelector(arguments[0] + ' h1') ?? document.querySelector(arguments[0] + ' [data-block-type]');
  for (const block of document.querySelectorAll(arguments[0] + ' [data-block-type]:not(:has([data-block-type]))')) {
    const walk = document.createTreeWalker(block, NodeFilter.SHOW_TEXT);
    for (let n = walk.nextNode(); n; n = walk.nextNode()) {
      const el = n.parentElement;
      if (!n.data.replace(/\u200b/g, '').trim() || el.closest(unread) || !el.getClientRects().length) continue;
      if (top.compareDocumentPosition(n) & Node.DOCUMENT_POSITION_PRECEDING) continue;
      words.push(n.data);
    }
  }
  return words;`;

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
  /** Opens the page from another screen, as a child arrives at it: the focus is on its heading. */
  async function arrive(at) {
    const { driver } = session.app;
    await openRoute(driver, '#/ajustes');
    await waitFor(driver, () => driver.executeScript(READY), 'the settings screen', 30_000);
    await openBookletPage(driver, at.slug, at.activity, at.index);
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('${PAGE} [data-block-type]') && !document.querySelector('${PAGE} [role="status"] .animate-spin')`), 'the page\'s blocks');
    // The word-cutting guide hides by itself 4 s after the block appears: gone in the middle of
    // say-all under load, it made Orca pass over the words after the letters. Read the page still.
    await waitFor(driver, () => driver.executeScript(`return ![...document.querySelectorAll('${PAGE} [data-block-type="word-separation"] p')].some((p) => p.textContent.includes('entre dos letras'))`), 'the word-cutting guide gone');
    const heading = `${PAGE} h1`;
    if (at.index > 0 || !(await driver.executeScript(`return !!document.querySelector('${heading}')`))) {
      // Reached by turning pages (or a cover, with no title): the child goes to its top, as the
      // program puts a screen's arrival there.
      await driver.executeScript(`const h = document.querySelector('${heading}') ?? document.querySelector('${PAGE} [data-block-type]');
        h.tabIndex = -1; h.focus(); getSelection().collapse(h, 0);`);
    } else {
      await waitFor(driver, () => driver.executeScript(`return document.activeElement === document.querySelector('${heading}')`), 'the focus on the page heading');
    }
    return driver.executeScript(`return document.activeElement.textContent.replace(/\\s+/g, ' ').trim()`);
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

  test('say-all reads each page to its end', async () => {
    const { driver } = session.app;
    for (const at of PAGES.map(samplePage)) {
      const what = `${at.slug}/${at.activity.slug}/${at.index + 1}`;
      const logged = orca.logMark();
      const top = await arrive(at);
      const said = await sayAll(what, logged, top);
      const heard = squash(said.join(' ').replace(/\[OBJ\]/g, ''));
      const words = (await driver.executeScript(WORDS, PAGE, at.buttons)).map(squash);
      assert.ok(words.length, `${what}: the page shows words`);
      let from = 0;
      for (const word of words) {
        const found = heard.indexOf(word, from);
        assert.ok(found >= 0, `${what}: say-all left out "${word}" or stopped before it; said: ${heard.slice(from, from + 300)}`);
        from = found + word.length;
      }
      // The fields' names are not read as the page's text (the holder of them all, said as one line).
      const names = await driver.executeScript(`return [...document.querySelectorAll('[data-field-names] > *')].map((e) => e.textContent).join('')`);
      assert.ok(!names || !said.some((line) => line.includes(names)), `${what}: say-all read the fields' names: ${names}`);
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
