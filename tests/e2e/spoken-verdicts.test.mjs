// What a child using the desktop's screen reader hears: Orca runs beside the
// program on its private bus and display, and each check awaits the words in
// what Orca says (its debug file's speech lines), not in the page's tree. A
// wrong and a right answer in blocks of each kind, a book activity and an
// evaluation question must be said in the words the page shows; so must a
// new screen's title and a turned booklet page's name. The sweep's rows
// (tests/e2e/sweep/rows-*.mjs) answer the blocks as a child would.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, describe, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { Key } from 'selenium-webdriver';

import { loadLibrary } from '../../tools/sample-service/library-layout.mjs';
import { PAGE, flatten, openBookletPage, samplePages } from './booklet-pages.mjs';
import { openRoute, settle, visitorSession, waitFor } from './harness.mjs';
import { startOrca } from './orca.mjs';
import { READY } from './screens.mjs';
import { makeContext } from './sweep/kit.mjs';

const HERE = path.dirname(fileURLToPath(import.meta.url));
// One block type of each kind of answer.
const KINDS = [
  ['choice', 'image-selection'],
  ['typed', 'fill-missing-letters'],
  ['ordering', 'sentence-ordering'],
  ['matching', 'matching-pairs'],
  ['quiz', 'multiple-choice-quiz'],
  ['grid', 'hundreds-chart'],
];

const squash = (text) => (text ?? '').replace(/\s+/g, ' ').trim();
/** A line that holds the words (white space and case aside). */
const holds = (words) => (line) => squash(line).toLowerCase().includes(squash(words).toLowerCase());

async function loadRows() {
  const rows = [];
  for (const name of fs.readdirSync(path.join(HERE, 'sweep')).filter((n) => /^rows-.*\.mjs$/.test(n)).sort()) {
    rows.push(...((await import(pathToFileURL(path.join(HERE, 'sweep', name)).href)).rows ?? []).filter((row) => row.right));
  }
  return rows;
}

// Keeps every text the block's status region is given from now on: a wrong
// verdict may be gone again by the time the answer is over.
const WATCH_REGION = `
  const region = arguments[0].querySelector('[data-status-region]');
  const seen = (window.__regionWords = []);
  const keep = () => { const t = region.textContent.replace(/\\s+/g, ' ').trim(); if (t && seen.at(-1) !== t) seen.push(t); };
  window.__regionWatch?.disconnect();
  window.__regionWatch = new MutationObserver(keep);
  window.__regionWatch.observe(region, { childList: true, characterData: true, subtree: true });`;

