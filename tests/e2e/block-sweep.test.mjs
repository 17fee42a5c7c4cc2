// Every block type in the real program, in one program session against the
// sample service: download every sample item, open every page of every
// sample booklet, check that each block on it rendered (no failed wrapper of
// the dispatcher, nothing logged at error level, no broken picture, no font
// left unloaded), save one screenshot per block type and variant, then drive
// the block through its row: one wrong answer whose feedback must be visible,
// then the right answer by keyboard and its success feedback. axe-core checks
// the page's blocks as the page opens (normal theme) and once its rows have
// answered (normal and "Oscuro"; AUL_SWEEP_THEMES="normal,crema,oscuro,alto,
// amarillo" picks others): a critical or serious finding, or a heading that
// skips a level, fails the page. Screenshots and checks first take every
// animation and transition that ends to its end. The texts of a block after
// its wrong answer and once answered (once shown, when it has nothing to
// answer, on any page) are measured in each of those themes as painted,
// faded ancestors included: under 4.5:1 (3:1 when large), or
// pulsing without end, fails the page, and so does an icon under 3:1 against
// the ground behind it, disabled controls included (greyed, never faded), or
// a control whose border or ring (a disabled one's edge of any kind) stands
// under 3:1 from the ground round it, answered, locked or used up included;
// their layout is checked again in each
// theme but the normal one, and pictured ("type@theme").
//
// How to add a row: put it in the family's file under tests/e2e/sweep/
// (rows-maths.mjs, rows-literacy.mjs; any "rows-*.mjs" there is read). A row
// is {type, variant?, when?, wrong?, right?, use?}:
//   - `when(block)` picks which records of the type it serves (default all);
//     rows with a `variant` name are counted apart, so each variant needs one.
//   - `wrong(ctx)` answers one thing wrong and waits for the visible wrong
//     feedback; `right(ctx)` then answers right and waits for the success
//     feedback. Blocks with nothing to judge give `use(ctx)` instead.
//   - `ctx` (see sweep/kit.mjs) holds the record (`ctx.block`), the block's
//     wrapper element (`ctx.root`) and keyboard helpers: `type`, `clear`,
//     `press`, `status`, `invalid`, `wait`... Answers come from the record, so
//     a row serves every record of its type in every sample booklet.
// AUL_SWEEP_TYPES="word-count,crossword" drives only those types (pages without
// them are skipped, and so is the check that every type has a row).
// AUL_SWEEP_READING=largest runs it all with the largest letters, the widest
// letter and word spacing and line height and the low-vision reading font
// (AUL_SWEEP_FONT names another font button), and saves a picture of each
// block before it is answered too ("-unanswered"). In every run, each block's
// texts must stay whole and inside their boxes, before and after answering
// (see sweep/layout.mjs), and no word of them may break across lines where the
// column it is read in could hold it whole, a button round it narrowing its
// sides to a few pixels; with the largest letters, every
// text and every icon must grow. No box of a block may cut off the focus ring of one of its
// controls (before answering, each control focused in turn).
// AUL_SWEEP_WIDTH=400 gives the window that width (in pixels) for the whole sweep.
// AUL_SWEEP_ZOOM=150 (or 75, or a ten in between) sets the page's zoom with
// the panel's "Zoom" stepper first: the same checks then run on the zoomed
// page, and every arrow must still start and end on the boxes it joins.
// In every run an arrow leaves its box outwards and its head points into the
// box it ends on; the arrows a block draws before any answer cross no text
// and no other box of the block.
// The default run sweeps five times in one program session, the downloads
// done once (SWEEPS below): as set up, in a window 400 px wide, with the
// largest letters, zoomed to 150 %, and zoomed in that narrow window, the last
// four over the normal theme and all but the third over a few block types.
// Setting any of the variables above runs that one sweep instead;
// AUL_SWEEP_ONLY=3,4 runs those of the five.
// Screenshots go to AUL_SHOTS_DIR (default build-e2e/sweep/); with
// AUL_SWEEP_PICTURES=0 only those of failures are taken (the test command's
// run: each picture costs a fifth of a second, and there nobody looks at them). In a private network
// namespace, give it a default route (`ip route add default dev lo`): without one
// the program counts itself offline and offers no download.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { after, before, describe, test } from 'node:test';

