// Sweep rows of the literacy blocks: one per type and variant, answers taken
// from the record (see block-sweep.test.mjs), driven from the keyboard.
import assert from 'node:assert/strict';

import { By } from 'selenium-webdriver';

import { clickWhenStill } from '../harness.mjs';

/** The words of the try-again line that a wrong answer leaves, seen and said. */
const TRY_AGAIN = '¡Intenta de nuevo!';

// A control shows a wrong answer by its state or by the error colours of the theme.
const LOOKS_WRONG = `
  const e = arguments[0];
  const state = e.getAttribute('data-status') ?? e.getAttribute('data-result') ?? e.getAttribute('data-state') ?? '';
  return /incorrect|wrong|error/.test(state) || /(^|[\\s:-])(bg|border|text)-error\\b|animate-\\[shake|blk-wrong(?![\\w-])|blk-red-400|blk-red-600|blk-wrong-soft/i.test(e.className?.baseVal ?? e.className ?? '');`;

/**
 * Where the chalkboard stands once its block has scrolled 20 and then 40 px
 * past the top of the page's scrolling area: pinned, at that very edge (no
 * strip of the page scrolling by above it); else scrolled along with the page.
 */
async function boardPlaces(ctx) {
  return ctx.driver.executeScript(`
    const board = arguments[0].querySelector('[aria-label="Pizarra de la clase"]');
    let area = board.parentElement;
    while (area && !/auto|scroll/.test(getComputedStyle(area).overflowY)) area = area.parentElement;
    const at = () => Math.round(board.getBoundingClientRect().top - area.getBoundingClientRect().top);
    // Room under the page, so that a board near its end scrolls that far too.
    const room = area.appendChild(document.createElement('div'));
    room.style.height = area.clientHeight + 'px';
    const places = [];
    area.scrollTop += at();
    for (const step of [20, 20]) {
      const want = area.scrollTop + step;
      area.scrollTop = want;
      places.push(Math.abs(area.scrollTop - want) > 1 ? null : at());
    }
    room.remove();
    return places.includes(null) ? null : places;`, ctx.root);
}

/**
 * Watches the cards a right pick sends flying: each must set off from the very
 * cell it leaves, as that cell stands on screen (in a zoomed page too). Each
 * card is measured as it appears, before it moves.
 */
async function watchFlights(ctx) {
  await ctx.driver.executeScript(`
    const root = arguments[0];
    window.__flightWatch?.disconnect();
    const seen = (window.__flightsSeen = []);
    const box = (e) => { const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height].map(Math.round); };
    window.__flightWatch = new MutationObserver(() => {
      for (const card of root.querySelectorAll('[data-flying-card]:not([data-seen])')) {
        card.setAttribute('data-seen', '');
        const label = card.lastElementChild.textContent;
        // The grid's cell that holds the card, whatever wraps the card in it.
        const cell = root.querySelector('[aria-label="Seleccionar ' + label + '"]').closest('.grid > *');
        seen.push({ label, card: box(card), cell: box(cell) });
      }
    });
    window.__flightWatch.observe(root, { childList: true, subtree: true });`, ctx.root);
}

/** The flights seen since `watchFlights` whose card did not start on its cell. */
async function strayFlights(ctx) {
  const seen = await ctx.driver.executeScript('window.__flightWatch?.disconnect(); return window.__flightsSeen ?? [];');
  return seen.filter(({ card, cell }) => card.some((v, i) => Math.abs(v - cell[i]) > 1));
}

/**
 * Wrong looks that last half a second can fall between two polls on a busy
 * machine: this watches the page from now on and remembers one once seen
 * (an error colour or shake in the block, a red arrow, or a notice matching `text`),
 * and every notice of the block shown meanwhile, for `notice`.
 */
async function armWrong(ctx, text = /Inténtalo de nuevo|Intenta de nuevo|Revisa/) {
  await ctx.driver.executeScript(`
    const [root, source] = arguments;
    const re = new RegExp(source, 'i');
    window.__wrongSeen = false;
    window.__noticesSeen = [];
    window.__wrongWatch?.disconnect();
    const looks = (e) => /(^|[\\s:-])(bg|border|text)-error\\b|animate-\\[shake|blk-wrong(?![\\w-])|blk-red-400|blk-red-600|blk-wrong-soft/i.test(e.className?.baseVal ?? e.className ?? '')
      || /incorrect|wrong/.test(e.getAttribute('data-status') ?? e.getAttribute('data-result') ?? '');
    const red = (e) => /blk-wrong(?![\\w-])|blk-red-600/i.test((e.getAttribute('stroke') ?? '') + (e.getAttribute('fill') ?? ''));
    const said = (e) => e.matches('[role="status"], [data-status-region], [role="alert"]') && re.test(e.textContent);
    const wrongLook = (e) => (root.contains(e) && (looks(e) || said(e))) || (e instanceof SVGElement && red(e));
    // Only what changes is looked at, so the watch stays cheap on a busy page.
    const changed = (records) => {
      for (const r of records) {
        const nodes = r.type === 'childList' ? [...r.addedNodes] : [r.target.nodeType === 1 ? r.target : r.target.parentElement];
        for (const n of nodes) {
          if (!n || n.nodeType !== 1) continue;
          if (wrongLook(n) || [...n.querySelectorAll('*')].some(wrongLook)) return true;
          const status = n.closest?.('[role="status"], [data-status-region], [role="alert"]');
          if (status && said(status)) return true;
        }
      }
      return false;
    };
    const NOTICE = '[role="status"], [data-status-region], [role="alert"]';
    const noteNotices = (records) => {
      for (const r of records) {
        const at = r.target.nodeType === 1 ? r.target : r.target.parentElement;
        const added = [...r.addedNodes].filter((n) => n.nodeType === 1);
        const notices = [at?.closest(NOTICE), ...[at, ...added].flatMap((n) => (n ? [...n.querySelectorAll(NOTICE)] : []))];
        for (const s of notices) {
          if (!s || !root.contains(s)) continue;
          const box = s.getBoundingClientRect();
          if (box.width > 0 && box.height > 0 && s.textContent.trim()) window.__noticesSeen.push(s.textContent);
        }
      }
    };
    const watch = new MutationObserver((records) => {
      noteNotices(records);
      if (!window.__wrongSeen && changed(records)) window.__wrongSeen = true;
    });
    watch.observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['class', 'data-status', 'data-result', 'stroke'], characterData: true });
    window.__wrongWatch = watch;`, ctx.root, text.source);
}

/** Waits until the watch of `armWrong` has seen the wrong answer shown. */
async function sawWrong(ctx, what = 'the wrong answer shown') {
  await ctx.wait(() => ctx.driver.executeScript('return window.__wrongSeen === true'), `${ctx.block.type}: ${what}`);
}

/** Waits until `el` (or, when given, the element `css` finds in the block) shows a wrong answer. */
async function shownWrong(ctx, el, what = 'the wrong answer shown') {
  await ctx.wait(() => wrongShown(ctx, el), `${ctx.block.type}: ${what}`);
}

const wrongShown = async (ctx, el) => (await ctx.driver.executeScript('return window.__wrongSeen === true')) || ctx.driver.executeScript(LOOKS_WRONG, el);

/**
 * Waits until one of `checks` holds, each asked in turn: for a block that
 * shows a thing one way or another, so neither way waits out the other's bound.
 */
function eitherOf(ctx, what, ms, ...checks) {
  return ctx.wait(async () => {
    for (const check of checks) if (await check().catch(() => false)) return true;
    return false;
  }, `${ctx.block.type}: ${what}`, ms);
}

/** Waits for the block's green success box, or a status line with the record's success message. */
async function solved(ctx) {
  await ctx.wait(() => solvedNow(ctx), `${ctx.block.type}: the success feedback`, 20_000);
}

function solvedNow(ctx) {
  const message = typeof ctx.block.successMessage === 'string' ? ctx.block.successMessage : null;
  return ctx.driver.executeScript(
    `const [root, message] = arguments;
     return [...root.querySelectorAll('[role="status"], [data-status-region], [role="alert"]')].some((e) => {
       const r = e.getBoundingClientRect();
       const text = e.textContent;
       return r.width > 0 && r.height > 0 && (message ? text.includes(message) : /¡|correct|bien|excelente|felicidades|complet|encontr/i.test(text)) && !/intenta|revisa/i.test(text);
     });`, ctx.root, message);
}

const inputs = (ctx, css = 'input:not([type="hidden"]):not([readonly]), textarea') =>
  ctx.driver.executeScript('return [...arguments[0].querySelectorAll(arguments[1])].filter((e) => !e.disabled)', ctx.root, css);

/** Keyboard typing into whatever has the focus now. */
const keys = (ctx, text) => ctx.driver.actions().sendKeys(text).perform();

/** The first answer letter that is not `right`. */
const otherLetter = (right) => (String(right).toLowerCase() === 'x' ? 'z' : 'x');

