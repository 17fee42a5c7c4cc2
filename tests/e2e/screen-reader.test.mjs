// The program as a screen reader meets it: its accessibility tree (AT-SPI),
// read with the system Python's Atspi bindings over a private D-Bus session,
// on the screens that the axe pass visits. On each screen every control that
// shows has a Spanish name (no English words, no raw ids) that tells it apart
// from the others, sits in a landmark or a dialog, every text the page shows
// is said by some object, and the headings start at level one and skip no
// level. Focus changes that Tab makes reach the reader as focus events.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import readline from 'node:readline';
import { after, describe, test } from 'node:test';

import webdriver from 'selenium-webdriver';

import { PYTHON, READER, readTree, readerEnv } from './atspi.mjs';
import { PAGE, openBookletPage, samplePages } from './booklet-pages.mjs';
import { appSession, enterAsVisitor, openRoute, waitFor, withTimeout } from './harness.mjs';
import { READY, screens } from './screens.mjs';

const { Key } = webdriver;

const CONTROLS = new Set([
  'push button', 'toggle button', 'link', 'entry', 'password text', 'check box', 'radio button', 'combo box',
  'slider', 'spin button', 'menu item', 'page tab', 'list box', 'switch', 'check menu item', 'radio menu item',
]);
// Containers a control may sit in: a reader jumps between these.
const REGIONS = new Set(['landmark', 'dialog', 'alert', 'form', 'header', 'footer']);
const ENGLISH = new Set([
  'cancel', 'close', 'button', 'open', 'play', 'pause', 'next', 'previous', 'back', 'search', 'clear', 'submit',
  'image', 'icon', 'toggle', 'settings', 'download', 'delete', 'loading', 'page', 'home', 'show', 'hide', 'more',
  'less', 'undefined', 'null', 'click', 'select', 'link', 'label', 'mute', 'unmute', 'fullscreen', 'menu', 'the',
  'and', 'of', 'with', 'dialog', 'skip', 'done', 'start', 'stop', 'level', 'reset', 'true', 'false', 'object',
]);
// A name made of code: kebab, snake or camel case, or an object printed as text.
const RAW_ID = /\b[a-z0-9]+(?:[-_][a-z0-9]+)+\b|\b[a-z]+[A-Z][A-Za-z]*\b|\[object/;

const squash = (text) => text.replace(/[\s\ufffc]+/g, ' ').trim();

/**
 * Every object, in reading order, each with the roles of its ancestors. Those
 * scrolled out of the window count too: "showing" means on the screen.
 */
function flatten(node, ancestors = [], list = []) {
  list.push({ ...node, ancestors });
  for (const child of node.children ?? []) flatten(child, [...ancestors, node.role], list);
  return list;
}

/** What is wrong with one screen's tree, each line naming the object. */
function findings(tree, shown) {
  const objects = flatten(tree);
  const problems = [];
  const controls = objects.filter((o) => CONTROLS.has(o.role));
  const label = (o) => `${o.role} "${o.name}"`;
  for (const o of controls) {
    const name = squash(o.name);
    if (!name) {
      problems.push(`${o.role} without a name`);
      continue;
    }
    const english = name.toLowerCase().split(/[^\p{L}]+/u).filter((w) => ENGLISH.has(w));
    if (english.length) problems.push(`${label(o)}: English words (${english.join(', ')})`);
    if (RAW_ID.test(name)) problems.push(`${label(o)}: reads like an id`);
    if (/^(.+) \1$/u.test(name)) problems.push(`${label(o)}: says the same words twice`);
    if (!o.ancestors.some((r) => REGIONS.has(r))) problems.push(`${label(o)}: in no landmark`);
  }
  const seen = new Map();
  for (const o of [...controls, ...objects.filter((x) => x.role === 'image' && x.name)]) {
    const key = `${o.role} "${squash(o.name)}"`;
    seen.set(key, (seen.get(key) ?? 0) + 1);
  }
  for (const [key, n] of seen) if (n > 1) problems.push(`${key}: ${n} objects with the same name`);

  // A modal dialog hides the page: its title may be level two, under the page's.
  const inDialog = objects.some((o) => o.role === 'dialog');
  const mains = objects.filter((o) => o.role === 'landmark' && o.xmlRoles === 'main').length;
  if (!inDialog && mains !== 1) problems.push(`${mains} main landmarks, not one`);
  const headings = objects.filter((o) => o.role === 'heading');
  let previous = 0;
  for (const h of headings) {
    const level = h.level ?? 0;
    const first = h.ancestors.includes('dialog') ? [1, 2] : [1];
    if (previous === 0) {
      if (!first.includes(level)) problems.push(`first heading "${squash(h.name)}" is level ${level}, not 1`);
    } else if (level > previous + 1) problems.push(`heading "${squash(h.name)}" (level ${level}) skips a level after level ${previous}`);
    previous = level;
  }

  // Case apart: the page may show a text in capitals by its style alone.
  const said = squash(objects.flatMap((o) => [o.name, o.text ?? '']).join(' ')).toLowerCase();
  for (const text of shown) if (!said.includes(squash(text).toLowerCase())) problems.push(`shown but said by no object: "${text}"`);
  return problems;
}

// The lines of text the page shows (but those only in parts hidden from
// assistive technology on purpose: pictures' labels, repeats), and what tells
// the new state: the open dialog's name, or else the title chip or the
// level-one heading.
const SHOWN = `
  const visible = (el) => el.checkVisibility && el.checkVisibility({ visibilityProperty: true, opacityProperty: true });
  const dialog = [...document.querySelectorAll('[role=dialog], [role=alertdialog], dialog[open]')].find(visible);
  const nameOf = (el) => el.getAttribute('aria-label') || (el.getAttribute('aria-labelledby') || '').split(' ')
    .map((id) => document.getElementById(id)?.innerText ?? '').join(' ').trim();
  const first = (el) => (el?.innerText ?? '').split('\\n').map((s) => s.trim()).find(Boolean) ?? '';
  const marker = dialog ? nameOf(dialog) : first(document.querySelector('[data-testid="activity-title-chip"]')) || first(document.querySelector('h1'));
  const root = dialog ?? document.body;
  const linesOf = (el) => (el.innerText ?? '').split('\\n').map((s) => s.replace(/\\s+/g, ' ').trim()).filter((s) => /\\p{L}{2}/u.test(s));
  // Words for screen readers only are not shown: a row of icon buttons holding them reads as one line.
  const bare = (t) => (t ?? '').replace(/\\s+/g, '');
  const unseenOnly = [...root.querySelectorAll('*')].filter((el) => el.querySelector('.sr-only') && bare(el.textContent) === [...el.querySelectorAll('.sr-only')].map((s) => bare(s.textContent)).join(''));
  const hidden = new Set([...root.querySelectorAll('[aria-hidden=true]'), ...unseenOnly].flatMap(linesOf));
  const lines = linesOf(root).filter((line) => !hidden.has(line));
  return { marker, dialog: dialog ? marker : null, lines: [...new Set(lines)] };`;

describe('the program as a screen reader reads it (AT-SPI)', () => {
  let env;
  const session = appSession({ service: true }, async ({ app }) => {
    env = await readerEnv(app);
  });
  const problems = [];
  let objectsRead = 0;

  async function visit(list) {
    const { driver } = session.app;
    for (const screen of list) {
      if (screen.hash) await openRoute(driver, screen.hash);
      if (screen.act) await driver.executeScript(screen.act);
      await waitFor(driver, () => driver.executeScript(screen.ready ?? READY), screen.name, 30_000);
      if (screen.ready) await waitFor(driver, () => driver.executeScript(READY), `${screen.name} settled`, 30_000);
      // The page may still change while the tree is read (the service's list
      // replaces the stored one): read again until the page held still.
      let shown = await driver.executeScript(SHOWN);
      let tree;
      for (let attempt = 1; ; attempt++) {
        // Once `marker` is in it, and no dialog unless one is open; a moment more to say all `lines`.
        tree = await readTree(env, { marker: shown.marker, dialog: shown.dialog, lines: shown.lines });
        const now = await driver.executeScript(SHOWN);
        if (JSON.stringify(now) === JSON.stringify(shown)) break;
        if (attempt === 5) throw new Error(`${screen.name}: the page kept changing while its tree was read`);
        shown = now;
      }
      const { lines } = shown;
      objectsRead += flatten(tree).length;
      if (process.env.TMPDUMP) (await import('node:fs')).writeFileSync(`${process.env.TMPDUMP}/${screen.name}.json`, JSON.stringify(tree, null, 1));
      for (const p of findings(tree, lines)) problems.push(`${screen.name}: ${p}`);
    }
  }

  after(() => console.log(`# screen reader: ${objectsRead} showing objects read, ${problems.length} findings`));

  test('the login screen', async () => {
    await session.app.driver.executeScript('location.hash = "#/login"');
    await visit([{ name: 'login', ready: `return !!document.querySelector('input[type=email]') && !!document.querySelector('h1')` }]);
  });

  test('every screen', async () => {
    await enterAsVisitor(session.app.driver);
    await visit(screens(false));
  });

  test('names, landmarks, texts and headings as a screen reader meets them', () => {
    assert.deepEqual(problems, []);
  });

  // Pages whose fields once shared one name, the first running below the
  // window, where a block was out of the tree until scrolled to.
  for (const slug of ['problemas', 'ordena-las-letras']) {
    test(`a booklet page (${slug}) is read whole before anything scrolls, each field named apart`, async () => {
      const { driver } = session.app;
      const { slug: booklet, activity } = samplePages().find((p) => p.activity.slug === slug && p.index === 0);
      await openBookletPage(driver, booklet, activity, 0);
      // Pictures still coming in can leave the page short of the window for a moment.
      const page = await waitFor(driver, async () => {
        const seen = await driver.executeScript(
        `const page = document.querySelector('${PAGE}');
         const blocks = [...page.querySelectorAll('[data-block-type]')];
         return {
           title: page.querySelector('h1').textContent.replace(/\\s+/g, ' ').trim(),
           // A block's wrapper draws no box of its own.
           below: blocks.at(-1).firstElementChild.getBoundingClientRect().bottom > innerHeight,
           fields: [...page.querySelectorAll('input, textarea')].map((f) => f.getAttribute('aria-label') ?? ''),
           texts: [...blocks.at(-1).querySelectorAll('p')].map((p) => p.textContent.replace(/\\s+/g, ' ').trim()).filter(Boolean),
         };`,
        );
        return seen.below && seen;
      }, 'the last block to end below the window', 20_000);
      assert.ok(page.below, 'the last block ends below the window');
      const tree = await readTree(env, { marker: page.title, dialog: null, lines: page.texts });
      const objects = flatten(tree);
      const said = squash(objects.map((o) => `${o.name} ${o.text ?? ''}`).join(' '));
      for (const text of page.texts) assert.ok(said.includes(text), `the last block's "${text}" is in the tree`);
      const fields = objects.filter((o) => ['entry', 'text', 'password text'].includes(o.role) && o.name);
      assert.ok(page.fields.length > 1);
      assert.equal(new Set(page.fields).size, page.fields.length, `each field of the page has a name of its own: ${page.fields.join(' | ')}`);
      for (const name of page.fields) assert.equal(fields.filter((o) => squash(o.name) === squash(name)).length, 1, `one field named "${name}" in the tree`);
      assert.deepEqual(objects.filter((o) => CONTROLS.has(o.role) && !squash(o.name)).map((o) => o.role), [], 'no control without a name');
    });
  }

  test('each Tab tells the reader which control took focus', async () => {
    const { driver } = session.app;
    await driver.executeScript('location.hash = "#/ajustes"');
    await waitFor(driver, () => driver.executeScript(READY), 'settings', 30_000);
    const follower = spawn(PYTHON, ['-B', READER, 'focus'], { env, stdio: ['ignore', 'pipe', 'inherit'] });
    try {
      const events = [];
      readline.createInterface({ input: follower.stdout }).on('line', (line) => events.push(JSON.parse(line)));
      const heard = (check, what) =>
        withTimeout(
          (async () => {
            while (!check()) await new Promise((resolve) => follower.stdout.once('data', resolve));
          })(),
          20_000,
          what,
        );
      await heard(() => events.some((e) => e.ready), 'the focus listener');
      await driver.executeScript('document.activeElement?.blur()');
      const seen = [];
      for (let i = 0; i < 8; i++) {
        await driver.actions().sendKeys(Key.TAB).perform();
        const label = await driver.executeScript(
          `const e = document.activeElement;
           return (e.getAttribute('aria-label') || e.innerText || '').replace(/\\s+/g, ' ').trim();`,
        );
        // The page's text may carry a decoration that the name leaves out (an avatar's letter).
        const named = (name) => name !== '' && (name.includes(label) || label.includes(name));
        await heard(
          () => named(squash(events.at(-1)?.name ?? '')),
          `tab ${i + 1}: a focus event naming "${label}" (heard: ${JSON.stringify(events.slice(-3))})`,
        );
        seen.push(label);
      }
      assert.equal(new Set(seen).size, seen.length, `each Tab moved on: ${seen.join(' → ')}`);
    } finally {
      follower.kill();
    }
  });
});