import { loadLibrary } from '../../tools/sample-service/library-layout.mjs';
import { axeTally, runAxe } from './axe.mjs';
import { NO_BOX, PAGE, flatten, openBookletPage as openPage, samplePages } from './booklet-pages.mjs';
import { measureInks } from './contrast.mjs';
import { ringFaults } from './focus-rings.mjs';
import { sql, startSampleService } from './download-driver.mjs';
import { appSession, enterAsVisitor, resizeWindow, settle, waitFor, waitInPage } from './harness.mjs';
import { Key, installErrorWatch, installTimerHold, makeContext, pageErrors, withTimersHeld } from './sweep/kit.mjs';
import { brokenWords, fixedSizes, layoutFaults } from './sweep/layout.mjs';

// A type or variant without a row, or without a record in the sample
// library, fails the sweep.
const REQUIRE_EVERY_TYPE = true;

const HERE = path.dirname(fileURLToPath(import.meta.url));
const ROOT = path.resolve(HERE, '../..');
const SERVICE_PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
// The reading options the whole sweep runs under, as the panel's ranges take them.
const READINGS = {
  largest: { 'Tamaño de letra': 28, 'Espaciado entre letras': 0.35, 'Espaciado entre palabras': 0.5, Interlineado: 2.5 },
};

/** One sweep's settings, read from variables named as the environment's (see above). */
function sweepConfig(env) {
  const SHOTS = env.AUL_SHOTS_DIR ?? path.join(ROOT, 'build-e2e', 'sweep');
  const ONLY = env.AUL_SWEEP_TYPES ? new Set(env.AUL_SWEEP_TYPES.split(',').map((t) => t.trim())) : null;
  // The themes the answered blocks are checked under.
  const ANSWERED_THEMES = env.AUL_SWEEP_THEMES ? env.AUL_SWEEP_THEMES.split(',').map((t) => t.trim()) : ['normal', 'oscuro'];
  const READING = env.AUL_SWEEP_READING ? READINGS[env.AUL_SWEEP_READING] : null;
  if (env.AUL_SWEEP_READING && !READING) throw new Error(`AUL_SWEEP_READING: one of ${Object.keys(READINGS).join(', ')}`);
  // The page's zoom, in percent, as the panel's "Zoom" stepper sets it (tens from 100, and 75).
  const ZOOM = env.AUL_SWEEP_ZOOM ? Number(env.AUL_SWEEP_ZOOM) : null;
  if (ZOOM !== null && ZOOM !== 75 && !(ZOOM >= 80 && ZOOM <= 150 && ZOOM % 10 === 0)) throw new Error('AUL_SWEEP_ZOOM: 75, or a ten from 80 to 150');
  const READING_FONT = env.AUL_SWEEP_FONT ?? 'Atkinson Hyperlegible';
  // The window's width in pixels, for a narrow window (its height stays).
  const WIDTH = env.AUL_SWEEP_WIDTH ? Number(env.AUL_SWEEP_WIDTH) : null;
  if (WIDTH !== null && !(Number.isInteger(WIDTH) && WIDTH >= 320)) throw new Error('AUL_SWEEP_WIDTH: a width in pixels, 320 or more');
  return { SHOTS, ONLY, ANSWERED_THEMES, READING, ZOOM, READING_FONT, WIDTH, themeShots: new Set() };
}

const PICTURES = process.env.AUL_SWEEP_PICTURES !== '0';
const SETTINGS = ['AUL_SHOTS_DIR', 'AUL_SWEEP_TYPES', 'AUL_SWEEP_THEMES', 'AUL_SWEEP_READING', 'AUL_SWEEP_ZOOM', 'AUL_SWEEP_FONT', 'AUL_SWEEP_WIDTH'];
const shots = (name) => path.join(ROOT, 'build-e2e', name);

