#!/usr/bin/env node
// Booklet page speed in the real program against the sample service: prints
// figures, asserts nothing.
//
// Picks the sample booklet page with the most blocks (every block the page
// draws, those inside containers included), then a page of 20 blocks from a
// booklet the bench builds of sample blocks and serves to this run only, and
// measures for each, inside the page
// (performance.now(), so WebDriver's own round trips are not counted):
// - route change: from setting the activity's address to the page
//   interactive; the first one of the session (the screen's and the blocks'
//   scripts not loaded yet), then warm ones from the library home, median of N;
// - page turn: from the click on "Siguiente"/"Anterior" to the page
//   interactive; the first one away from the big page, then warm ones into
//   it and away from it, median of N.
// "Interactive": a new page article holds every block wrapper of the page
// (`data-block-type`) and no loading status ("Cargando…"; every block has a
// status region of its own, so the role alone does not tell), a frame has been drawn after it
// and a task queued after that frame has run (so the next input is handled).
// Beside them, from the kernel's scheduler figures for the page's process over
// the same step: its main thread's time on a CPU and waiting for one, and all
// its threads' time on a CPU (painting and compositing run on others). Time on
// a CPU hardly moves with the machine's load; wall time does, by the wait.
//
// Usage: node bench/booklet_page.mjs [runs=5]
//   AUL_BINARY       the program (default build/aulavera)
//   AUL_SAMPLE_PORT  the port of the API base the program was built with (8765)
// Run it in a private network namespace (see the brief in README.md's test notes):
//   unshare -n sh -c 'ip link set lo up && ip route add default dev lo && node bench/booklet_page.mjs'
import { waitFor } from '../tests/e2e/harness.mjs';
import { samplePageBlocks, countBlocks, measure, sampleBooklets, samplePages } from './booklet-pages.mjs';
import { median, runInProgram } from './program-session.mjs';

const RUNS = Number(process.argv[2] ?? 5);

function biggestPage(docs) {
  let best = null;
  for (const { doc, activity, pages, index } of samplePages(docs)) {
    const blocks = countBlocks(pages[index].content);
    if (!best || blocks > best.blocks) best = { slug: doc.slug, activity: activity.slug, index, blocks, pages: pages.map((p) => countBlocks(p.content)) };
  }
  return best;
}

// No sample page holds 20 blocks: a booklet of the bench's own, served only to
// this run, with two pages of 20 blocks each, top-level sample blocks of
// different types in the library's order (containers' children counted).
const BIG = 20;
const BIG_SLUG = 'banco-de-bloques';
const BIG_ACTIVITY = 'pagina-de-20-bloques';

function bigBooklet(docs) {
  const pages = samplePageBlocks(docs, BIG);
  const [first] = samplePages(docs);
  const { doc, sequence, activity } = first;
  const model = activity.content.pages[0];
  const bigPages = pages.map((blocks, i) => ({ ...model, id: `${BIG_ACTIVITY}-${i + 1}`, title: `Página de ${BIG} bloques`, content: blocks }));
  const bigActivity = { ...activity, id: 990001, slug: BIG_ACTIVITY, number: 1, type: 'practica', content: { ...activity.content, pages: bigPages } };
  return {
    ...doc,
    id: 990000,
    slug: BIG_SLUG,
    title: 'Banco de bloques',
    sequences: [{ ...sequence, activities: [bigActivity] }],
  };
}

const ms = (x) => `${x.toFixed(1).padStart(7)} ms`;

async function measurePage(driver, page) {
  const route = `#/fasciculo/${page.slug}/${page.activity}`;
  console.log(`page: ${page.slug}/${page.activity}, page ${page.index + 1} of ${page.pages.length}: ${page.blocks} blocks (pages: ${page.pages.join(', ')})`);
  if (page.index > 0) console.log('  (a route change opens page 1; the big page is reached by turning)');

  await driver.executeScript('location.hash = "#/"');
  await waitFor(driver, () => driver.executeScript('return !document.querySelector("main article") && !!document.querySelector("main")'), 'the library home');

  const rows = [];
  const first = await measure(driver, 'route', route, page.pages[0]);
  rows.push(['route change, first of the session', [first]]);

  const warm = [];
  for (let i = 0; i < RUNS; i++) {
    await driver.executeScript('location.hash = "#/"');
    await waitFor(driver, () => driver.executeScript('return !document.querySelector("main article") && !!document.querySelector("main")'), 'the library home');
    warm.push(await measure(driver, 'route', route, page.pages[0]));
  }
  rows.push([`route change, warm (${RUNS})`, warm]);

  // Page turns between the big page and a neighbour.
  for (let i = 0; i < page.index; i++) await measure(driver, 'click', 'Siguiente', page.pages[i + 1]);
  const away = page.index + 1 < page.pages.length ? ['Siguiente', 'Anterior', page.index + 1] : ['Anterior', 'Siguiente', page.index - 1];
  // The first turn to the neighbour is the first time its blocks' fonts (colour emoji) are used.
  rows.push([`page turn away, first of the session`, [await measure(driver, 'click', away[0], page.pages[away[2]])]]);
  await measure(driver, 'click', away[1], page.blocks);
  const into = [];
  const out = [];
  for (let i = 0; i < RUNS; i++) {
    out.push(await measure(driver, 'click', away[0], page.pages[away[2]]));
    into.push(await measure(driver, 'click', away[1], page.blocks));
  }
  rows.push([`page turn into the big page (${RUNS})`, into]);
  rows.push([`page turn away from it (${RUNS}; ${page.pages[away[2]]} blocks)`, out]);

  console.log(`${''.padEnd(46)}      ready  interactive   main CPU  main waited   all CPU (medians)`);
  const column = (results, key) => (results.every((r) => key in r) ? ms(median(results.map((r) => r[key]))) : '         -');
  for (const [label, results] of rows) {
    const figures = ['ready', 'interactive', 'cpu', 'wait', 'allCpu'].map((key) => column(results, key));
    console.log(`${label.padEnd(46)} ${figures.join(' ')}`);
  }
}

const docs = sampleBooklets();
const booklet = bigBooklet(docs);

async function main(driver) {
  await waitFor(driver, () => driver.executeScript('return !!document.querySelector("main")'), 'the library home');
  await measurePage(driver, biggestPage(docs));
  console.log('');
  // Its block scripts are not all loaded yet: its first route change loads those the sample page did not need.
  const pages = booklet.sequences[0].activities[0].content.pages.map((p) => countBlocks(p.content));
  await measurePage(driver, { slug: BIG_SLUG, activity: BIG_ACTIVITY, index: 0, blocks: pages[0], pages });
}

runInProgram(main, { extraFasciculos: [booklet] });