describe('what the screen reader says', () => {
  let orca;
  const session = visitorSession({}, async ({ app }) => {
    await waitFor(app.driver, () => app.driver.executeScript(READY), 'the library', 30_000);
    orca = await startOrca(app);
  });
  after(async () => orca?.stop());

  /**
   * Runs `act`, then awaits, among the lines Orca said from its start, one
   * that holds the words `words()` gives once `act` is done.
   */
  async function says(act, words, what) {
    // A page's events still waiting make Orca pass over a notification.
    await orca.quiet();
    const from = orca.mark();
    await act();
    // On a busy machine the words may be drawn a moment after the act's last key.
    let expected = '';
    await waitFor(session.app.driver, async () => (expected = squash(await words())) !== '', `${what}: the page shows no words to say`, 10_000);
    await orca.heard(holds(expected), `${what}: "${expected}"`, from);
  }

  test('a new screen: its title', async () => {
    const { driver } = session.app;
    const title = () => driver.executeScript(`return document.querySelector('main h1')?.textContent ?? ''`);
    await says(
      async () => {
        await openRoute(driver, '#/ajustes');
        await waitFor(driver, async () => (await driver.executeScript(READY)) && /Ajustes/.test(await title()), 'the settings screen', 30_000);
      },
      title,
      'the settings screen',
    );
  });

  test('a step at its limit: the limit, and the focus stays', async () => {
    const { driver } = session.app;
    await openRoute(driver, '#/ajustes');
    const larger = 'button[aria-label="Aumentar tamaño de letra"]';
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector(arguments[0])`, larger), 'the settings screen', 30_000);
    await driver.executeScript(`document.querySelector(arguments[0]).focus()`, larger);
    const held = () => driver.executeScript(`return document.activeElement.getAttribute('aria-disabled') === 'true'`);
    while (!(await held())) await driver.switchTo().activeElement().sendKeys(Key.ENTER);
    try {
      await says(
        () => driver.switchTo().activeElement().sendKeys(Key.ENTER),
        () => 'Tamaño de letra: 28 px. Es el máximo.',
        'the font size at its largest',
      );
      assert.equal(await driver.executeScript(`return document.activeElement.getAttribute('aria-label')`), 'Aumentar tamaño de letra');
    } finally {
      await driver.executeScript(`[...document.querySelectorAll('main button')].find((b) => b.textContent.trim() === 'Restablecer valores').click()`);
    }
  });

  test('a wrong and a right answer in a block of each kind', async () => {
    const { driver } = session.app;
    const rows = await loadRows();
    const faults = [];
    for (const [kind, type] of KINDS) {
      const row = rows.find((r) => r.type === type && r.wrong);
      assert.ok(row, `a sweep row that answers ${type} wrong and right`);
      const at = samplePages().find(({ page }) => flatten(page.content).some((b) => b.type === type && (!row.when || row.when(b))));
      assert.ok(at, `a sample page with ${type}`);
      await openBookletPage(driver, at.slug, at.activity, at.index);
      await settle(driver);
      const records = flatten(at.page.content);
      // A page's blocks may still be coming in after it settles: wait for the one to answer.
      let drawn = [];
      let i = -1;
      await waitFor(
        driver,
        async () => {
          drawn = await driver.executeScript(`return [...document.querySelectorAll('${PAGE} [data-block-type]')].map((w) => w.dataset.blockType)`);
          i = drawn.findIndex((t, n) => t === type && (!row.when || row.when(records.filter((r) => drawn.includes(r.type))[n])));
          return i >= 0;
        },
        `the ${type} block drawn`,
      );
      const wrapper = (await driver.findElements({ css: `${PAGE} [data-block-type]` }))[i];
      const ctx = makeContext(driver, wrapper, records.filter((r) => drawn.includes(r.type))[i]);
      await ctx.scrollTo();
      for (const [answer, act] of [['wrong', row.wrong], ['right', row.right]]) {
        try {
          await driver.executeScript(WATCH_REGION, wrapper);
          // Words given in quick succession (a row answers faster than a child) are said last one first:
          // the screen reader drops a notification that a newer one replaces before it is said.
          await says(() => act(ctx), async () => (await driver.executeScript('return window.__regionWords')).at(-1), `${kind} (${type}), ${answer} answer`);
        } catch (e) {
          faults.push(e.message.split('\n').slice(0, 2).join(' | '));
        }
      }
    }
    assert.deepEqual(faults, []);
  });

  /** Opens the first sample page that has a block of `type`; resolves its wrapper and record. */
  async function openBlock(type, when = () => true) {
    const { driver } = session.app;
    const at = samplePages().find(({ page }) => flatten(page.content).some((b) => b.type === type && when(b)));
    assert.ok(at, `a sample page with ${type}`);
    await openBookletPage(driver, at.slug, at.activity, at.index);
    await settle(driver);
    const records = flatten(at.page.content).filter((b) => b.type === type);
    const i = records.findIndex(when);
    const drawn = () => driver.findElements({ css: `${PAGE} [data-block-type="${type}"]` });
    await waitFor(driver, async () => (await drawn()).length > i, `the ${type} block drawn`);
    const wrappers = await drawn();
    return { wrapper: wrappers[i], block: records[i] };
  }

  test('a field that moves the focus on by itself says why', async () => {
    const { driver } = session.app;
    const { wrapper, block } = await openBlock('fill-missing-letters', (b) => b.answers.length > 1);
    const fields = await wrapper.findElements({ css: 'input' });
    await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', fields[0]);
    // A new page brings Orca hundreds of events, and it passes over a notification while too many wait.
    await orca.quiet();
    const from = orca.mark();
    await driver.actions().sendKeys(block.answers[0]).perform();
    await waitFor(driver, () => driver.executeScript('return document.activeElement === arguments[0]', fields[1]), 'the focus on the next letter');
    // Why the focus moved, and where to: the reason and the name of the field that has the focus now.
    const name = squash(
      await driver.executeScript(
        `const by = (arguments[0].getAttribute('aria-labelledby') ?? '').split(/\\s+/).filter(Boolean);
         return by.length ? by.map((id) => document.getElementById(id)?.textContent ?? '').join(' ') : arguments[0].getAttribute('aria-label');`,
        fields[1],
      ),
    );
    assert.ok(name, 'the next letter has a name');
    await orca.heard(holds('Letra correcta: pasamos a la casilla siguiente.'), 'the reason the focus moved', from);
    await orca.heard(holds(name), `the next letter's name "${name}"`, from);
  });

  test('fields checked when left: a wrong one, a wrong one in another field, then a right one', async () => {
    const { driver } = session.app;
    const firstAnswer = {
      'fill-table': (b) => b.rows.flatMap((r) => (r.expected ?? [r.expectedLeft, r.expectedRight]).filter((_, c) => typeof (r.cells ?? [r.left, r.right])[c] !== 'string'))[0],
      'free-writing': (b) => [b.expectedAnswers[0]].flat()[0],
    };
    const graded = (b) => b.type !== 'free-writing' || (Array.isArray(b.expectedAnswers) && b.expectedAnswers.length > 1);
    for (const type of Object.keys(firstAnswer)) {
      const { wrapper, block } = await openBlock(type, graded);
      const fields = await wrapper.findElements({ css: 'textarea' });
      const region = () => driver.executeScript('return arguments[0].querySelector("[data-status-region]").textContent', wrapper);
      // Left with Tab: the field it reaches is never described by the words awaited, so only the verdict says them.
      for (const [field, text, what] of [[0, 'florx', 'a wrong answer'], [1, 'florx', 'a wrong answer in another field'], [0, firstAnswer[type](block), 'the right answer']]) {
        await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus(); arguments[0].select();', fields[field]);
        await fields[field].sendKeys(text);
        const before = await region();
        // Typed faster than a child, the letters flood Orca, which then drops the notifications waiting.
        await orca.quiet();
        await says(
          async () => {
            await fields[field].sendKeys(Key.TAB);
            await waitFor(driver, async () => (await region()) !== before, 'the verdict');
          },
          region,
          `${type}: ${what}`,
        );
      }
    }
  });

  test('a field inside a line of text: its own name, not the words to its left', async () => {
    const { driver } = session.app;
    const { wrapper, block } = await openBlock('fill-missing-letters', (b) => b.answers.length > 1);
    const fields = await wrapper.findElements({ css: 'input' });
    await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', fields[0]);
    await orca.quiet();
    // The name the page gives ("Letra 1 de _va"), where the words to its left were heard.
    await says(
      async () => {
        await driver.actions().sendKeys(block.answers[0]).perform();
        await waitFor(driver, () => driver.executeScript('return document.activeElement === arguments[0]', fields[1]), 'the focus on the next letter');
      },
      () => fields[1].getAttribute('aria-label'),
      'the next missing letter taking the focus',
    );
  });

  // Orca names a web entry by the element that labels it, else by words near it, over its aria-label:
  // these were heard as "Un animal que vuela" (the next line's label), "flo" (the text to the cell's left).
  test('fields heard by their own names: free writing, a table cell, a gap in a chat message', async () => {
    const { driver } = session.app;
    const cases = [
      ['free writing, its first line', 'free-writing', (b) => !b.paragraph && /\n/.test(b.placeholder ?? ''), () => 0],
      ['the table, its first blank cell', 'fill-table', () => true, () => 0],
      ['the chat, the first gap of its second message', 'chat-punctuation', (b) => b.messages.length > 1, (b) => (b.messages[0].template.match(/_/g) ?? []).length],
    ];
    const faults = [];
    for (const [what, type, when, index] of cases) {
      const { wrapper, block } = await openBlock(type, when);
      const fields = await wrapper.findElements({ css: 'input, textarea' });
      const at = index(block);
      const name = squash(await fields[at].getAttribute('aria-label'));
      try {
        assert.ok(name, `${what} has a name`);
        const heard = await fieldHeard(fields[at === 0 ? 1 : 0], fields[at], what);
        assert.ok(holds(name)(heard), `${what}: "${name}" heard, not "${heard}"`);
      } catch (e) {
        faults.push(e.message.split('\n').slice(0, 2).join(' | '));
      }
    }
    assert.deepEqual(faults, []);
  });

  /**
   * Focuses `field` from `other` and resolves the line Orca presents it with
   * ("... entry."). Orca passes over a text field whose caret it was told of
   * before its focus (WebKit may tell it in that order), saying nothing: the
   * focus comes again from `other` until it is said.
   */
  async function fieldHeard(other, field, what) {
    const { driver } = session.app;
    // On a busy machine Orca may present `other` only after the mark: that line is not the field's.
    const otherName = squash((await other.getAttribute('aria-label')) ?? '');
    const presented = (line) => / entry\b/.test(line) && !(otherName && holds(otherName)(line));
    for (let attempt = 1; ; attempt++) {
      // Orca says nothing for a field focused again while its caret is the last it followed: `other` takes it.
      await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', other);
      await orca.quiet();
      const from = orca.mark();
      await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', field);
      try {
        return await orca.heard(presented, `${what} presented`, from, 5_000);
      } catch (e) {
        if (attempt === 8) throw e;
      }
    }
  }

  test('letter labels: each place says where it stands, a wrong and a right place say their verdicts', async () => {
    const { driver } = session.app;
    const { wrapper, block } = await openBlock('label-fill-blanks', (b) => (b.matchTargets ?? []).length > 1);
    const letters = block.items.flatMap(({ template, answer }) => [...template].flatMap((ch, i) => (ch === '_' ? [answer[i]] : [])));
    for (const [i, field] of (await wrapper.findElements({ css: 'input' })).entries()) {
      await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', field);
      await field.sendKeys(letters[i]);
    }
    const check = await wrapper.findElement({ css: 'button[aria-label="Verificar respuestas"]' });
    await driver.executeScript('arguments[0].focus()', check);
    await check.sendKeys(Key.ENTER);
    const first = block.items[0].answer;
    const findLabel = () => driver.executeScript(
      'return [...arguments[0].querySelectorAll("[role=button][aria-pressed]")].find((b) => b.getAttribute("aria-label").includes(arguments[1]))', wrapper, first,
    );
    await waitFor(driver, findLabel, 'the labels to join');
    const label = await findLabel();
    await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', label);
    await orca.quiet();
    const line = () => driver.executeScript('return [...arguments[0].querySelectorAll("p")].find((p) => p.textContent.startsWith("Elegiste"))?.textContent ?? ""', wrapper);
    await says(async () => {
      await label.sendKeys(Key.ENTER);
      await waitFor(driver, async () => (await line()) !== '', 'the chosen label said');
    }, line, 'a label chosen');
    const zone = (answer, right) => wrapper.findElement({ css: right ? `[data-zone="${answer}"]` : `[data-zone]:not([data-zone="${answer}"])` });
    const verdict = (kind) => async () => {
      await waitFor(driver, () => driver.executeScript(`return !!arguments[0].querySelector('[data-verdict="${kind}"]')`, wrapper), `the ${kind} verdict`);
      return driver.executeScript(`return arguments[0].querySelector('[data-verdict="${kind}"]').textContent`, wrapper);
    };
    for (const right of [false, true]) {
      const place = await zone(first, right);
      await orca.quiet();
      await says(() => driver.executeScript('arguments[0].focus()', place), () => place.getAttribute('aria-label'), `a place on the picture (${right ? 'right' : 'wrong'})`);
      await orca.quiet();
      await says(() => place.sendKeys(Key.ENTER), verdict(right ? 'right' : 'wrong'), `a ${right ? 'right' : 'wrong'} place`);
    }
  });

  test('a right pair, joined by an arrow or by picture cards flown into place: what it joined', async () => {
    const { driver } = session.app;
    const cases = [
      {
        what: 'joined by an arrow',
        when: (b) => b.variant === 'arrow',
        pair: (pairs) => pairs[0],
        item: (wrapper, { left }) => wrapper.findElement({ css: `:is(button, [role=button])[aria-pressed][aria-label$=" ${left}"]` }),
        word: ({ right }) => `Seleccionar palabra ${right}`,
      },
      {
        what: 'of picture cards',
        when: (b) => !['arrow', 'left-right'].includes(b.variant),
        // The last pair: its picture stands in another column whenever the order is not the authored one.
        pair: (pairs) => pairs.at(-1),
        item: (wrapper, { left }) =>
          driver.executeScript(`return [...arguments[0].querySelectorAll('button[aria-pressed], [role=button][aria-pressed]')].find((b) => b.textContent.trim() === 'Yo soy ' + arguments[1])`, wrapper, left),
        word: ({ right }) => `Seleccionar ${right}`,
      },
    ];
    for (const { what, when, pair, item, word } of cases) {
      const { wrapper, block } = await openBlock('matching-pairs', when);
      const chosen = pair(block.pairs);
      const first = await item(wrapper, chosen);
      await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', first);
      await first.sendKeys(Key.ENTER);
      const second = await wrapper.findElement({ css: `button[aria-label="${word(chosen)}"], [role=button][aria-label="${word(chosen)}"]` });
      await driver.executeScript('arguments[0].focus()', second);
      await orca.quiet();
      const line = () => driver.executeScript('return arguments[0].querySelector("[data-verdict=right]")?.textContent ?? ""', wrapper);
      await says(async () => {
        await second.sendKeys(Key.ENTER);
        await waitFor(driver, async () => (await line()) !== '', 'the joined pair');
      }, line, `a right pair ${what}`);
    }
  });

  test('a hint, once shown', async () => {
    const { driver } = session.app;
    const { wrapper, block } = await openBlock('chat-punctuation');
    const swap = { '¡': '!', '!': '¡', '¿': '?', '?': '¿' };
    const answers = block.messages.flatMap((m) => m.answers);
    const fields = await wrapper.findElements({ css: 'input' });
    for (const [i, field] of fields.entries()) {
      await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', field);
      await field.sendKeys(swap[answers[i]] ?? '.');
    }
    const hint = () => driver.executeScript('return arguments[0].querySelector("[data-hint]")?.textContent ?? ""', wrapper);
    const check = await wrapper.findElement({ css: 'button[aria-label="Verificar respuestas"]' });
    const focused = orca.mark();
    await driver.executeScript('arguments[0].focus()', check);
    // Orca has taken the typing's events once it says the button: its log can
    // stand still for a second while it is seconds behind, and a press made
    // then lands on that backlog, where the hint is passed over.
    await orca.heard(/Verificar respuestas/, 'the check button focused', focused);
    await orca.quiet();
    await says(
      async () => {
        await check.sendKeys(Key.ENTER);
        await waitFor(driver, async () => (await hint()) !== '', 'the hint');
      },
      hint,
      'the hint after wrong marks',
    );
    // The signs the hint speaks of stay, red and marked, once they stop shaking: its words are true.
    await waitFor(driver, () => driver.executeScript('return ![...arguments[0].querySelectorAll("input")].some((f) => /shake/.test(f.className))', wrapper), 'the marks still');
    assert.deepEqual(
      await driver.executeScript('return [...arguments[0].querySelectorAll("input")].map((f) => [f.value, f.getAttribute("aria-invalid"), !!f.parentElement.querySelector("[data-mark=wrong]")])', wrapper),
      fields.map((_, i) => [swap[answers[i]] ?? '.', 'true', true]),
    );
    assert.equal(await hint(), 'Revisa los signos marcados en rojo e inténtalo de nuevo.');
  });

  test('the same wrong answer twice: said twice', async () => {
    const { driver } = session.app;
    const { wrapper } = await openBlock('message-fill-blanks');
    const card = (await wrapper.findElements({ css: '[data-panel] > div' }))[0];
    const notice = () => driver.executeScript('return arguments[0].querySelector("[data-notice=error]")?.textContent ?? ""', card);
    for (const time of ['first', 'second']) {
      // Wrong letters in every blank still empty (the first check's are wiped again).
      for (const field of await card.findElements({ css: 'input' })) {
        if (!(await field.getAttribute('value'))) {
          await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', field);
          await field.sendKeys('x');
        }
      }
      const check = await card.findElement({ css: 'button[aria-label="Verificar esta carta"]' });
      await driver.executeScript('arguments[0].focus()', check);
      await orca.quiet();
      await says(
        async () => {
          await check.sendKeys(Key.ENTER);
          await waitFor(driver, async () => (await notice()) !== '', 'the notice');
        },
        notice,
        `the ${time} wrong check of a message`,
      );
      await waitFor(
        driver,
        () => driver.executeScript('return [...arguments[0].querySelectorAll("input")].some((f) => f.value === "")', card),
        'the wrong letters wiped',
      );
      // The words outlast the letters, and say why they went; the wiped boxes stay marked.
      assert.match(await notice(), /no (es|son) correctas?: se borra/);
      console.log(`# Orca said (${time} check): ${JSON.stringify(orca.spoken().slice(-3))}`);
      assert.ok(
        await driver.executeScript('return [...arguments[0].querySelectorAll("input")].every((f) => f.value !== "" || (f.getAttribute("aria-invalid") === "true" && !!f.parentElement.querySelector("[data-mark=wrong]")))', card),
        'every wiped box marked',
      );
    }
  });

  test('wiped or judged answers: their words are said, and stay in sight after the answer goes', async () => {
    const { driver } = session.app;
    // A line in sight: inside the window, above the audio bar pinned over the page's end.
    const inSight = (line) => driver.executeScript(
      `const r = arguments[0].getBoundingClientRect();
       const bar = document.querySelector('footer.fixed')?.getBoundingClientRect().top ?? innerHeight;
       return r.height > 0 && r.top >= 0 && r.bottom <= bar;`, line);
    const cases = [
      {
        what: 'a wrong letter under a picture',
        type: 'image-fill-letters',
        // The last word's last gap, where a child ends.
        field: async (wrapper) => (await wrapper.findElements({ css: 'input' })).at(-1),
        act: (field) => driver.actions().sendKeys('x').perform(),
        gone: (field) => driver.executeScript('return arguments[0].value === ""', field),
      },
      {
        what: 'a wrong crossword letter in its last row',
        type: 'crossword',
        field: async (wrapper) => (await wrapper.findElements({ css: 'input' })).at(-1),
        act: (field) => driver.actions().sendKeys('x').perform(),
        gone: (field) => driver.executeScript('return arguments[0].value === ""', field),
      },
      {
        what: 'a word analysis check with words in its number line',
        type: 'word-analysis',
        field: async (wrapper) => (await wrapper.findElements({ css: 'input[inputmode="numeric"]' }))[0],
        act: async (field, wrapper) => {
          await driver.actions().sendKeys('cinco5').perform();
          // Only the figure stays, as seen.
          assert.equal(await field.getAttribute('value'), '5');
          const check = await driver.executeScript('return [...arguments[0].querySelectorAll("button")].find((b) => b.textContent.trim() === "Verificar")', wrapper);
          await driver.executeScript('arguments[0].focus()', check);
          await check.sendKeys(Key.ENTER);
        },
        gone: () => true,
      },
    ];
    const faults = [];
    for (const { what, type, field: fieldOf, act, gone } of cases) {
      try {
        const { wrapper } = await openBlock(type);
        const field = await fieldOf(wrapper);
        // Scrolled as a child reaches it from above: the field at the window's foot, over the bar.
        await driver.executeScript('arguments[0].scrollIntoView({ block: "end" }); arguments[0].focus();', field);
        await orca.quiet();
        const from = orca.mark();
        const line = () => driver.executeScript('return arguments[0].querySelector("[data-verdict=wrong]")', wrapper);
        const words = () => driver.executeScript('return arguments[0].querySelector("[data-verdict=wrong]")?.textContent ?? ""', wrapper);
        await says(async () => {
          await act(field, wrapper);
          await waitFor(driver, async () => (await words()) !== '', `${what}: the words`);
        }, words, what);
        const shown = await words();
        await waitFor(driver, () => gone(field), `${what}: the answer wiped`);
        assert.equal(await words(), shown, `${what}: the words still shown`);
        assert.ok(await inSight(await line()), `${what}: the words in sight`);
        console.log(`# Orca said (${type}): ${JSON.stringify(orca.spoken().slice(from))}`);
      } catch (e) {
        faults.push(e.message.split('\n').slice(0, 2).join(' | '));
      }
    }
    assert.deepEqual(faults, []);
  });

  test('story blanks: a wrong word and its words beside the blank, a right word, every word right', async () => {
    const { driver } = session.app;
    const { wrapper, block } = await openBlock('story-fill-blanks', (b) => !(b.wordBank ?? []).length && b.lines.flatMap((l) => l.answers ?? []).length > 1);
    const answers = block.lines.flatMap((l) => l.answers ?? []);
    const fields = await wrapper.findElements({ css: 'input' });
    await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', fields[0]);
    await driver.actions().sendKeys('xyz').perform();
    const start = orca.mark();
    const mark = () => driver.executeScript('return arguments[0].querySelector("[data-mark=wrong]")?.textContent ?? ""', wrapper);
    await says(async () => {
      await driver.actions().sendKeys(Key.ENTER).perform();
      await waitFor(driver, async () => (await mark()) !== '', 'the words beside the blank');
    }, mark, 'a wrong word');
    // The word is wiped; its words stay beside the blank, the field marked, until it changes.
    await waitFor(driver, async () => (await fields[0].getAttribute('value')) === '', 'the wrong word wiped');
    assert.equal(await mark(), '¡Intenta de nuevo!');
    assert.equal(await fields[0].getAttribute('aria-invalid'), 'true');
    await orca.quiet();
    let from = orca.mark();
    await driver.actions().sendKeys(answers[0]).perform();
    await orca.heard(holds('Palabra correcta'), 'the right word, as the focus moves on', from);
    assert.equal(await mark(), '');
    await waitFor(driver, () => driver.executeScript('return document.activeElement === arguments[0]', fields[1]), 'the focus on the next blank');
    await orca.quiet();
    from = orca.mark();
    await driver.actions().sendKeys(answers[1]).perform();
    await orca.heard(holds('¡Muy bien! Completaste todas las palabras.'), 'every word right', from);
    console.log(`# Orca said: ${JSON.stringify(orca.spoken().slice(start))}`);
  });

  // A right answer closed its field, and the keyboard fell to "Reiniciar actividad": a second
  // Enter wiped the exercises done ("0 de 2 ejercicios completados"), and Orca said "50 percent.".
  test('the chalkboard from the keyboard: a right answer and Enter again keep the work; its words are shown and said; the next field takes the keyboard', async () => {
    const { driver } = session.app;
    const { wrapper, block } = await openBlock('chalkboard-exercises', (b) => b.exercises.length > 1);
    const [first, second] = block.exercises;
    const field = await wrapper.findElement({ css: 'textarea' });
    await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', field);
    await field.sendKeys(first.validAnswers[0]);
    const line = () => driver.executeScript('return arguments[0].querySelector("[data-verdict=right]")?.textContent ?? ""', wrapper);
    const counter = () => driver.executeScript('return arguments[0].querySelector("[data-counter]").textContent', wrapper);
    const onLine = () => driver.executeScript('return document.activeElement === arguments[0].querySelector("[data-verdict=right]")', wrapper);
    await orca.quiet();
    const from = orca.mark();
    await says(async () => {
      await driver.actions().sendKeys(Key.ENTER).perform();
      await waitFor(driver, async () => (await line()) !== '', 'the right answer in words');
    }, line, 'the right answer');
    assert.equal(await line(), `¡Muy bien! «${first.validAnswers[0]}» es la respuesta correcta.`);
    // Enter again, as a child who answers with Enter does: on the words, it does nothing.
    assert.ok(await onLine(), 'the keyboard on the words of the answer');
    await driver.actions().sendKeys(Key.ENTER).perform();
    const name = `Respuesta para: ${second.prompt}`;
    const onNext = () => driver.executeScript('return document.activeElement.matches("textarea") && arguments[0].contains(document.activeElement)', wrapper);
    await waitFor(driver, onNext, 'the keyboard on the next exercise\'s field');
    assert.equal(await counter(), `1 de ${block.exercises.length} ejercicios completados`);
    const cards = () => driver.executeScript('return [...arguments[0].querySelectorAll("[role=group][aria-label^=Ejercicio]")].map((g) => g.getAttribute("aria-label"))', wrapper);
    assert.deepEqual(await cards(), [`Ejercicio 2: ${second.prompt}`], 'the next exercise in place of the first');
    await orca.heard(holds(name), `the next field "${name}"`, from);
    assert.equal(await line(), `¡Muy bien! «${first.validAnswers[0]}» es la respuesta correcta.`, 'the words stay until the next move');
    // Nothing said as a share of the counter's bar.
    await orca.quiet();
    assert.deepEqual(orca.spoken().slice(from).filter((l) => /percent|por ciento/i.test(l)), []);
    await driver.actions().sendKeys(second.validAnswers[0].slice(0, 1)).perform();
    assert.equal(await line(), '', 'the words go with the next move');
    console.log(`# Orca said: ${JSON.stringify(orca.spoken().slice(from))}`);
  });

  test('names and signs: a wrong check says its words, which stay after the marks go', async () => {
    const { driver } = session.app;
    const cases = [
      {
        type: 'name-selection',
        when: (b) => b.variant !== 'radio' && b.correctAnswers.length > 1,
        picks: (b) => [b.names.find((n) => !b.correctAnswers.includes(n)), ...b.correctAnswers.slice(1)].map((n) => `Seleccionar ${n}`),
        check: 'Verificar',
        // The red name is back to its plain look.
        marksGone: 'return ![...arguments[0].querySelectorAll("[role=button]")].some((b) => /shake/.test(b.className))',
      },
      {
        type: 'sign-ordering',
        when: () => true,
        picks: (b) => [...b.items].sort((x, y) => y.sortValue - x.sortValue).map((i) => `Seleccionar letrero: ${i.phrase}`),
        check: 'Verificar orden',
        // The signs sent back are on the pile again.
        marksGone: 'return !!arguments[0].querySelector("[data-pile]")',
      },
    ];
    for (const { type, when, picks, check, marksGone } of cases) {
      const { wrapper, block } = await openBlock(type, when);
      for (const name of picks(block)) {
        const control = await wrapper.findElement({ css: `:is(button, [role="button"])[aria-label="${name}"]` });
        await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].click();', control);
      }
      const button = await driver.executeScript(
        'return [...arguments[0].querySelectorAll("button")].find((b) => (b.getAttribute("aria-label") ?? b.textContent.trim()) === arguments[1])', wrapper, check);
      await driver.executeScript('arguments[0].focus()', button);
      const line = () => driver.executeScript('return arguments[0].querySelector("[data-verdict=wrong]")?.textContent ?? ""', wrapper);
      const from = orca.mark();
      await says(async () => {
        await button.sendKeys(Key.ENTER);
        await waitFor(driver, async () => (await line()) !== '', 'the wrong line');
      }, line, `${type}: a wrong check`);
      await waitFor(driver, () => driver.executeScript(marksGone, wrapper), `${type}: the marks gone`);
      assert.equal(await line(), '¡Inténtalo de nuevo!', `${type}: the words still shown after the marks`);
      console.log(`# Orca said (${type}): ${JSON.stringify(orca.spoken().slice(from))}`);
    }
  });

  test('letter labels: the wrong letters stay marked, and the letter the keyboard goes to is described as wrong', async () => {
    const { driver } = session.app;
    const { wrapper } = await openBlock('label-fill-blanks');
    const fields = await wrapper.findElements({ css: 'input' });
    for (const field of fields) {
      await driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', field);
      await field.sendKeys('x');
    }
    const check = await wrapper.findElement({ css: 'button[aria-label="Verificar respuestas"]' });
    await driver.executeScript('arguments[0].focus()', check);
    const hint = () => driver.executeScript('return arguments[0].querySelector("[data-hint]")?.textContent ?? ""', wrapper);
    await orca.quiet();
    const from = orca.mark();
    await says(async () => {
      await check.sendKeys(Key.ENTER);
      await waitFor(driver, async () => (await hint()) !== '', 'the hint');
    }, hint, 'the hint after a wrong check');
    // The keyboard goes to the first wrong letter, which is still there, red and marked.
    await waitFor(driver, () => driver.executeScript('return document.activeElement === arguments[0]', fields[0]), 'the first wrong letter focused');
    const name = squash(await fields[0].getAttribute('aria-label'));
    const named = await orca.heard(holds(name), `the first wrong letter "${name}"`, from);
    // Its description after its name: the hint's words say what is wrong with it.
    await orca.heard(holds(await hint()), 'the letter described as wrong', orca.spoken().lastIndexOf(named) + 1);
    assert.deepEqual(
      await driver.executeScript('return [...arguments[0].querySelectorAll("input")].map((f) => [f.value, f.getAttribute("aria-invalid")])', wrapper),
      fields.map(() => ['x', 'true']),
    );
    console.log(`# Orca said: ${JSON.stringify(orca.spoken().slice(from))}`);
  });

  test('a book activity: a wrong letter, then the right one', async () => {
    const { driver } = session.app;
    await openRoute(driver, '#/leer/el-pollito-pito/actividades/1');
    const letter = (l) => `[...document.querySelectorAll('main button')].find((b) => b.textContent.trim() === '${l}').click()`;
    await waitFor(driver, () => driver.executeScript(`return [...document.querySelectorAll('main button')].some((b) => b.textContent.trim() === 'm')`), 'the letters', 30_000);
    const verdict = (kind) => () =>
      waitFor(driver, () => driver.executeScript(`return document.querySelector('[data-verdict="${kind}"]')?.textContent ?? ''`), `the ${kind} verdict`).then(() =>
        driver.executeScript(`return document.querySelector('[data-verdict="${kind}"]').textContent`),
      );
    await says(() => driver.executeScript(letter('m')), verdict('wrong'), 'the wrong letter');
    await says(async () => {
      await driver.executeScript(`[...document.querySelectorAll('main button')].find((b) => /Reintentar/.test(b.textContent))?.click()`);
      await waitFor(driver, () => driver.executeScript(`return !document.querySelector('[data-verdict="wrong"]')`), 'the wrong verdict gone');
      await driver.executeScript(letter('p'));
    }, verdict('right'), 'the right letter');
  });

  test('an evaluation question answered wrong, the next one right', async () => {
    const { driver } = session.app;
    const library = loadLibrary();
    const activity = library.fasciculoDocs
      .get('juegos-de-palabras')
      .sequences.flatMap((s) => s.activities)
      .find((a) => a.slug === 'evaluacion-juegos');
    const { questions } = activity.content;
    await openRoute(driver, '#/fasciculo/juegos-de-palabras/evaluacion-juegos');
    await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('main button[data-look]')`), 'the first question', 30_000);
    const verdict = () => driver.executeScript(`return document.querySelector('[data-verdict]')?.textContent ?? ''`);
    const choose = (index) => async () => {
      await orca.quiet();
      await driver.executeScript(`document.querySelectorAll('main button[data-look]')[arguments[0]].click()`, index);
      await waitFor(driver, async () => (await verdict()) !== '', 'the verdict');
    };
    const wrong = questions[0].options.findIndex((_, o) => o !== questions[0].correctIndex);
    await says(choose(wrong), verdict, 'a wrong option');
    await driver.executeScript(`[...document.querySelectorAll('footer button')].find((b) => /Siguiente pregunta/.test(b.textContent)).click()`);
    await waitFor(driver, async () => (await verdict()) === '', 'the second question');
    await says(choose(questions[1].correctIndex), verdict, 'the right option');
  });

  test('an evaluation: a wrong answer with its explanation, the next question and its options, the results', async () => {
    const { driver } = session.app;
    const activity = loadLibrary()
      .fasciculoDocs.get('matematicas')
      .sequences.flatMap((s) => s.activities)
      .find((a) => a.type === 'evaluacion' && a.content.questions.length > 1 && a.content.questions[0].explanation);
    assert.ok(activity, 'a sample evaluation whose first question explains itself');
    const { questions } = activity.content;
    await openRoute(driver, `#/fasciculo/matematicas/${activity.slug}`);
    const options = () => driver.findElements({ css: 'main button[data-look]' });
    const prompt = () => driver.executeScript(`return document.querySelector('main h2')?.textContent ?? ''`);
    await waitFor(driver, async () => squash(await prompt()) === squash(questions[0].prompt) && (await options()).length > 0, 'the first question', 30_000);
    await orca.quiet();
    const wrong = questions[0].options.findIndex((_, o) => o !== questions[0].correctIndex);
    let from = orca.mark();
    await (await options())[wrong].sendKeys(Key.ENTER);
    // The explanation shown after a wrong answer is said.
    const explanation = squash(questions[0].explanation);
    await orca.heard(holds(explanation), `the explanation "${explanation}"`, from);
    // The next question: said whole, the focus on its first option, said by what it shows now.
    await driver.executeScript('arguments[0].focus()', await driver.findElement({ css: 'footer button' }));
    await orca.quiet();
    from = orca.mark();
    // From here on each new question is said, and nothing as a share of a bar.
    const advanced = from;
    await driver.switchTo().activeElement().sendKeys(Key.ENTER);
    const second = `Pregunta 2 de ${questions.length}: ${squash(questions[1].prompt)}`;
    await orca.heard(holds(second), `the second question "${second}"`, from);
    const first = `A ${squash(questions[1].options[0])}`;
    await orca.heard(holds(first), `its first option "${first}"`, from);
    await waitFor(driver, () => driver.executeScript(`return document.activeElement === document.querySelector('main button[data-look]')`), 'the focus on the first option');
    await orca.quiet();
    from = orca.mark();
    await driver.switchTo().activeElement().sendKeys(Key.TAB);
    const next = `B ${squash(questions[1].options[1])}`;
    await orca.heard(holds(next), `its second option "${next}"`, from);
    // The rest answered right: the results say the score and its message.
    for (const [n, q] of questions.entries()) {
      if (n === 0) continue;
      await driver.executeScript(`document.querySelectorAll('main button[data-look]')[arguments[0]].click()`, q.correctIndex);
      const button = await driver.findElement({ css: 'footer button' });
      await driver.executeScript('arguments[0].focus()', button);
      if (q !== questions.at(-1)) {
        await orca.quiet();
        const at = orca.mark();
        await button.sendKeys(Key.ENTER);
        await waitFor(driver, () => driver.executeScript(`return document.activeElement?.dataset.look === 'idle'`), 'the next question');
        await orca.heard(holds(`Pregunta ${n + 2} de ${questions.length}`), `question ${n + 2}`, at);
      }
    }
    // Nothing is said as a share of a bar: the bar over the questions reached Orca as "66 percent", "133 percent".
    await orca.quiet();
    const shares = orca.spoken().slice(advanced).filter((line) => /percent|por ciento|progress bar|barra de progreso/i.test(line));
    assert.deepEqual(shares, [], 'nothing said of a bar after a new question');
    from = orca.mark();
    await driver.switchTo().activeElement().sendKeys(Key.ENTER);
    const score = `${questions.length - 1} de ${questions.length} respuestas correctas`;
    await orca.heard(holds(score), `the score "${score}"`, from);
  });

  test('a turned book page: its place', async () => {
    const { driver } = session.app;
    await openRoute(driver, '#/leer/el-pollito-pito');
    const next = () => driver.findElement({ css: 'button[aria-label="Página siguiente"]' });
    await waitFor(driver, async () => (await driver.findElements({ css: 'button[aria-label="Página siguiente"]' })).length > 0, 'the book reader', 30_000);
    await driver.executeScript('arguments[0].focus()', await next());
    await orca.quiet();
    const from = orca.mark();
    await (await next()).sendKeys(Key.ENTER);
    await orca.heard(holds('Página 2 de 4'), 'the turned page "Página 2 de 4"', from);
  });

  test('a turned booklet page: its title', async () => {
    const { driver } = session.app;
    const at = samplePages().find(({ activity, index }) => index === 0 && activity.content.pages.length > 2 && activity.content.pages[1].title);
    await openBookletPage(driver, at.slug, at.activity, 0);
    await settle(driver);
    const next = at.activity.content.pages[1].title;
    const title = () => driver.executeScript(`return document.querySelector('${PAGE} h1')?.textContent ?? ''`);
    await says(
      async () => {
        const button = await driver.findElement({ css: 'button[aria-label="Siguiente"]' });
        await driver.executeScript('arguments[0].focus()', button);
        await button.sendKeys(Key.ENTER);
        await waitFor(driver, async () => squash(await title()) === squash(next), 'the next page', 30_000);
      },
      title,
      'the turned page',
    );
  });
});