// The sweeps of the default run, in one program session: the reader's own
// letters first, then the largest (the page keeps what the panel set).
const SWEEPS = [
  { title: 'at the reader\'s own letters', env: {} },
  // In a window 400 px wide at the reader's own letters and the page's own
  // zoom, over the blocks that join two columns with arrows: there the columns
  // fit side by side, and every arrow must leave its card sideways and come
  // into the other's side, with room between the columns to turn.
  {
    title: 'in a window 400 px wide',
    env: {
      AUL_SWEEP_WIDTH: '400',
      AUL_SWEEP_TYPES: ['news-question-match', 'matching-pairs', 'news-parts-fill', 'label-fill-blanks'].join(','),
      AUL_SHOTS_DIR: shots('sweep-narrow-plain'),
      AUL_SWEEP_THEMES: 'normal',
    },
  },
  // With the largest letters, the widest letter and word spacing and line
  // height and the low-vision reading font: every block type, before and after
  // it is answered, must keep its texts whole, inside their boxes and apart,
  // its fields wide enough for what was typed, and nothing past the page's
  // edges; every text must grow with the letter size. The contrast of other
  // themes is the first sweep's business: this one looks at the normal theme only.
  { title: 'with the largest letters', env: { AUL_SWEEP_READING: 'largest', AUL_SHOTS_DIR: shots('sweep-largest'), AUL_SWEEP_THEMES: 'normal' } },
  // On a page zoomed to 150 % with the largest letters and spacing, over the
  // blocks that draw arrows and those that once did not fit such a page: the
  // arrows must start and end on the boxes they join, every text stays whole,
  // inside its box and apart, and nothing scrolls sideways, in a layout a third
  // narrower than the window. Only these blocks: the whole sweep again would
  // add as much time as one of the others.
  {
    title: 'zoomed to 150 % with the largest letters',
    env: {
      AUL_SWEEP_ZOOM: '150',
      AUL_SWEEP_READING: 'largest',
      AUL_SWEEP_TYPES: [
        'matching-pairs', 'news-parts-fill', 'news-question-match', 'label-fill-blanks', 'labeled-diagram',
        'number-line', 'hundreds-chart', 'calculator-chain', 'multiplication-table', 'self-assessment-emoji',
        'sign-writing', 'sign-fill',
      ].join(','),
      AUL_SHOTS_DIR: shots('sweep-zoom'),
      AUL_SWEEP_THEMES: 'normal',
    },
  },
  // In a window 400 px wide, on a page zoomed to 150 % with the largest letters
  // and spacing and the low-vision font, over the blocks whose answered states
  // once ran past their frames there: a handed-in note and its button, a
  // success line, a verdict beside a field, the fields of a narrow table, an
  // amount of money and its sign. Before and after answering, every text stays
  // whole, inside its box and the page, and every field holds what was typed.
  {
    title: 'zoomed to 150 % with the largest letters in a window 400 px wide',
    env: {
      AUL_SWEEP_WIDTH: '400',
      AUL_SWEEP_ZOOM: '150',
      AUL_SWEEP_READING: 'largest',
      AUL_SWEEP_TYPES: ['name-writing-grid', 'price-board', 'message-card-writing', 'free-writing', 'fill-table', 'division-diagram', 'word-separation', 'money-amount', 'fraction-visual'].join(','),
      AUL_SHOTS_DIR: shots('sweep-narrow'),
      AUL_SWEEP_THEMES: 'normal',
    },
  },
];

// Any setting in the environment runs that one sweep alone; AUL_SWEEP_ONLY
// picks sweeps of the default run by number (from 1, as listed above).
function chosenSweeps() {
  if (SETTINGS.some((name) => process.env[name] !== undefined)) return [{ title: 'as the environment sets it', env: process.env }];
  if (!process.env.AUL_SWEEP_ONLY) return SWEEPS;
  return process.env.AUL_SWEEP_ONLY.split(',').map((n) => {
    const sweep = SWEEPS[Number(n) - 1];
    if (!sweep) throw new Error(`AUL_SWEEP_ONLY: numbers from 1 to ${SWEEPS.length}`);
    return sweep;
  });
}

// A table's rows keep their columns side by side in any window: a word wider
// than its cell breaks there, as on the printed page.
const TABLE_ROWS = '[data-block-type="fill-table"] .grid';

// Variants every sample library must show, besides those the rows name.
const REQUIRED_VARIANTS = { 'matching-pairs': ['default', 'arrow', 'left-right'] };

/** The type ids, read from the dispatcher's own list wherever it lives. */
function blockTypeIds() {
  const find = (dir) => {
    for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
      const full = path.join(dir, entry.name);
      if (entry.isDirectory()) {
        const hit = find(full);
        if (hit) return hit;
      } else if (entry.name === 'block-types.ts') return full;
    }
    return null;
  };
  const file = find(path.join(ROOT, 'web'));
  const text = fs.readFileSync(file, 'utf8');
  const list = /BLOCK_TYPE_IDS = \[([\s\S]*?)\] as const/.exec(text)[1];
  return [...list.matchAll(/'([a-z-]+)'/g)].map((m) => m[1]);
}

async function loadRows() {
  const dir = path.join(HERE, 'sweep');
  const rows = [];
  for (const name of fs.readdirSync(dir).filter((n) => /^rows-.*\.mjs$/.test(n)).sort()) {
    const mod = await import(pathToFileURL(path.join(dir, name)).href);
    for (const row of mod.rows ?? []) rows.push({ ...row, file: name });
  }
  return rows;
}

const keyOf = (type, variant) => (variant ? `${type}:${variant}` : type);

const library = loadLibrary();
const pages = samplePages(library);

