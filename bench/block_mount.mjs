#!/usr/bin/env node
// What each block type costs to mount and lay out in the real program: prints
// figures, asserts nothing.
//
// Builds a booklet of its own (served to this run only) with one activity per
// type: page 1 holds N copies of the type's first top-level sample block, page
// 2 a single divider. For each type it opens the activity once (the type's
// script loads), then turns to page 2 and back R times, timed inside the page
// like bench/booklet_page.mjs (from the click to a drawn frame and a task
// after it); on the turn into the copies, style and layout are forced as soon
// as the blocks are in ("laid out"), so the columns split script, style and
// layout, and the frame (effects, painting). A baseline activity of two
// one-divider pages is timed the same way; "per block" is (interactive -
// baseline) / N.
//
// Usage: node bench/block_mount.mjs [runs=5] [copies=10]
//   AUL_MOUNT_TYPES  comma-separated types (default: those of the two 20-block
//                    pages bench/booklet_page.mjs builds)
//   AUL_BINARY, AUL_SAMPLE_PORT as for bench/booklet_page.mjs
// Run it in a private network namespace, as bench/booklet_page.mjs.
import { waitFor } from '../tests/e2e/harness.mjs';
import { countBlocks, samplePageBlocks, measure, sampleBooklets, samplePages } from './booklet-pages.mjs';
import { median, runInProgram } from './program-session.mjs';

const RUNS = Number(process.argv[2] ?? 5);
const COPIES = Number(process.argv[3] ?? 10);
const SLUG = 'banco-de-tipos';

const docs = sampleBooklets();
const firstOfType = new Map();
for (const { pages, index } of samplePages(docs)) {
  for (const block of pages[index].content ?? []) {
    if (block && typeof block.type === 'string' && !firstOfType.has(block.type) && countBlocks(block) > 0) {
      firstOfType.set(block.type, block);
    }
  }
}
const wanted = process.env.AUL_MOUNT_TYPES
  ? process.env.AUL_MOUNT_TYPES.split(',').map((t) => t.trim()).filter(Boolean)
  : samplePageBlocks(docs).flat().map((block) => block.type);
for (const type of wanted) if (!firstOfType.has(type)) throw new Error(`no top-level sample block of type ${type}`);

const DIVIDER = { type: 'divider' };
const [first] = samplePages(docs);
const { doc, sequence, activity } = first;
const model = activity.content.pages[0];

function activityOf(slug, number, pageOne) {
  const pages = [pageOne, [DIVIDER]].map((content, i) => ({ ...model, id: `${slug}-${i + 1}`, title: `Página ${i + 1}`, content }));
  return { ...activity, id: 991000 + number, slug, number, type: 'practica', content: { ...activity.content, pages } };
}

const cases = [{ type: '(baseline: one divider)', slug: 'base', pageOne: [DIVIDER] }];
for (const type of wanted) {
  cases.push({ type, slug: `t-${type}`, pageOne: Array.from({ length: COPIES }, () => structuredClone(firstOfType.get(type))) });
}
const booklet = {
  ...doc,
  id: 991000,
  slug: SLUG,
  title: 'Banco de tipos',
  sequences: [{ ...sequence, activities: cases.map((c, i) => activityOf(c.slug, i + 1, c.pageOne)) }],
};

const ms = (x) => `${x.toFixed(1).padStart(7)}`;

async function measureType(driver, c) {
  const blocks = c.pageOne.reduce((n, b) => n + countBlocks(b), 0);
  await driver.executeScript('location.hash = "#/"');
  await waitFor(driver, () => driver.executeScript('return !document.querySelector("main article") && !!document.querySelector("main")'), 'the library home');
  const opened = await measure(driver, 'route', `#/fasciculo/${SLUG}/${c.slug}`, blocks);
  const into = [];
  const away = [];
  for (let i = 0; i < RUNS; i++) {
    away.push(await measure(driver, 'click', 'Siguiente', 1));
    into.push(await measure(driver, 'click', 'Anterior', blocks, { split: true }));
  }
  const of = (key, list = into) => median(list.map((r) => r[key]));
  return { opened, ready: of('ready'), laidOut: of('laidOut'), into: of('interactive'), away: of('interactive', away) };
}

async function main(driver) {
  await waitFor(driver, () => driver.executeScript('return !!document.querySelector("main")'), 'the library home');
  console.log(`${COPIES} copies per page, medians of ${RUNS} turns, ms`);
  console.log(`${'type'.padEnd(28)} first open  ready  laid out  interactive  turn away  per block`);
  let base = null;
  for (const c of cases) {
    const r = await measureType(driver, c);
    if (base === null) base = r;
    const per = c === cases[0] ? '' : ms((r.into - base.into) / COPIES);
    console.log(`${c.type.padEnd(28)} ${ms(r.opened.interactive)}    ${ms(r.ready)}  ${ms(r.laidOut)}   ${ms(r.into)}    ${ms(r.away)}    ${per}`);
  }
}

runInProgram(main, { extraFasciculos: [booklet] });