/** Types one character per field, in page order, into the fields not yet locked. */
async function typeEach(ctx, answers, css) {
  for (const answer of answers) {
    const [field] = await inputs(ctx, css);
    assert.ok(field, `${ctx.block.type}: a field for "${answer}"`);
    await ctx.type(field, answer);
  }
}

/**
 * Focuses `field` and types `text` as one stream of keys, never placing the
 * focus again: every key lands wherever the block has moved the focus by then.
 */
async function typeStream(ctx, field, text) {
  await ctx.driver.executeScript('arguments[0].scrollIntoView({ block: "center" }); arguments[0].focus();', field);
  await keys(ctx, text);
}

/** The spot-differences piece `seg` of `lines`: every piece is named "Parte N: its words", N counted over the card. */
async function spotPiece(ctx, lines, seg) {
  const words = seg.text.replace(/\s+/g, ' ').trim();
  return ctx.control(`Parte ${lines.flat().indexOf(seg) + 1}${words ? `: ${words}` : ''}`, 'button');
}

/**
 * A gap's underline sits under the word's letters where the word's own line
 * height (`lineHeight` times its letters, at the default spacing) puts it,
 * however far apart the reader's line spacing sets the lines: measured
 * against the nearest letters written on the gap's line.
 */
async function underlineByLetters(ctx, field, lineHeight) {
  const { below, most } = await ctx.driver.executeScript(
    `const [f, lineHeight] = arguments;
     const box = f.getBoundingClientRect();
     const middle = (box.top + box.bottom) / 2;
     const written = (e) => [...e.querySelectorAll('span:not(:has(*))')].filter((s) => s.textContent.trim());
     let around = f.parentElement;
     while (around && written(around).length === 0) around = around.parentElement;
     const range = document.createRange();
     const pieces = written(around).flatMap((s) => {
       range.selectNodeContents(s);
       return [...range.getClientRects()];
     }).filter((r) => r.width > 0 && Math.abs((r.top + r.bottom) / 2 - middle) < r.height);
     const gapTo = (r) => Math.max(r.left - box.right, box.left - r.right, 0);
     const letters = pieces.sort((a, b) => gapTo(a) - gapTo(b))[0];
     if (!letters) return {};
     // Lengths read from styles to the window's: the page's zoom scales them.
     const zoom = box.height / f.offsetHeight;
     const style = getComputedStyle(f);
     const size = zoom * parseFloat(style.fontSize);
     const border = zoom * parseFloat(style.borderBottomWidth);
     // A page pixel each way for the rounding of the two boxes.
     return { below: box.bottom - letters.bottom, most: (lineHeight * size - letters.height) / 2 + border + 2 * zoom };`,
    field, lineHeight,
  );
  assert.ok(below !== undefined, `${ctx.block.type}: letters written on the gap's line`);
  assert.ok(below <= most, `${ctx.block.type}: the underline ${Math.round(below)} px below the word's letters, past ${Math.round(most)}`);
}

/** Gaps of templates written with "_", in order. */
const gapAnswers = (items) => items.flatMap((i) => i.answers.slice(0, (i.template.match(/_/g) ?? []).length));

/**
 * Waits for a visible notice (status or alert) of the block whose text
 * matches `pattern`, shown now or, during a wrong answer, since it began
 * (a try-again line may be gone again before the first poll).
 */
async function notice(ctx, pattern, what = `a notice ${pattern}`) {
  await ctx.wait(() => noticeNow(ctx, pattern), `${ctx.block.type}: ${what}`);
}

function noticeNow(ctx, pattern) {
  return ctx.driver.executeScript(
    `const [root, source] = arguments;
     const re = new RegExp(source, 'i');
     return (window.__noticesSeen ?? []).some((text) => re.test(text)) || [...root.querySelectorAll('[role="status"], [data-status-region], [role="alert"]')].some((e) => {
       const r = e.getBoundingClientRect();
       return r.width > 0 && r.height > 0 && re.test(e.textContent);
     });`, ctx.root, pattern.source);
}

/** Waits until the control named `name` is there. */
async function controlSoon(ctx, name, css) {
  let found = null;
  await ctx.wait(async () => {
    try {
      found = await ctx.control(name, css);
      return true;
    } catch {
      return false;
    }
  }, `${ctx.block.type}: the control "${name}"`);
  return found;
}

// Controls that are text buttons, not <button>s, as well.
const NAMES = 'button, [role="button"]';

/** Presses the control named `name` once it is there and takes clicks. */
async function pressSoon(ctx, name, css) {
  // Found and pressed in one go, again if a render replaced it in between.
  await ctx.wait(async () => {
    try {
      const el = await ctx.control(name, css);
      const usable = await ctx.driver.executeScript('return !arguments[0].disabled && arguments[0].getAttribute("aria-disabled") !== "true"', el);
      if (usable) await ctx.press(el);
      return usable;
    } catch {
      return false;
    }
  }, `${ctx.block.type}: "${name}" pressed`);
}

/** Fields of one card: the inputs inside the n-th element that `css` finds. */
const fieldsIn = (ctx, css, n) => ctx.driver.executeScript(
  'return [...([...arguments[0].querySelectorAll(arguments[1])][arguments[2]]?.querySelectorAll("input:not([disabled])") ?? [])]', ctx.root, css, n);

/** Waits for a wrong (red) arrow drawn inside the block. */
const redArrowNow = (ctx) => ctx.driver.executeScript(
    `return [...document.querySelectorAll('svg *')].some((e) => {
       const c = (e.getAttribute('stroke') ?? '') + ' ' + (e.getAttribute('fill') ?? '');
       return /blk-wrong(?![\\w-])|blk-red-600/i.test(c);
     });`);

async function redArrow(ctx) {
  await ctx.wait(() => ctx.driver.executeScript(
    `return [...document.querySelectorAll('svg *')].some((e) => {
       const c = (e.getAttribute('stroke') ?? '') + ' ' + getComputedStyle(e).stroke + ' ' + (e.getAttribute('fill') ?? '');
       return /blk-wrong(?![\\w-])|blk-red-600|rgb\\(239, 68, 68\\)|rgb\\(220, 38, 38\\)/i.test(c);
     });`, ctx.root), `${ctx.block.type}: the wrong arrow drawn`);
}