describe('every block type in the real program', () => {
  let driver;
  let rows;
  let windowWidth;
  const types = blockTypeIds();
  // What the sweeps before have set in the page's panel, which keeps it.
  const kept = { reading: false, zoom: false };

  before(async () => {
    rows = await loadRows();
  });
  appSession({ service: () => startSampleService(SERVICE_PORT) }, async ({ app }) => {
    driver = app.driver;
    windowWidth = (await driver.manage().window().getRect()).width;
    await enterAsVisitor(driver);
    await waitFor(driver, () => driver.executeScript('return document.readyState === "complete"'), 'the interface after the reload');
    await installErrorWatch(driver);
    await installTimerHold(driver);
  });

  test('every sample item that the downloads screen offers downloads', async () => {
    const items = [...library.books.filter((b) => library.bookDocs.has(b.slug)), ...library.fasciculos.filter((f) => library.fasciculoDocs.has(f.slug))];
    await driver.executeScript('location.hash = "#/descargas"');
    const button = (title) => `button[aria-label="Descargar ${title.replace(/"/g, '\\"')}"]`;
    // The catalogue is in once the first sample item has its card.
    await waitFor(driver, () => driver.executeScript('const b = document.querySelector(arguments[0]); return !!b && !b.disabled;', button(items[0].title)),
      'the downloads screen with the sample catalogue', 30_000);
    // Booklets listed as coming soon offer no download; their pages are read online.
    const offered = [];
    for (const item of items) {
      if (await driver.executeScript('const b = document.querySelector(arguments[0]); if (!b || b.disabled) return false; b.click(); return true;', button(item.title))) offered.push(item.slug);
    }
    const left = items.map((i) => i.slug).filter((s) => !offered.includes(s));
    if (left.length) console.log(`# not offered for download (coming soon): ${left.join(', ')}`);
    const slugs = offered.sort();
    await waitFor(driver, async () => {
      const ready = await sql(driver, "SELECT slug FROM fasciculos WHERE status = 'ready' ORDER BY slug");
      return JSON.stringify(ready.map((r) => r.slug)) === JSON.stringify(slugs);
    }, `every offered item ready: ${slugs.join(', ')}`, 300_000);
    assert.deepEqual(await pageErrors(driver), []);
  });

  for (const sweep of chosenSweeps()) describe(sweep.title, () => sweepPages(sweep.env));

  /** The pages of the sample booklets and their blocks, with the settings `env` names. */
  function sweepPages(env) {
    const config = sweepConfig(env);
    const { SHOTS, ONLY, ANSWERED_THEMES, READING, ZOOM, WIDTH } = config;
    const seen = new Map(); // key -> {passed, failed}
    const shot = new Set();
    const unrowed = new Set();
    // A skipped heading level inside a block breaks the outline a reader moves by.
    const axe = axeTally({ failingRules: ['heading-order'] });

    before(async () => {
      // The page keeps what the panel set, and useReading only sets: a sweep without it comes first.
      if ((kept.reading && !READING) || (kept.zoom && ZOOM === null)) throw new Error('a sweep at the reader\'s own letters or zoom runs before those that change them');
      kept.reading ||= !!READING;
      kept.zoom ||= ZOOM !== null;
      fs.mkdirSync(SHOTS, { recursive: true });
      for (const old of fs.readdirSync(SHOTS).filter((n) => n.endsWith('.png'))) fs.rmSync(path.join(SHOTS, old));
      await resizeWindow(driver, WIDTH ?? windowWidth, (await driver.manage().window().getRect()).height);
    });

    after(() => {
      console.log(`# axe findings over the blocks (nodes): ${JSON.stringify(axe.counts)}`);
    });

    for (const { slug, activity, page, index } of pages) {
      const skip = ONLY !== null && !flatten(page.content).some((b) => ONLY.has(b.type));
      test(`${slug} / ${activity.slug} / page ${index + 1} "${page.title}"`, { skip }, async () => {
        await openPage(driver, slug, activity, index);
        if (READING || ZOOM !== null) await useReading(driver, config);
        const records = flatten(page.content).filter((b) => types.includes(b.type));
        const drawn = () => driver.executeScript(`
          return [...document.querySelectorAll('${PAGE} [data-block-type]')].map((w) => ({
            type: w.dataset.blockType,
            failed: w.hasAttribute('data-block-failed'),
            box: [...w.querySelectorAll('*')].some((e) => { const r = e.getBoundingClientRect(); return r.width > 0 && r.height > 0; }),
          }));`);
        // Some blocks draw from their first effect on (a shuffled order, say):
        // give every block the moment to draw or fail before judging. The page's
        // title can stand before its blocks do, so their wrappers are waited for too.
        let found = [];
        await waitFor(driver, async () => {
          found = await drawn();
          return (found.length > 0 || records.length === 0) && found.every((f) => f.failed || f.box || NO_BOX.has(f.type));
        }, 'every block drawn', 10_000).catch(() => {});
        // Pair records and wrappers in order; a registered type with no component has no wrapper.
        const wrappers = await driver.findElements({ css: `${PAGE} [data-block-type]` });
        const drawnTypes = new Set(found.map((f) => f.type));
        const missing = records.filter((r) => !drawnTypes.has(r.type)).map((r) => r.type);
        if (missing.length) console.log(`# not drawn (no component registered?): ${[...new Set(missing)].join(', ')}`);
        const paired = records.filter((r) => drawnTypes.has(r.type));
        assert.deepEqual(found.map((f) => f.type), paired.map((r) => r.type), 'wrappers follow the records');
        const problems = [];
        found.forEach((f, i) => {
          if (f.failed) problems.push(`${f.type} #${i}: the dispatcher's failed wrapper`);
          else if (!f.box && !NO_BOX.has(f.type)) problems.push(`${f.type} #${i}: draws no box`);
        });
        problems.push(...(await brokenPictures(driver)), ...(await unloadedFonts(driver)));
        problems.push(...(await pageErrors(driver)).map((e) => `logged: ${e}`));
        assert.deepEqual(problems, [], 'the page rendered');
        const where = `${slug} / ${activity.slug} / page ${index + 1}`;
        const findings = await auditBlocks(driver, axe, `${where}, before answering`, ['normal'], config);
        for (let i = 0; i < paired.length; i++) {
          const key = keyOf(paired[i].type, rows.find((r) => r.type === paired[i].type && (!r.when || r.when(paired[i])))?.variant);
          if (ONLY !== null && !ONLY.has(paired[i].type)) continue;
          // Measured as a child first sees it: a page lays out a block only once it comes into view.
          await makeContext(driver, wrappers[i], paired[i]).scrollTo();
          await settle(driver);
          const faults = [
            ...(await layoutFaults(driver, wrappers[i], { drawn: true })),
            ...(await brokenWords(driver, { within: wrappers[i], snug: true, columns: TABLE_ROWS })),
            ...(READING ? await fixedSizes(driver, wrappers[i]) : []),
          ];
          // The letter-size checks turn every animation off for a moment: rings
          // measured while anything still slid were read against boxes that had
          // moved on, and cut off.
          if (READING) await settle(driver);
          // A Tab first: after it, a focus from script shows its ring as the keyboard's does.
          await driver.actions().sendKeys(Key.TAB).perform();
          faults.push(...(await ringFaults(driver, wrappers[i], { boundary: wrappers[i], faint: false })));
          findings.push(...layoutFindings(key, faults, `${where}, before answering`));
          if (READING) await saveShot(driver, wrappers[i], `${key}-unanswered`, shot, config);
        }
        let answered = false;
        const judged = []; // {key, wrapper} of the blocks driven through their rows

        for (let i = 0; i < paired.length; i++) {
          const block = paired[i];
          if (ONLY !== null && !ONLY.has(block.type)) continue;
          const row = rows.find((r) => r.type === block.type && (!r.when || r.when(block)));
          const key = keyOf(block.type, row?.variant);
          if (!row) {
            unrowed.add(key);
            await saveShot(driver, wrappers[i], key, shot, config);
            continue;
          }
          const tally = seen.get(key) ?? { passed: 0, failed: 0 };
          seen.set(key, tally);
          const ctx = makeContext(driver, wrappers[i], block);
          try {
            await ctx.scrollTo();
            if (row.use) await row.use(ctx);
            if (row.wrong) {
              await row.wrong(ctx);
              findings.push(...(await wrongAnswerTexts(driver, { key, wrapper: wrappers[i] }, ANSWERED_THEMES)).map((f) => `${where}, wrong answer ${f}`));
            }
            if (row.right) await row.right(ctx);
            answered ||= Boolean(row.wrong || row.right);
            // Once answered, or used (a child's own writing, say).
            await settle(driver);
            findings.push(...layoutFindings(key, [...(await layoutFaults(driver, wrappers[i])), ...(await brokenWords(driver, { within: wrappers[i], snug: true, columns: TABLE_ROWS }))], `${where}, answered`));
            judged.push({ key, wrapper: wrappers[i] });
            await saveShot(driver, wrappers[i], key, shot, config);
            const logged = await pageErrors(driver);
            assert.deepEqual(logged, [], `${key}: nothing logged at error level`);
            tally.passed++;
          } catch (e) {
            tally.failed++;
            // A picture of the failure, if the block is still there: a lost wrapper must not hide the error.
            await saveShot(driver, wrappers[i], `${key}-failed`, new Set(), config, { failed: true }).catch(() => {});
            e.message = `${key} (${row.file}, record ${JSON.stringify(block).slice(0, 200)}): ${e.message}`;
            throw e;
          }
        }
        // A page with nothing answered is as axe saw it in the normal theme before
        // answering; its blocks' texts are still measured in every theme.
        findings.push(...(await auditBlocks(driver, axe, answered ? `${where}, after answering` : where, ANSWERED_THEMES, config, judged, answered ? [] : ['normal'])));
        assert.deepEqual(findings, [], 'no critical or serious axe finding, skipped heading level, faint text or text cut off, spilt or overlapping on the blocks');
      });
    }

    test('every block type and variant has a row and a sample record', { skip: ONLY !== null }, () => {
      const required = new Set(types.map((t) => keyOf(t)));
      for (const [type, variants] of Object.entries(REQUIRED_VARIANTS)) {
        required.delete(type);
        for (const v of variants) required.add(keyOf(type, v));
      }
      for (const row of rows) {
        if (row.variant) {
          required.delete(row.type);
          required.add(keyOf(row.type, row.variant));
        }
      }
      const rowKeys = new Set(rows.map((r) => keyOf(r.type, r.variant)));
      const withoutRow = [...required].filter((k) => !rowKeys.has(k)).sort();
      const withoutRecord = [...required].filter((k) => rowKeys.has(k) && !seen.has(k)).sort();
      console.log(`# sweep: ${seen.size} of ${required.size} types and variants driven; screenshots in ${SHOTS}`);
      if (withoutRow.length) console.log(`# no row yet (${withoutRow.length}): ${withoutRow.join(', ')}`);
      if (withoutRecord.length) console.log(`# no sample record (${withoutRecord.length}): ${withoutRecord.join(', ')}`);
      if (unrowed.size) console.log(`# met without a row: ${[...unrowed].sort().join(', ')}`);
      if (REQUIRE_EVERY_TYPE) {
        assert.deepEqual(withoutRow, [], 'types and variants without a row');
        assert.deepEqual(withoutRecord, [], 'types and variants that no sample record shows');
      }
    });
  }
});

const THEMES = [['normal', 'Normal'], ['crema', 'Crema'], ['oscuro', 'Oscuro'], ['alto', 'Alto'], ['amarillo', 'Amarillo']];

// The blocks' own actions, disabled while there is nothing for them to do.
const IDLE_ACTIONS = /^Verificar$/;

// Findings still open, as "block-type rule": printed, not failed, until mended.
const PENDING = new Set([]);

// Types and variants whose controls' edges are still under 3:1 somewhere:
// printed, not failed, until mended.
const EDGES_PENDING = new Set([]);

// Types and variants whose layout faults are still open: printed, not failed,
// until mended.
const LAYOUT_PENDING = new Set([]);

function layoutFindings(key, faults, where) {
  const lines = faults.map((f) => `${where}: ${key}: ${f}`);
  if (!LAYOUT_PENDING.has(key)) return lines;
  for (const line of lines) console.log(`# layout, pending: ${line}`);
  return [];
}

/**
 * axe over the page's blocks under the given themes (but those in `axeSeen`),
 * switched in the page's own accessibility panel, and the texts and icons of
 * the `judged` blocks measured in each; the page is left in the normal theme.
 * Each node is named by the type of the block that holds it.
 */
async function auditBlocks(driver, tally, where, themes, config, judged = [], axeSeen = []) {
  const found = [];
  for (const id of themes) {
    await useTheme(driver, id);
    await settle(driver);
    found.push(...(await faintTexts(driver, judged)).map((f) => `${where} (${id}): ${f}`));
    // A theme may draw borders or sizes of its own: the blocks' layout again, and a picture.
    if (id !== 'normal') {
      for (const { key, wrapper } of judged) {
        found.push(...layoutFindings(key, await layoutFaults(driver, wrapper), `${where} (${id})`));
        await saveShot(driver, wrapper, `${key}@${id}`, config.themeShots, config);
      }
    }
    if (axeSeen.includes(id)) continue;
    const violations = await runAxe(driver, { include: PAGE, withinAttr: 'data-block-type' });
    const pending = (v) => v.nodes.every((n) => PENDING.has(`${n.within} ${v.id}`));
    found.push(...tally.add(`${where} (${id})`, violations.filter((v) => !pending(v))));
    tally.add(`${where} (${id}, pending)`, violations.filter(pending), { failing: false });
  }
  await useTheme(driver, 'normal');
  return found;
}