export const rows = [
  // ---------- typed letters and words, judged as typed ----------
  {
    type: 'word-count', variant: 'sign', when: (b) => !b.variant || b.variant === 'sign',
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await ctx.type(field, String((Number(ctx.block.items[0].answer) + 1) % 10));
      await shownWrong(ctx, field);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      for (const item of ctx.block.items) await ctx.type(await ctx.control(`Cantidad de veces: ${item.phrase}`, 'input'), String(item.answer));
      await solved(ctx);
    },
  },
  ...['card', 'arrow'].map((variant) => ({
    type: 'word-count', variant, when: (b) => b.variant === variant,
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await ctx.type(field, String((Number(ctx.block.items[0].answer) + 1) % 10));
      await shownWrong(ctx, field);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      for (const item of ctx.block.items) await ctx.type(await ctx.control(`Cantidad de veces: ${item.phrase}`, 'input'), String(item.answer));
      await solved(ctx);
    },
  })),
  ...['sign', 'card'].map((variant) => ({
    type: 'sign-fill', variant, when: (b) => (b.variant === 'card' ? 'card' : 'sign') === variant,
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await underlineByLetters(ctx, field, 2);
      await ctx.type(field, otherLetter(ctx.block.items[0].answers[0]));
      await shownWrong(ctx, field);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      await typeEach(ctx, gapAnswers(ctx.block.items));
      await solved(ctx);
    },
  })),
  {
    type: 'image-spelling',
    async wrong(ctx) {
      // The picture enlarges from the keyboard, and Escape gives the focus back to it.
      const picture = await ctx.control('Ampliar imagen 1', 'button');
      const zoom = 'return !!document.querySelector(\'[role="dialog"][aria-label="Imagen 1"]\')';
      await ctx.press(picture);
      await ctx.wait(() => ctx.driver.executeScript(zoom), 'the picture enlarged by the keyboard');
      await ctx.driver.actions().sendKeys(ctx.Key.ESCAPE).perform();
      await ctx.wait(async () => !(await ctx.driver.executeScript(zoom)) && (await ctx.driver.executeScript('return document.activeElement === arguments[0]', picture)),
        'the enlarged picture closed, the focus back on it');
      const boxes = await ctx.controls(/^Letra \d+ de \d+, palabra 1$/, 'input');
      for (const box of boxes) await ctx.type(box, 'x');
      await shownWrong(ctx, boxes[0]);
      await ctx.status(TRY_AGAIN);
      await ctx.wait(async () => (await boxes[0].getAttribute('data-status')) === 'idle', 'the wrong word wiped');
    },
    async right(ctx) {
      const [first] = await ctx.controls(/^Letra 1 de \d+, palabra 1$/, 'input');
      await typeStream(ctx, first, ctx.block.items.map((item) => item.word).join(''));
      await solved(ctx);
    },
  },
  {
    type: 'image-fill-letters',
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      // The card's line height at the default spacing: 4/3 of its letters, less on wider screens.
      await underlineByLetters(ctx, field, 4 / 3);
      await ctx.type(field, otherLetter(ctx.block.items[0].answers[0]));
      await shownWrong(ctx, field);
    },
    async right(ctx) {
      await typeEach(ctx, gapAnswers(ctx.block.items));
      await solved(ctx);
    },
  },
  {
    type: 'crossword',
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await ctx.type(field, 'x');
      await shownWrong(ctx, field);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      const letters = ctx.block.clues.flatMap((c) => (c.word.length < 2 ? [] : Array.from(c.word.toUpperCase()).filter((_, i) => i !== c.intersectIndex)));
      const [first] = await inputs(ctx);
      await typeStream(ctx, first, letters.join(''));
      await solved(ctx);
    },
  },
  {
    type: 'fill-table',
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await ctx.type(field, 'xyz');
      await field.sendKeys(ctx.Key.TAB);
      await shownWrong(ctx, field);
    },
    async right(ctx) {
      const expected = ctx.block.rows.flatMap((r) => (r.expected ?? [r.expectedLeft, r.expectedRight]).filter((e, i) => {
        const cells = r.cells ?? [r.left, r.right];
        return typeof cells[i] !== 'string';
      }));
      const fields = await inputs(ctx);
      // A cell is judged when left: the last one is left backwards, as a Tab past it goes on to the next block.
      for (const [i, field] of fields.entries()) {
        await ctx.type(field, expected[i]);
        await field.sendKeys(i < fields.length - 1 ? ctx.Key.TAB : ctx.Key.chord(ctx.Key.SHIFT, ctx.Key.TAB));
      }
      await ctx.wait(() => ctx.driver.executeScript(
        'return [...arguments[0].querySelectorAll("input")].every((i) => i.getAttribute("data-result") === "right")', ctx.root), 'every cell right');
    },
  },
  {
    type: 'alphabet-fill-grid',
    async wrong(ctx) {
      const first = ctx.block.letters[0];
      const card = await ctx.control(`Letra ${first.display}`);
      await ctx.press(card);
      await ctx.wait(async () => /seleccionada/.test(await card.getAttribute('aria-label')), 'the card selected');
      await armWrong(ctx);
      await keys(ctx, otherLetter(first.expected));
      await sawWrong(ctx);
    },
    async right(ctx) {
      for (const letter of ctx.block.letters) {
        // A right letter moves the selection on by itself.
        const [card] = await ctx.controls(new RegExp(`^Letra ${letter.display}(: \\S+)?(, seleccionada)?$`), NAMES);
        if (!/seleccionada/.test(await card.getAttribute('aria-label'))) await ctx.press(card);
        else await ctx.driver.executeScript('document.querySelector("[aria-label=\'Campo de escritura para la letra seleccionada\']")?.focus()');
        await ctx.wait(async () => /seleccionada/.test(await card.getAttribute('aria-label')), `${letter.display} selected`);
        await keys(ctx, letter.expected);
        await controlSoon(ctx, `Letra ${letter.display}: ${letter.expected.toLowerCase()}, completada correctamente`);
      }
      await solved(ctx);
    },
  },
  // ---------- words in stories and messages ----------
  {
    type: 'story-fill-blanks', variant: 'typed', when: (b) => !(Array.isArray(b.wordBank) && b.wordBank.length > 0),
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await ctx.type(field, 'xyz');
      await field.sendKeys(ctx.Key.ENTER);
      await shownWrong(ctx, field);
    },
    async right(ctx) {
      const answers = ctx.block.lines.flatMap((l) => l.answers);
      for (const answer of answers) {
        const [field] = await inputs(ctx);
        await ctx.type(field, answer);
      }
      await ctx.wait(() => ctx.driver.executeScript(
        'return [...arguments[0].querySelectorAll("input")].every((i) => i.getAttribute("data-status") === "correct")', ctx.root), 'every blank right');
    },
  },
  {
    type: 'story-fill-blanks', variant: 'word-bank', when: (b) => Array.isArray(b.wordBank) && b.wordBank.length > 0,
    async wrong(ctx) {
      const answers = ctx.block.lines.flatMap((l) => l.answers);
      const wrongWord = ctx.block.wordBank.find((w) => w.toLowerCase() !== answers[0].toLowerCase());
      await ctx.press(await ctx.control(`Seleccionar ${wrongWord}`));
      // The wrong word may be shown and taken back before a look at the page.
      await sawWrong(ctx, 'the wrong word shown');
      await ctx.wait(() => ctx.driver.executeScript('return !arguments[0].querySelector(\'[data-status="incorrect"]\')', ctx.root), 'the wrong word taken back');
    },
    async right(ctx) {
      for (const answer of ctx.block.lines.flatMap((l) => l.answers)) await ctx.press(await controlSoon(ctx, `Seleccionar ${answer}`));
      await ctx.wait(() => ctx.driver.executeScript(
        'const s = [...arguments[0].querySelectorAll("[data-status]")]; return s.length > 0 && s.every((e) => e.getAttribute("data-status") === "correct")', ctx.root), 'every blank right');
    },
  },
  {
    type: 'message-fill-blanks',
    async wrong(ctx) {
      const fields = await fieldsIn(ctx, '[data-panel] > div', 0);
      for (const f of fields) await ctx.type(f, 'x');
      await ctx.press(await ctx.control('Verificar esta carta'));
      await notice(ctx, new RegExp(ctx.block.hint ?? 'Revisa las letras'), 'the wrong-letters notice');
      // Wiped, their boxes still marked until written in again.
      await ctx.wait(() => ctx.driver.executeScript(
        'return [...arguments[0].querySelectorAll("input")].every((f) => !/shake/.test(f.className) && (f.getAttribute("aria-invalid") !== "true" || (f.value === "" && !f.disabled)))',
        ctx.root), 'the wrong letters wiped', 15_000);
    },
    async right(ctx) {
      for (let c = 0; c < ctx.block.cards.length; c++) {
        const card = ctx.block.cards[c];
        const expected = [];
        const answerLines = card.answer.split('\n');
        card.template.split('\n').forEach((line, row) => Array.from(line).forEach((ch, col) => {
          if (ch === '_') expected.push(Array.from(answerLines[row])[col]);
        }));
        const fields = await fieldsIn(ctx, '[data-panel] > div', c);
        for (const [i, f] of fields.entries()) await ctx.type(f, expected[i]);
        const [button] = await ctx.driver.executeScript(
          'return [...[...arguments[0].querySelectorAll("[data-panel] > div")][arguments[1]].querySelectorAll("button[aria-label=\'Verificar esta carta\']")]', ctx.root, c);
        await ctx.press(button);
      }
      await solved(ctx);
    },
  },
  {
    type: 'friendship-mailbox',
    async wrong(ctx) {
      const answers = ctx.block.cards[0].lines.flatMap((l) => l.answers);
      const fields = await inputs(ctx);
      for (const f of fields.slice(0, answers.length)) await ctx.type(f, 'xyz');
      await ctx.press(await ctx.control('Verificar este mensaje'));
      await ctx.wait(() => ctx.driver.executeScript(
        'return [...arguments[0].querySelectorAll("[data-notice]")].some((n) => n.dataset.notice === "error" && n.getBoundingClientRect().height > 0)', ctx.root), 'the wrong-words notice');
    },
    async right(ctx) {
      for (const card of ctx.block.cards) {
        const answers = card.lines.flatMap((l) => l.answers);
        await ctx.wait(() => ctx.driver.executeScript(
          'return [...arguments[0].querySelectorAll("input")].slice(0, arguments[1]).every((f) => f.value === "" && !f.disabled)', ctx.root, answers.length), 'the wrong words wiped', 15_000);
        const fields = await inputs(ctx);
        for (const [i, f] of fields.slice(0, answers.length).entries()) await ctx.type(f, answers[i]);
        const [button] = await ctx.controls(/^Verificar este mensaje$/, 'button');
        await ctx.press(button);
      }
      await solved(ctx);
    },
  },
  {
    type: 'chat-punctuation',
    async wrong(ctx) {
      // Typed marks: each blank gets the mark of the other kind.
      const swap = { '¡': '!', '!': '¡', '¿': '?', '?': '¿' };
      const fields = await inputs(ctx);
      const answers = ctx.block.messages.flatMap((m) => m.answers);
      for (const [i, f] of fields.entries()) await ctx.type(f, swap[answers[i]] ?? '.');
      await ctx.press(await ctx.control('Verificar respuestas'));
      // Watched for since the row began: the hint can come and go between two polls.
      await sawWrong(ctx, 'the hint after wrong marks');
      await ctx.wait(async () => (await inputs(ctx)).length === fields.length, 'the wrong marks freed again');
    },
    async right(ctx) {
      // The first mark is picked from the picker, the others typed.
      const answers = ctx.block.messages.flatMap((m) => m.answers);
      const fields = await inputs(ctx);
      await ctx.clear(fields[0]);
      await clickWhenStill(ctx.driver, fields[0]);
      await ctx.press(await controlSoon(ctx, `Insertar ${answers[0]}`));
      await ctx.wait(async () => (await fields[0].getAttribute('value')) === answers[0], 'the picked mark in its blank');
      for (const [i, f] of fields.entries()) if (i > 0) await ctx.type(f, answers[i]);
      await ctx.press(await ctx.control('Verificar respuestas'));
      await solved(ctx);
    },
  },
  {
    type: 'category-add-item',
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await ctx.type(field, 'xyz');
      await field.sendKeys(ctx.Key.ENTER);
      await shownWrong(ctx, field);
      await ctx.wait(async () => (await field.getAttribute('value')) === '', 'the wrong entry wiped');
    },
    async right(ctx) {
      for (const list of ctx.block.lists) {
        const field = await ctx.control(`Agregar elemento a ${list.title}`, 'textarea');
        await ctx.type(field, list.validAnswers[0]);
        await field.sendKeys(ctx.Key.ENTER);
      }
      await solved(ctx);
    },
  },
  {
    type: 'chalkboard-exercises',
    async wrong(ctx) {
      const first = ctx.block.exercises[0];
      const field = await ctx.control(`Respuesta para: ${first.prompt}`, 'input, textarea');
      await ctx.type(field, 'xyz');
      await armWrong(ctx);
      await ctx.press(await ctx.control('Verificar respuesta'));
      await sawWrong(ctx, 'the try-again line');
    },
    async right(ctx) {
      const places = await boardPlaces(ctx);
      assert.ok(places, 'the page scrolls the board past its top edge');
      assert.ok([[0, 0], [-20, -40]].some((p) => p.every((v, i) => Math.abs(v - places[i]) <= 1)),
        `the board pinned at the top edge or scrolled along, not ${places} px from it`);
      for (const exercise of ctx.block.exercises) {
        // Each exercise shows once the one before it is solved.
        const field = await controlSoon(ctx, `Respuesta para: ${exercise.prompt}`, 'input, textarea');
        await ctx.type(field, exercise.validAnswers[0]);
        await field.sendKeys(ctx.Key.ENTER);
      }
      await solved(ctx);
    },
  },
  {
    type: 'free-writing', variant: 'graded', when: (b) => Array.isArray(b.expectedAnswers) && b.expectedAnswers.length > 0,
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await ctx.type(field, 'xyz');
      await field.sendKeys(ctx.Key.TAB);
      await shownWrong(ctx, field);
    },
    async right(ctx) {
      const fields = await inputs(ctx);
      for (const [i, f] of fields.entries()) {
        const e = ctx.block.expectedAnswers[i];
        await ctx.type(f, Array.isArray(e) ? e[0] : e);
        await f.sendKeys(ctx.Key.TAB);
      }
      await solved(ctx);
    },
  },
  {
    type: 'free-writing', variant: 'ungraded', when: (b) => !(Array.isArray(b.expectedAnswers) && b.expectedAnswers.length > 0),
    async use(ctx) {
      for (const f of await inputs(ctx)) {
        await ctx.type(f, 'Lo pondría a navegar en un charco.');
        await f.sendKeys(ctx.Key.TAB);
      }
      await ctx.wait(async () => /Esperando revisión del profesor/.test(await ctx.text()), `${ctx.block.type}: the waiting-for-review note`);
    },
  },
  {
    type: 'name-writing-grid',
    async wrong(ctx) {
      const [first, second] = ctx.block.entries;
      const field = await ctx.control(`Escribe un nombre que empiece con ${first.letter}`, 'textarea');
      await ctx.type(field, second.example);
      await field.sendKeys(ctx.Key.ENTER);
      await shownWrong(ctx, field);
    },
    async right(ctx) {
      // The example itself is refused: the child thinks of another name.
      const names = { A: 'Andrea', B: 'Bruno', C: 'Carla', D: 'Diego', E: 'Elena', L: 'Lola', M: 'Miguel', P: 'Paula', S: 'Sara', T: 'Tomás' };
      for (const entry of ctx.block.entries) {
        const field = await ctx.control(`Escribe un nombre que empiece con ${entry.letter}`, 'textarea');
        await ctx.type(field, names[entry.letter.toUpperCase()] ?? `${entry.letter.toUpperCase()}arina`);
        await pressSoon(ctx, `Verificar nombre con ${entry.letter}`);
        const done = ctx.block.entries.indexOf(entry) + 1;
        await ctx.wait(async () => (await ctx.controls(/^Respuesta correcta$/, '[role="img"]')).length >= done, `${entry.letter} accepted`);
      }
      await solved(ctx);
    },
  },
  {
    // Any synonym is taken: there is nothing wrong to answer.
    type: 'verb-synonym',
    async use(ctx) {
      const words = { caminar: 'andar', mirar: 'observar', correr: 'trotar', hablar: 'conversar' };
      for (const item of ctx.block.items) await ctx.type(await ctx.control(`Sinónimo de "${item.original}"`, 'textarea'), words[item.original] ?? 'hacer');
      await solved(ctx);
    },
  },
  {
    type: 'list-writing',
    async wrong(ctx) {
      const field = await ctx.control('Línea 1 de la lista', 'input');
      await ctx.type(field, 'xyz');
      await field.sendKeys(ctx.Key.ENTER);
      await shownWrong(ctx, field);
    },
    async right(ctx) {
      for (const [i, word] of ctx.block.validAnswers.entries()) {
        const field = await controlSoon(ctx, `Línea ${i + 1} de la lista`, 'input');
        await ctx.type(field, word);
        await field.sendKeys(ctx.Key.ENTER);
      }
      await solved(ctx);
    },
  },
  {
    type: 'word-finder',
    async wrong(ctx) {
      const clue = ctx.block.clues[0];
      await ctx.press((await ctx.controls(new RegExp(`^${clue.text.replace(/[.?¿]/g, '.')}`), 'button'))[0]);
      const other = ctx.block.listItems.find((w) => !clue.validAnswers.includes(w));
      const word = await controlSoon(ctx, `Seleccionar ${other}`);
      await ctx.press(word);
      await shownWrong(ctx, word);
    },
    async right(ctx) {
      for (const clue of ctx.block.clues) {
        const pattern = new RegExp(`^${clue.text.replace(/[.?¿]/g, '.')}`);
        await ctx.wait(async () => (await ctx.controls(/^(Escuchar|Seleccionar) /, 'button:not([aria-disabled="true"])')).length > 0, 'the list free again');
        const [button] = await ctx.controls(pattern, 'button');
        if ((await button.getAttribute('aria-pressed')) !== 'true') await ctx.press(button);
        await ctx.press(await controlSoon(ctx, `Seleccionar ${clue.validAnswers[0]}`));
      }
      await solved(ctx);
    },
  },
  {
    type: 'story-reading', when: (b) => Array.isArray(b.wordCount?.items) && b.wordCount.items.length > 0,
    async wrong(ctx) {
      const item = ctx.block.wordCount.items[0];
      const field = await ctx.control(`Cantidad de veces: ${item.phrase}`, 'input');
      await ctx.type(field, String((Number(item.answer) + 1) % 10));
      await shownWrong(ctx, field);
    },
    async right(ctx) {
      for (const item of ctx.block.wordCount.items) await ctx.type(await ctx.control(`Cantidad de veces: ${item.phrase}`, 'input'), String(item.answer));
      await ctx.wait(() => ctx.driver.executeScript(
        'return [...arguments[0].querySelectorAll("input[data-status]")].every((i) => i.getAttribute("data-status") === "correct")', ctx.root), 'every count right');
    },
  },
  // ---------- tapping letters, words and pictures ----------
  {
    type: 'vowel-highlight',
    async wrong(ctx) {
      const consonant = Array.from(ctx.block.words.join('')).find((ch) => !/[aáeéiíoóuú]/i.test(ch));
      const [tile] = await ctx.controls(new RegExp(`^Letra ${consonant}$`), 'button');
      // Its wrong look lasts 400 ms, less than a poll on a busy machine.
      await armWrong(ctx);
      await ctx.press(tile);
      await shownWrong(ctx, tile, 'the consonant marked wrong');
    },
    async right(ctx) {
      for (;;) {
        const open = await ctx.driver.executeScript(
          'return [...arguments[0].querySelectorAll("button[data-tile-state]")].find((b) => /^Letra [aáeéiíoóuú]$/i.test(b.getAttribute("aria-label"))) ?? null', ctx.root);
        if (!open) break;
        await ctx.press(open);
        await ctx.wait(async () => /es vocal/.test(await open.getAttribute('aria-label')), 'the vowel found');
      }
      await solved(ctx);
    },
  },
  {
    type: 'letter-comparison',
    async wrong(ctx) {
      const targets = ctx.block.targetLetters.map((t) => t.toLowerCase());
      const other = await ctx.driver.executeScript(
        'return [...arguments[0].querySelectorAll("[role=button][tabindex=\'0\']")].find((e) => /^Letra \\p{L}$/u.test(e.getAttribute("aria-label")) && !arguments[1].includes(e.textContent.toLowerCase())) ?? null',
        ctx.root, targets);
      await ctx.press(other);
      await shownWrong(ctx, other);
    },
    async right(ctx) {
      const targets = ctx.block.targetLetters.map((t) => t.toLowerCase());
      for (;;) {
        const next = await ctx.driver.executeScript(
          'return [...arguments[0].querySelectorAll("[role=button][tabindex=\'0\']")].find((e) => arguments[1].includes(e.textContent.toLowerCase())) ?? null', ctx.root, targets);
        if (!next) break;
        await ctx.press(next);
        await ctx.wait(() => ctx.driver.executeScript('return arguments[0].getAttribute("aria-disabled") === "true" || !arguments[0].isConnected', next), 'the letter found');
      }
      await solved(ctx);
    },
  },
  {
    type: 'number-mark',
    async wrong(ctx) {
      const word = ctx.block.items.join(' ').split(/\s+/).find((t) => t && !/^[0-9]+$/.test(t));
      const [button] = await ctx.controls(new RegExp(`^${word}$`), 'button');
      await ctx.press(button);
      await shownWrong(ctx, button);
    },
    async right(ctx) {
      for (const n of ctx.block.items.join(' ').split(/\s+/).filter((t) => /^[0-9]+$/.test(t))) {
        const [button] = await ctx.controls(new RegExp(`^${n}$`), 'button');
        await ctx.press(button);
      }
      await solved(ctx);
    },
  },
  {
    type: 'intruder-lists',
    async wrong(ctx) {
      const list = ctx.block.lists[0];
      const item = list.items.find((_, i) => i !== list.intruderIndex);
      const button = await ctx.control(`Seleccionar ${item}`);
      await ctx.press(button);
      await shownWrong(ctx, button);
      await ctx.wait(async () => (await button.getAttribute('aria-disabled')) !== 'true', 'the list open again');
    },
    async right(ctx) {
      for (const list of ctx.block.lists) await ctx.press(await controlSoon(ctx, `Seleccionar ${list.items[list.intruderIndex]}`));
      await solved(ctx);
    },
  },
  {
    type: 'image-selection',
    async wrong(ctx) {
      const wrongOnes = ctx.block.options.map((o) => o.label).filter((l) => !ctx.block.correctAnswers.includes(l));
      for (const label of wrongOnes.slice(0, ctx.block.correctAnswers.length)) await ctx.press(await ctx.control(`Seleccionar ${label}`));
      await ctx.press(await controlSoon(ctx, 'Verificar'));
      await notice(ctx, /Inténtalo de nuevo/, 'the try-again line');
      const clear = (await ctx.controls(/^Limpiar$/, 'button'))[0];
      if (clear) await ctx.press(clear);
      await ctx.wait(async () => (await ctx.controls(/^Deseleccionar /, 'button, [role="button"]')).length === 0, 'the wrong picks let go', 15_000);
    },
    async right(ctx) {
      for (const label of ctx.block.correctAnswers) await ctx.press(await controlSoon(ctx, `Seleccionar ${label}`));
      await ctx.press(await controlSoon(ctx, 'Verificar'));
      await solved(ctx);
    },
  },
  {
    type: 'image-word-selection',
    async wrong(ctx) {
      const item = ctx.block.items[0];
      await ctx.press(await ctx.control(`Seleccionar: ${item.words.find((w) => w !== item.correctWord)}`));
      const [card] = await ctx.findAll('[data-card]');
      await shownWrong(ctx, card);
    },
    async right(ctx) {
      for (const [i, item] of ctx.block.items.entries()) {
        const [button] = await ctx.driver.executeScript(
          'return [...[...arguments[0].querySelectorAll("[data-card]")][arguments[1]].querySelectorAll("button, [role=button]")].filter((b) => b.getAttribute("aria-label") === arguments[2])',
          ctx.root, i, `Seleccionar: ${item.correctWord}`);
        await ctx.press(button);
      }
      await solved(ctx);
    },
  },
  ...['chips', 'radio'].map((variant) => ({
    type: 'name-selection', variant, when: (b) => (b.variant === 'radio' ? 'radio' : 'chips') === variant,
    async wrong(ctx) {
      const wrongName = ctx.block.names.find((n) => !ctx.block.correctAnswers.includes(n));
      await armWrong(ctx);
      await pressSoon(ctx, `Seleccionar ${wrongName}`, NAMES);
      // Several names are checked together once as many are picked as there are right ones.
      const count = ctx.block.selectCount ?? ctx.block.correctAnswers.length;
      if (!(variant === 'radio' && count === 1)) {
        for (const name of ctx.block.correctAnswers.slice(1)) await pressSoon(ctx, `Seleccionar ${name}`, NAMES);
        await pressSoon(ctx, 'Verificar', 'button');
      }
      await sawWrong(ctx);
      // The red marks go by themselves (the words stay until the next pick): the names free again.
      await ctx.wait(() => ctx.driver.executeScript(
        'return ![...arguments[0].querySelectorAll("[role=button][aria-label^=Seleccionar]")].some((b) => /shake/.test(b.className))', ctx.root), 'the wrong pick cleared', 15_000);
    },
    async right(ctx) {
      // Names found by the wrong try stay found.
      for (const name of ctx.block.correctAnswers) {
        const chip = await controlSoon(ctx, `Seleccionar ${name}`, NAMES);
        if ((await chip.getAttribute('aria-pressed')) !== 'true') await pressSoon(ctx, `Seleccionar ${name}`, NAMES);
      }
      const count = ctx.block.selectCount ?? ctx.block.correctAnswers.length;
      if (!(variant === 'radio' && count === 1)) await pressSoon(ctx, 'Verificar', 'button');
      await solved(ctx);
    },
  })),
  {
    // Items tapped on the list fill the lines of the first open question; the
    // check waits until every line is filled, and the wrong show lasts 1.5 s.
    type: 'shopping-list-selection',
    async wrong(ctx) {
      const [first, ...later] = ctx.block.subQuestions;
      const laterItems = later.flatMap((q) => q.correctAnswers.slice(0, q.selectCount));
      const wrongItem = ctx.block.items.find((i) => !first.correctAnswers.includes(i) && !laterItems.includes(i));
      for (const item of [wrongItem, ...first.correctAnswers].slice(0, first.selectCount)) await pressSoon(ctx, `Marcar ${item}`);
      for (const item of laterItems) await pressSoon(ctx, `Marcar ${item}`);
      await armWrong(ctx);
      await pressSoon(ctx, 'Verificar');
      await sawWrong(ctx);
      // The wrong question's lines are emptied once the show is over.
      await controlSoon(ctx, `Espacio vacío 1 de la pregunta ${first.label}`);
    },
    async right(ctx) {
      // Questions already right are locked and hold their items.
      for (const q of ctx.block.subQuestions) {
        for (const item of q.correctAnswers.slice(0, q.selectCount)) {
          const [mark] = await ctx.controls(new RegExp(`^Marcar ${item}$`), 'button');
          if (mark) await ctx.press(mark);
        }
      }
      await pressSoon(ctx, 'Verificar');
      await solved(ctx);
    },
  },
  // ---------- putting things in order ----------
  {
    type: 'sign-ordering',
    async wrong(ctx) {
      const sorted = [...ctx.block.items].sort((a, b) => a.sortValue - b.sortValue);
      for (const item of [...sorted].reverse()) await pressSoon(ctx, `Seleccionar letrero: ${item.phrase}`, NAMES);
      await pressSoon(ctx, 'Verificar orden');
      const [slot] = await ctx.findAll('[data-slot-state]');
      await eitherOf(ctx, 'the wrong-order notice or the order shown wrong', 20_000, () => noticeNow(ctx, /./), () => wrongShown(ctx, slot));
      // Once its pause ends the block puts the wrong signs back by itself, and its reset button
      // goes when none stayed right: pressed while it shows, until every sign is back.
      await ctx.wait(async () => {
        if ((await ctx.controls(/^Seleccionar letrero: /, NAMES)).length === ctx.block.items.length) return true;
        const [again] = await ctx.controls(/^Reiniciar$/, 'button');
        if (again) await ctx.press(again);
        return false;
      }, `${ctx.block.type}: every sign back`, 15_000);
    },
    async right(ctx) {
      const sorted = [...ctx.block.items].sort((a, b) => a.sortValue - b.sortValue);
      for (const item of sorted) await pressSoon(ctx, `Seleccionar letrero: ${item.phrase}`, NAMES);
      await pressSoon(ctx, 'Verificar orden');
      await solved(ctx);
    },
  },
  ...['stacked', 'diagonal'].map((variant) => ({
    type: 'word-ordering', variant, when: (b) => (b.layout === 'diagonal' ? 'diagonal' : 'stacked') === variant,
    async wrong(ctx) {
      for (const word of [...ctx.block.correctOrder].reverse()) await pressSoon(ctx, `Seleccionar ${word}`);
      await pressSoon(ctx, 'Verificar orden');
      await ctx.wait(async () => /Inténtalo|intenta|revisa/i.test(await ctx.text()) || (await ctx.driver.executeScript(
        'return [...arguments[0].querySelectorAll("*")].some((e) => /(^|\\s)(bg|border|text)-error/.test(e.className?.baseVal ?? e.className ?? ""))', ctx.root)), 'the wrong order shown');
      await ctx.wait(async () => (await ctx.controls(/^Seleccionar /, 'button, [role="button"]')).length === ctx.block.words.length, 'the words back in the pool', 15_000);
    },
    async right(ctx) {
      for (const word of ctx.block.correctOrder) await pressSoon(ctx, `Seleccionar ${word}`);
      if (ctx.block.showLetterCount !== false) {
        for (const word of ctx.block.correctOrder) await ctx.type(await ctx.control(`Número de letras de ${word}`, 'input'), String(Array.from(word).length));
      }
      await pressSoon(ctx, 'Verificar orden');
      await solved(ctx);
    },
  })),
  {
    type: 'drag-drop',
    async wrong(ctx) {
      for (const item of [...ctx.block.correctOrder].reverse()) await ctx.press((await ctx.controls(new RegExp(`^Seleccionar ${item}$`), 'button'))[0]);
      await ctx.press(await ctx.control('Verificar'));
      await notice(ctx, /Inténtalo de nuevo/, 'the wrong-order line');
      await ctx.wait(async () => (await ctx.controls(/^Seleccionar /, 'button')).length === ctx.block.items.length, 'the tiles back in the pool', 15_000);
    },
    async right(ctx) {
      for (const item of ctx.block.correctOrder) await ctx.press((await ctx.controls(new RegExp(`^Seleccionar ${item}$`), 'button'))[0]);
      await ctx.press(await ctx.control('Verificar'));
      await notice(ctx, /Orden correcto/, 'the right-order line');
    },
  },
  {
    type: 'sentence-ordering',
    async wrong(ctx) {
      const item = ctx.block.items[0];
      const field = await ctx.control(`Orden de: ${item.text}`, 'input');
      await ctx.type(field, String((item.correctPosition % ctx.block.items.length) + 1));
      await field.sendKeys(ctx.Key.ENTER);
      await shownWrong(ctx, field);
      await ctx.wait(async () => (await field.getAttribute('value')) === '', 'the wrong number wiped');
    },
    async right(ctx) {
      for (const item of ctx.block.items) await ctx.type(await ctx.control(`Orden de: ${item.text}`, 'input'), String(item.correctPosition));
      await solved(ctx);
    },
  },
  {
    type: 'word-unscramble',
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await ctx.type(field, otherLetter(ctx.block.items[0].answer[0]));
      await shownWrong(ctx, field);
    },
    async right(ctx) {
      await typeEach(ctx, ctx.block.items.flatMap((i) => Array.from(i.answer)));
      await solved(ctx);
    },
  },
  {
    type: 'fill-missing-letters',
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await underlineByLetters(ctx, field, 2);
      await ctx.type(field, otherLetter(ctx.block.answers[0]));
      await shownWrong(ctx, field);
    },
    async right(ctx) {
      await typeEach(ctx, ctx.block.answers);
      await solved(ctx);
    },
  },
  {
    type: 'multiple-choice-quiz',
    async wrong(ctx) {
      const q = ctx.block.questions[0];
      const [option] = await ctx.controls(new RegExp(`^${q.options.find((o) => o !== q.correctAnswer)}$`), NAMES);
      await ctx.press(option);
      await eitherOf(ctx, 'the wrong answer shown, or the cross on the wrong option', 20_000, () => wrongShown(ctx, option),
        () => ctx.driver.executeScript('return !!arguments[0].querySelector("svg.text-error")', option));
      // Told in words too, which stay.
      await ctx.wait(() => ctx.driver.executeScript('return !!arguments[0].closest("section").querySelector("[data-verdict=wrong]")?.textContent.includes("Intenta de nuevo")', option), 'the words of the wrong answer');
    },
    async right(ctx) {
      const sections = await ctx.findAll('section');
      for (const [i, q] of ctx.block.questions.entries()) {
        const [option] = await ctx.driver.executeScript(
          'return [...arguments[0].querySelectorAll(arguments[2])].filter((b) => b.getAttribute("aria-label") === arguments[1])', sections[i], q.correctAnswer, NAMES);
        await ctx.press(option);
      }
      await solved(ctx);
    },
  },
  // ---------- pairs, documents and pictures with parts ----------
  {
    type: 'matching-pairs', variant: 'default', when: (b) => !['arrow', 'left-right'].includes(b.variant),
    async wrong(ctx) {
      const [a, b] = ctx.block.pairs;
      await ctx.press(await ctx.control(`Yo soy ${a.left}`));
      const picture = await ctx.control(`Seleccionar ${b.right}`);
      await ctx.press(picture);
      await shownWrong(ctx, picture);
      await ctx.wait(async () => !(await ctx.driver.executeScript(LOOKS_WRONG, picture)), 'the wrong pick cleared', 15_000);
    },
    async right(ctx) {
      await watchFlights(ctx);
      for (const pair of ctx.block.pairs) {
        await pressSoon(ctx, `Yo soy ${pair.left}`);
        await pressSoon(ctx, `Seleccionar ${pair.right}`);
      }
      await solved(ctx);
      assert.deepEqual(await strayFlights(ctx), [], 'flying cards that set off away from their cells');
    },
  },
  {
    type: 'matching-pairs', variant: 'arrow', when: (b) => b.variant === 'arrow',
    async wrong(ctx) {
      const [a, b] = ctx.block.pairs;
      await ctx.press(await ctx.control(a.leftImageSrc ? `Seleccionar imagen de ${a.left}` : `Seleccionar ${a.left}`));
      await armWrong(ctx);
      await ctx.press(await ctx.control(`Seleccionar palabra ${b.right}`));
      await sawWrong(ctx, 'the wrong arrow drawn');
      await ctx.status(TRY_AGAIN);
      await ctx.wait(async () => !(await redArrowNow(ctx)), 'the wrong arrow gone', 15_000);
    },
    async right(ctx) {
      for (const pair of ctx.block.pairs) {
        await pressSoon(ctx, pair.leftImageSrc ? `Seleccionar imagen de ${pair.left}` : `Seleccionar ${pair.left}`);
        await pressSoon(ctx, `Seleccionar palabra ${pair.right}`);
      }
      await solved(ctx);
    },
  },
  {
    type: 'matching-pairs', variant: 'left-right', when: (b) => b.variant === 'left-right',
    async wrong(ctx) {
      const a = ctx.block.pairs[0];
      const other = ctx.block.pairs.find((p) => p.right !== a.right);
      await ctx.press(await ctx.control(`Seleccionar ${a.left}`, '[role="button"], button'));
      await armWrong(ctx);
      await ctx.press(await ctx.control(`Seleccionar ${other.right}`, 'button, [role="button"]'));
      await sawWrong(ctx, 'the wrong arrow drawn');
      await ctx.status(TRY_AGAIN);
      await ctx.wait(async () => !(await redArrowNow(ctx)), 'the wrong arrow gone', 15_000);
    },
    async right(ctx) {
      for (const pair of ctx.block.pairs) {
        await pressSoon(ctx, `Seleccionar ${pair.left}`, '[role="button"], button');
        await pressSoon(ctx, `Seleccionar ${pair.right}`, 'button, [role="button"]');
      }
      await solved(ctx);
    },
  },
  ...['grid', 'row'].map((variant) => ({
    type: 'document-selection', variant, when: (b) => (b.layout === 'row' ? 'row' : 'grid') === variant,
    async wrong(ctx) {
      const doc = ctx.block.documents.find((_, i) => i !== ctx.block.correctIndex);
      await ctx.press(await ctx.control(`Seleccionar documento: ${doc.title}`, '[role="button"], button'));
      await notice(ctx, /Inténtalo de nuevo|./, 'the try-again notice');
    },
    async right(ctx) {
      const doc = ctx.block.documents[ctx.block.correctIndex];
      await ctx.press(await ctx.control(`Seleccionar documento: ${doc.title}`, '[role="button"], button'));
      if (ctx.block.successMessage) await solved(ctx);
      else await notice(ctx, /¡Correcto!/, 'the right-answer notice');
    },
  })),
  {
    type: 'news-question-match',
    async wrong(ctx) {
      const q = ctx.block.questions[0];
      const other = ctx.block.zones.find((z) => z.id !== q.zoneId);
      await ctx.press(await ctx.control(q.question, 'button, [role="button"]'));
      const answer = await ctx.control(`Seleccionar ${other.text}`, 'button, [role="button"]');
      await armWrong(ctx);
      await ctx.press(answer);
      await sawWrong(ctx, 'the wrong arrow drawn');
      await ctx.status(TRY_AGAIN);
      await ctx.wait(async () => (await (await ctx.control(q.question, 'button, [role="button"]')).getAttribute('aria-disabled')) !== 'true', 'the questions free again', 15_000);
    },
    async right(ctx) {
      for (const q of ctx.block.questions) {
        const zone = ctx.block.zones.find((z) => z.id === q.zoneId);
        await ctx.press(await controlSoon(ctx, q.question, 'button, [role="button"]'));
        await ctx.press(await controlSoon(ctx, `Seleccionar ${zone.text}`, 'button, [role="button"]'));
      }
      await solved(ctx);
    },
  },
  {
    type: 'labeled-diagram', variant: 'interactive', when: (b) => b.interactive === true && (b.overlayTexts ?? []).length > 0,
    async wrong(ctx) {
      const [label] = ctx.block.labels;
      const other = ctx.block.overlayTexts.find((o) => o.id !== label.targetId);
      await ctx.press(await ctx.control(label.subtitle ? `${label.text} ${label.subtitle}` : label.text, 'button'));
      await armWrong(ctx);
      await ctx.press(await ctx.control(`Parte del mensaje: ${other.text}`, '[role="button"]'));
      await sawWrong(ctx, 'the wrong arrow drawn');
    },
    async right(ctx) {
      for (const label of ctx.block.labels) {
        const overlay = ctx.block.overlayTexts.find((o) => o.id === label.targetId);
        const button = await ctx.control(label.subtitle ? `${label.text} ${label.subtitle}` : label.text, 'button');
        // A label stays picked after a wrong join; a second press would let go of it.
        if ((await button.getAttribute('aria-pressed')) !== 'true') await ctx.press(button);
        await ctx.press(await ctx.control(`Parte del mensaje: ${overlay.text}`, '[role="button"]'));
        await ctx.wait(async () => (await button.getAttribute('aria-disabled')) === 'true', `${label.text} joined`);
      }
    },
  },
  {
    // Labels around a picture, nothing to answer.
    type: 'labeled-diagram', variant: 'static', when: (b) => !(b.interactive === true && (b.overlayTexts ?? []).length > 0),
    async use(ctx) {
      const text = await ctx.text();
      for (const label of ctx.block.labels) assert.ok(text.includes(label.text), `the label ${label.text}`);
    },
  },
  {
    type: 'label-fill-blanks',
    async wrong(ctx) {
      // The check waits for every gap.
      const fields = await inputs(ctx);
      for (const f of fields) await ctx.type(f, 'x');
      await pressSoon(ctx, 'Verificar respuestas');
      await shownWrong(ctx, fields[0]);
    },
    async right(ctx) {
      const answers = ctx.block.items.flatMap((item) => Array.from(item.template).map((ch, i) => (ch === '_' ? Array.from(item.answer)[i] : null)).filter((c) => c !== null));
      await ctx.wait(async () => (await inputs(ctx)).length === answers.length, 'the letter fields free again', 15_000);
      const fields = await inputs(ctx);
      for (const [i, f] of fields.entries()) await ctx.type(f, answers[i]);
      await pressSoon(ctx, 'Verificar respuestas');
      let seenJoining = false;
      for (const [k, item] of ctx.block.items.entries()) {
        if (!(ctx.block.matchTargets ?? []).some((t) => t.answer === item.answer)) continue;
        // The cards and zones come once the check has passed: wait for each.
        let card = null;
        await ctx.wait(async () => (card = await ctx.driver.executeScript('return document.querySelector(`[id$="lfb-card-${arguments[0]}"] [role="button"]`)', k)) !== null,
          `the card of ${item.answer}`);
        await ctx.press(card);
        // The join step's prompt, the cards and the zones draw the eye without fading.
        if (!seenJoining) await ctx.legible('while joining the labels to the picture');
        seenJoining = true;
        let zone = null;
        await ctx.wait(async () => (zone = await ctx.driver.executeScript('return arguments[0].querySelector(`[data-zone="${arguments[1]}"]`)', ctx.root, item.answer)) !== null,
          `the zone of ${item.answer}`);
        await ctx.press(zone);
        // A joined zone leaves the Tab order: the keyboard goes on to a label still to join.
        const joined = ctx.block.items.filter((it, j) => j <= k && (ctx.block.matchTargets ?? []).some((t) => t.answer === it.answer)).length;
        if (joined < ctx.block.items.length) {
          await ctx.wait(() => ctx.driver.executeScript(
            'const e = document.activeElement; return arguments[0].contains(e) && e.getAttribute("role") === "button" && /^Elegir /.test(e.getAttribute("aria-label"))',
            ctx.root), `the keyboard on the next label after ${item.answer}`);
        }
      }
      await solved(ctx);
    },
  },
  ...['tap-wrong', 'tap-correct'].map((mode) => ({
    type: 'spot-differences', variant: mode, when: (b) => (b.mode === 'tap-correct' ? 'tap-correct' : 'tap-wrong') === mode,
    async wrong(ctx) {
      const lines = mode === 'tap-correct' ? ctx.block.correctCardLines : ctx.block.errorLines;
      const flag = mode === 'tap-correct' ? 'isCorrection' : 'isDifference';
      const plain = lines.flat().find((seg) => !seg[flag] && seg.text.trim() !== '');
      await ctx.press(await spotPiece(ctx, lines, plain));
      // Seen and said; the pieces' names never tell which is an answer.
      await ctx.status('intento fallido');
    },
    async right(ctx) {
      const lines = mode === 'tap-correct' ? ctx.block.correctCardLines : ctx.block.errorLines;
      const flag = mode === 'tap-correct' ? 'isCorrection' : 'isDifference';
      for (const seg of lines.flat().filter((x) => x[flag])) {
        await ctx.press(await spotPiece(ctx, lines, seg));
      }
      await solved(ctx);
    },
  })),
  // ---------- cutting, analysing and finding words ----------
  {
    type: 'word-separation',
    async wrong(ctx) {
      const chars = Array.from(ctx.block.glued);
      await ctx.press(await ctx.control(`Separar antes de ${chars[1]}`, 'button'));
      await ctx.press(await controlSoon(ctx, 'Verificar', 'button'));
      const [strip] = await ctx.findAll('[data-strip]');
      await shownWrong(ctx, strip);
      await ctx.status(TRY_AGAIN);
      // "Verificar" hides while the miss shows; its focus goes to the try-again line.
      await ctx.wait(() => ctx.driver.executeScript('return document.activeElement?.dataset.verdict === "wrong"'), 'the focus on the try-again line');
      await ctx.press(await controlSoon(ctx, 'Limpiar', 'button'));
    },
    async right(ctx) {
      const gaps = await ctx.findAll('button[data-gap]');
      let at = 0;
      for (const word of ctx.block.correctWords.slice(0, -1)) {
        at += Array.from(word).length;
        await ctx.press(gaps[at - 1]);
      }
      await ctx.press(await controlSoon(ctx, 'Verificar', 'button'));
      await ctx.wait(async () => /¡Perfecto!/.test(await ctx.text()), 'the right cuts praised');
    },
  },
  {
    type: 'word-analysis',
    async wrong(ctx) {
      const [field] = await inputs(ctx);
      await ctx.type(field, 'xyz');
      const fields = await inputs(ctx);
      for (const f of fields.slice(1)) await ctx.type(f, '9');
      await ctx.press(await ctx.control('Verificar', 'button'));
      await eitherOf(ctx, 'the wrong answer shown, or a line marked wrong', 20_000, () => wrongShown(ctx, field), () => ctx.driver.executeScript(
        'return [...arguments[0].querySelectorAll("*")].some((e) => /blk-wrong(?![\\w-])|blk-wrong-soft/.test(e.className?.baseVal ?? e.className ?? ""))', ctx.root));
      await ctx.press(await ctx.control('Limpiar', 'button'));
    },
    async right(ctx) {
      const answers = ctx.block.cards.flatMap((c) => [...c.leftQuestions, ...c.rightQuestions]).flatMap((q) => q.expectedAnswers.slice(0, Math.max(1, q.lineCount)));
      const fields = await inputs(ctx);
      for (const [i, f] of fields.entries()) await ctx.type(f, answers[i]);
      await ctx.press(await ctx.control('Verificar', 'button'));
      await solved(ctx);
    },
  },
  {
    // The keyboard path of the grid: Enter on the first letter, arrows along the word, Enter on the last.
    type: 'word-search',
    async wrong(ctx) {
      const first = ctx.block.words[0];
      const cell = (r, c) => ctx.find(`[data-cell="${r}:${c}"], [data-cell="${r}-${c}"]`);
      await ctx.press(await cell(first.startRow, first.startCol));
      const step = { horizontal: [0, 1], vertical: [1, 0], 'diagonal-down': [1, 1], 'diagonal-up': [-1, 1] }[first.direction];
      await ctx.press(await cell(first.startRow + step[0], first.startCol + step[1]));
      const [panel] = await ctx.findAll('[data-grid-panel]');
      await shownWrong(ctx, panel);
      await ctx.status(TRY_AGAIN);
    },
    async right(ctx) {
      for (const word of ctx.block.words) {
        const step = { horizontal: [0, 1], vertical: [1, 0], 'diagonal-down': [1, 1], 'diagonal-up': [-1, 1] }[word.direction];
        const n = Array.from(word.word).length - 1;
        const cell = (r, c) => ctx.find(`[data-cell="${r}:${c}"], [data-cell="${r}-${c}"]`);
        await ctx.press(await cell(word.startRow, word.startCol));
        await ctx.press(await cell(word.startRow + step[0] * n, word.startCol + step[1] * n));
        await ctx.status(`Encontraste ${word.word}`, `${word.word} found`);
        // Each find's timer removes whatever message shows then: the next find waits for it to go.
        await ctx.wait(async () => !/Encontraste/.test(await ctx.text()), `the message naming ${word.word} gone`);
      }
      // Solved as the success line says it, or with every word struck through.
      await eitherOf(ctx, 'the success feedback, or every word struck through', 20_000, () => solvedNow(ctx),
        async () => (await ctx.findAll('li[data-found]')).length === ctx.block.words.length);
    },
  },
  {
    type: 'news-parts-fill',
    async wrong(ctx) {
      for (const f of await inputs(ctx)) await ctx.type(f, 'xyz');
      await ctx.press(await ctx.control('Verificar respuestas'));
      const [card] = await ctx.driver.executeScript('return [...arguments[0].querySelectorAll("[data-status]")]', ctx.root);
      await shownWrong(ctx, card);
      const again = (await ctx.controls(/^(Reiniciar|Intentar de nuevo|Reiniciar actividad)$/, NAMES))[0];
      assert.ok(again, 'a way to try again');
      await ctx.press(again);
    },
    async right(ctx) {
      const answers = ctx.block.labels.flatMap((l) => l.answers);
      const fields = await inputs(ctx);
      for (const [i, f] of fields.entries()) await ctx.type(f, answers[i]);
      await ctx.press(await ctx.control('Verificar respuestas'));
      await solved(ctx);
    },
  },
  // ---------- writing for the teacher: handed in, never judged ----------
  {
    type: 'message-card-writing',
    async use(ctx) {
      const text = ['5', 'marzo', 'Querida Ana', 'fiesta', 'Habrá tarta y juegos.', 'Lucía'];
      const fields = await inputs(ctx);
      for (const [i, f] of fields.entries()) await ctx.type(f, text[i] ?? 'Hola');
      await ctx.press(await controlSoon(ctx, 'Entregar al maestro', 'button'));
      await ctx.wait(async () => /Esperando revisión del profesor/.test(await ctx.text()), 'the handed-in note');
    },
  },
  {
    type: 'sign-writing',
    async use(ctx) {
      const field = await ctx.control('Nombre del negocio', 'input, textarea');
      // Longer than the board holds at the largest letters unless the sign grows.
      await ctx.type(field, 'Frutería La Huerta');
      assert.equal(await field.getAttribute('value'), 'Frutería La Huerta');
      // The whole name shows on the board: nothing of it scrolled out of the field, nor cut off around it.
      await ctx.wait(
        () => ctx.driver.executeScript(
          `const f = arguments[0];
           if (f.scrollWidth > f.clientWidth + 1 || f.scrollHeight > f.clientHeight + 1) return false;
           const r = f.getBoundingClientRect();
           for (let a = f.parentElement; a && a !== arguments[1]; a = a.parentElement) {
             if (getComputedStyle(a).overflow === 'visible') continue;
             const b = a.getBoundingClientRect();
             if (r.top < b.top - 1 || r.bottom > b.bottom + 1 || r.left < b.left - 1 || r.right > b.right + 1) return false;
           }
           return true;`,
          field,
          ctx.root,
        ),
        'the whole name on the board',
      );
    },
  },
  // ---------- shown, listened to, nothing to answer ----------
  ...['alphabet-grid', 'alphabet-cursive-grid'].map((type) => ({
    type,
    async use(ctx) {
      const first = ctx.block.letters[0];
      const card = (await ctx.controls(new RegExp(`^(Letra ${first.display}(, .*)?|${first.display}( –.*)?)$`), 'button, [role="button"]'))[0];
      assert.ok(card, `the card of ${first.display}`);
      await ctx.press(card);
    },
  })),
  ...['image-row', 'message-cards', 'newspaper-article', 'vocabulary-box', 'sub-activity'].map((type) => ({
    type,
    async use(ctx) {
      const text = await ctx.text();
      const pictures = await ctx.findAll('img');
      assert.ok(text.trim() !== '' || pictures.length > 0, `${type} shows something`);
    },
  })),
  ...['cards', 'list'].map((variant) => ({
    type: 'instruction-steps', variant, when: (b) => (b.layout === 'list' ? 'list' : 'cards') === variant,
    async use(ctx) {
      const text = await ctx.text();
      for (const step of ctx.block.steps) assert.ok(text.includes(step.text), `the step "${step.text}"`);
      if (variant === 'cards' && ctx.block.materials?.length) {
        // The first material reads on the label's line, not raised above it
        // like an exponent: both baselines, taken with an empty inline box.
        // Without room beside the label it wraps under it, which is no fault.
        const [label, first, wrapped] = await ctx.driver.executeScript(`
          const label = [...arguments[0].querySelectorAll('span')].find((s) => s.textContent === 'Materiales');
          const first = [...label.parentElement.children][1].lastElementChild;
          const wrapped = first.parentElement.getBoundingClientRect().top >= label.getBoundingClientRect().bottom;
          return [...[label, first].map((e) => {
            const probe = document.createElement('span');
            probe.style.cssText = 'display:inline-block;width:0;height:0';
            e.prepend(probe);
            const y = probe.getBoundingClientRect().bottom;
            probe.remove();
            return y;
          }), wrapped];`, ctx.root);
        assert.ok(wrapped || Math.abs(label - first) <= 1.5, `"Materiales" and the first material on one baseline (${label} against ${first})`);
      }
    },
  })),
  {
    // Its button floats over the page, outside the block's wrapper, and opens
    // the book's portal page in a frame; Escape closes it.
    type: 'external-book-link',
    async use(ctx) {
      const { driver, block } = ctx;
      const focused = () => driver.executeScript('return document.activeElement?.getAttribute("aria-label") ?? null');
      await ctx.press(await driver.findElement(By.css(`button[data-floating-button][aria-label="${block.label}"]`)));
      await ctx.wait(async () => (await driver.findElements(By.css('[role="dialog"] iframe'))).length === 1 && (await focused()) === 'Volver a la actividad',
        'the portal overlay, with the keyboard on its back button');
      await driver.switchTo().frame(await driver.findElement(By.css('[role="dialog"] iframe')));
      try {
        await ctx.wait(() => driver.executeScript('return document.querySelector("h1")?.textContent === arguments[0]', block.label), 'the portal page in the frame');
      } finally {
        await driver.switchTo().defaultContent();
        // Switching into the frame gave it the keyboard; back where the overlay put it.
        await driver.executeScript('window.focus(); document.querySelector(\'button[aria-label="Volver a la actividad"]\').focus()');
      }
      await driver.actions().sendKeys(ctx.Key.ESCAPE).perform();
      await ctx.wait(async () => (await driver.findElements(By.css('[role="dialog"]'))).length === 0 && (await focused()) === block.label,
        'the overlay closed, the keyboard back on the book button');
    },
  },
  {
    // It draws nothing; on an activity's first page it makes the whole
    // activity an evaluation, whose header shows the evaluation pill.
    type: 'evaluation-header',
    async use(ctx) {
      assert.equal(await ctx.text(), '', 'nothing drawn on the page');
      await ctx.wait(() => ctx.driver.executeScript(
        'return [...document.querySelectorAll("header")].some((h) => /Evaluación de aprendizajes/.test(h.textContent))'),
      'the evaluation pill in the activity header');
    },
  },
];

// Every wrong answer is watched for from the moment it starts (see armWrong).
for (const row of rows) {
  if (!row.wrong) continue;
  const wrong = row.wrong;
  row.wrong = async (ctx) => {
    await armWrong(ctx);
    try {
      await wrong(ctx);
    } finally {
      await ctx.driver.executeScript('window.__wrongWatch?.disconnect(); window.__noticesSeen = [];');
    }
  };
}