/**
 * Texts of the answered blocks that a child cannot read well: under 4.5:1
 * (3:1 when large) as painted, faded ancestors included, or under an endless
 * pulse of opacity or colour. A disabled control counts too: an answered
 * block keeps its words and the child's answers on disabled controls, and a
 * check with nothing new to check, or a word already placed, still reads.
 * Icons under 3:1 against their ground count as well, and so does a control
 * whose edge stands under 3:1 from the ground round it.
 */
async function faintTexts(driver, judged) {
  const out = [];
  for (const { key, wrapper } of judged) {
    const { texts, icons, edges } = await measureInks(driver, wrapper);
    for (const t of texts) {
      if (t.pulsing) out.push(`${key}: "${t.text}" pulses`);
      // Marks without a letter or digit ("–" in an empty cell) are not read.
      if (t.ratio >= t.need || !/[\p{L}\p{N}]/u.test(t.text)) continue;
      out.push(`${key}: "${t.text}" at ${t.ratio}:1 (needs ${t.need}:1)`);
    }
    // A disabled control's icon counts as its text does (a right option's check mark).
    for (const icon of icons) {
      if (icon.ratio < icon.need) out.push(`${key}: icon ${icon.text} at ${icon.ratio}:1 (needs ${icon.need}:1)`);
    }
    // A control that draws its outline shows it, answered, locked or used up
    // included, and so does a check with nothing new to check, to be pressed
    // once there is. A control drawn only by its own ground (a listen
    // button's tint, a found letter) is read by its text or icon, measured above.
    for (const edge of edges) {
      const judged = edge.outlined || (edge.inactive && IDLE_ACTIONS.test(edge.control));
      if (!judged || edge.ratio >= edge.need) continue;
      const line = `${key}: edge of "${edge.text}" at ${edge.ratio}:1 (needs ${edge.need}:1)`;
      if (EDGES_PENDING.has(key)) console.log(`# edges, pending: ${line}`);
      else out.push(line);
    }
  }
  return out;
}

/**
 * The faint texts of a block just answered wrong, in the normal theme and
 * each theme of the answered pass. The keyboard is handed back where it
 * stood, so the row goes on to answer right as a child would.
 */
async function wrongAnswerTexts(driver, block, themes) {
  const focused = await driver.executeScript('return document.activeElement');
  const out = [];
  // The block's timers wait meanwhile, so a short-lived wrong mark is measured in every theme.
  await withTimersHeld(driver, async () => {
    for (const id of ['normal', ...themes.filter((t) => t !== 'normal')]) {
      await useTheme(driver, id);
      await settle(driver);
      out.push(...(await faintTexts(driver, [block])).map((f) => `(${id}): ${f}`));
    }
    await useTheme(driver, 'normal');
  });
  await driver.executeScript('if (arguments[0]?.isConnected) arguments[0].focus({ preventScroll: true })', focused);
  return out;
}

async function useTheme(driver, id) {
  const label = THEMES.find(([t]) => t === id)[1];
  const panel = 'dialog[aria-label="Ajustes de accesibilidad"]';
  const opened = await driver.executeScript(
    `if (document.querySelector('.activity-page')?.dataset.contrast === arguments[0]) return false;
     document.querySelector('button[aria-label="Configuración de accesibilidad"]').click();
     return true;`, id);
  if (!opened) return;
  // Each step waits in the page and presses the next button on the frame it can be pressed.
  await waitInPage(driver, 'const b = document.querySelector(arguments[0]); if (!b) return false; b.click(); return true;', 'the accessibility panel', {
    args: [`${panel} button[aria-label="${label}"]`],
  });
  await waitInPage(
    driver,
    `if (document.querySelector('.activity-page')?.dataset.contrast !== arguments[0]) return false;
     document.querySelector(arguments[1]).click();
     return true;`,
    `the ${label} theme`,
    { args: [id, `${panel} button[aria-label="Cerrar"]`] },
  );
  await waitInPage(driver, 'return !document.querySelector(arguments[0])', 'the accessibility panel closed', { args: [panel] });
}

/**
 * Puts the reading options and the zoom of the sweep in place through the
 * page's own accessibility panel, once: they are kept for every page after.
 */
async function useReading(driver, { READING, ZOOM, READING_FONT }) {
  // The letter size shows as the page's reading scale, the zoom as the scale of its content.
  const scale = READING ? String(READING['Tamaño de letra'] / 18) : '';
  const zoom = ZOOM !== null && ZOOM !== 100 ? `scale(${ZOOM / 100})` : '';
  const inPlace = () => driver.executeScript(
    `const root = document.querySelector('.reading-root');
     return [getComputedStyle(root).getPropertyValue('--reading-scale').trim(), root.firstElementChild?.style.transform ?? ''];`);
  const done = async () => {
    const [s, z] = await inPlace();
    return (!READING || s === scale) && (ZOOM === null || z === zoom);
  };
  if (await done()) return;
  await driver.executeScript('document.querySelector(\'button[aria-label="Configuración de accesibilidad"]\').click()');
  const panel = 'dialog[aria-label="Ajustes de accesibilidad"]';
  await waitFor(driver, () => driver.executeScript('return !!document.querySelector(arguments[0])', panel), 'the accessibility panel');
  for (const [label, value] of Object.entries(READING ?? {})) {
    // As a drag would: through the value setter React watches.
    await driver.executeScript(
      `const e = document.querySelector(arguments[0]);
       Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(e, String(arguments[1]));
       e.dispatchEvent(new Event('input', { bubbles: true }));`,
      `${panel} input[type="range"][aria-label="${label}"]`, value);
  }
  if (READING) await driver.executeScript('document.querySelector(arguments[0]).click()', `${panel} button[aria-label="${READING_FONT}"]`);
  // The zoom by its stepper's buttons, a step at a time: the slider snaps
  // to whole tens, so only the button reaches 75.
  const slider = `${panel} input[type="range"][aria-label="Zoom"]`;
  const zoomNow = () => driver.executeScript('return Number(document.querySelector(arguments[0]).value)', slider);
  for (let now = await zoomNow(); ZOOM !== null && now !== ZOOM;) {
    await driver.executeScript('document.querySelector(arguments[0]).click()', `${panel} button[aria-label="${now < ZOOM ? 'Aumentar' : 'Reducir'} zoom"]`);
    const was = now;
    await waitFor(driver, async () => (now = await zoomNow()) !== was, 'the zoom a step on');
  }
  await driver.executeScript('document.querySelector(arguments[0]).click()', `${panel} button[aria-label="Cerrar"]`);
  await waitFor(driver, done, 'the reading options in place');
  await settle(driver);
}

/** Pictures that failed or have no pixels, once every one has settled (a page drawn ahead, hidden, is checked when shown). */
async function brokenPictures(driver) {
  await waitFor(driver, () => driver.executeScript(
    'return [...document.images].every((i) => !i.getAttribute("src") || i.complete || !!i.closest("[hidden]"))'), 'every picture settled', 20_000);
  return driver.executeScript(`
    return [...document.querySelectorAll('${PAGE} img, body > div img')]
      .filter((i) => i.getAttribute('src') && !i.closest('[hidden]') && i.naturalWidth === 0)
      .map((i) => 'picture without pixels: ' + i.getAttribute('src').slice(-80));`);
}

/** Faces that text on the page asks for but that did not load. */
async function unloadedFonts(driver) {
  return driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    const specs = new Map();
    for (const e of document.querySelectorAll('${PAGE} *')) {
      const own = [...e.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim() !== '');
      if (!own) continue;
      const s = getComputedStyle(e);
      const spec = s.fontStyle + ' ' + s.fontWeight + ' 16px ' + s.fontFamily;
      if (!specs.has(spec)) specs.set(spec, e.textContent.trim().slice(0, 40));
    }
    Promise.all([...specs].map(([spec, text]) => document.fonts.load(spec, text).catch(() => null)))
      .then(() => document.fonts.ready)
      .then(() => done([...specs].filter(([spec, text]) => !document.fonts.check(spec, text)).map(([spec]) => 'font not loaded: ' + spec)));`);
}

/**
 * One picture per type and variant: the window with the block's top near
 * the top edge (element pictures come out shifted inside the page's own
 * scrolling area).
 */
async function saveShot(driver, wrapper, key, taken, { SHOTS }, { failed = false } = {}) {
  if (taken.has(key)) return;
  taken.add(key);
  if (!PICTURES && !failed) return;
  await driver.executeScript(
    `const w = arguments[0];
     const box = [...w.querySelectorAll('*')].find((e) => { const r = e.getBoundingClientRect(); return r.width > 0 && r.height > 0; });
     if (box) box.scrollIntoView({ block: box.getBoundingClientRect().height > innerHeight * 0.8 ? 'start' : 'center' });`, wrapper);
  // What a child sees after a moment: no feedback caught mid fade.
  await settle(driver);
  const data = await driver.takeScreenshot();
  fs.writeFileSync(path.join(SHOTS, `${key.replace(/:/g, '--')}.png`), Buffer.from(data, 'base64'));
}
