// Shared by the booklet page benches: the sample booklets and their blocks,
// and a page's time to interactive measured inside the page.
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { allCpuBetween, webProcessTimes } from './program-session.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const LIBRARY = path.join(ROOT, 'tools/sample-service/library/api/fasciculos');

const source = readFileSync(path.join(ROOT, 'web/blocks/shared/block-types.ts'), 'utf8');
const TYPES = new Set(source.slice(source.indexOf('BLOCK_TYPE_IDS')).match(/'[a-z0-9-]+'/g).map((s) => s.slice(1, -1)));

// Every record with a block type, at any depth (containers hold theirs in `children`).
export function countBlocks(value, depth = 0) {
  if (!value || typeof value !== 'object' || depth > 12) return 0;
  if (Array.isArray(value)) return value.reduce((n, v) => n + countBlocks(v, depth + 1), 0);
  const own = typeof value.type === 'string' && TYPES.has(value.type) ? 1 : 0;
  return own + Object.values(value).reduce((n, v) => n + countBlocks(v, depth + 1), 0);
}

export function sampleBooklets() {
  return readdirSync(LIBRARY).sort().map((file) => JSON.parse(readFileSync(path.join(LIBRARY, file), 'utf8')));
}

export function* samplePages(docs) {
  for (const doc of docs) {
    for (const sequence of doc.sequences ?? []) {
      for (const activity of sequence.activities ?? []) {
        const pages = activity.content?.pages ?? [];
        for (let index = 0; index < pages.length; index++) yield { doc, sequence, activity, pages, index };
      }
    }
  }
}

/**
 * Two pages of `size` blocks each: top-level sample blocks of different types
 * in the library's order (containers' children counted).
 */
export function samplePageBlocks(docs, size = 20) {
  const pages = [];
  let content = [];
  let count = 0;
  const used = new Set();
  for (const { pages: sample, index } of samplePages(docs)) {
    for (const block of sample[index].content ?? []) {
      const n = countBlocks(block);
      if (pages.length === 2 || used.has(block.type) || n === 0 || count + n > size) continue;
      used.add(block.type);
      content.push(block);
      count += n;
      if (count === size) {
        pages.push(content);
        content = [];
        count = 0;
      }
    }
  }
  if (pages.length < 2) throw new Error(`the sample blocks do not fill two pages of ${size}`);
  return pages;
}

// Runs `action` ("route" with a hash, or "click" with a button's label) in the
// page and answers {ready, interactive} in ms once a new article holds `blocks`
// wrappers; with `split`, also `laidOut`: style and layout forced at once after ready.
const MEASURE = `
  const [action, arg, blocks, split, done] = arguments;
  const before = document.querySelector('main article');
  const t0 = performance.now();
  let readyAt = null;
  const check = () => {
    if (readyAt !== null) return;
    const article = document.querySelector('main article');
    if (!article || article === before) return;
    if ([...article.querySelectorAll('[role="status"]')].some((s) => s.textContent.includes('Cargando'))) return;
    if (article.querySelectorAll('[data-block-type]').length < blocks) return;
    readyAt = performance.now();
    observer.disconnect();
    let laidOut;
    if (split) {
      document.documentElement.getBoundingClientRect();
      laidOut = performance.now() - t0;
    }
    requestAnimationFrame(() => setTimeout(() => done({ ready: readyAt - t0, laidOut, interactive: performance.now() - t0 })));
  };
  const observer = new MutationObserver(check);
  observer.observe(document.body, { childList: true, subtree: true, attributes: true });
  setTimeout(() => { if (readyAt === null) { observer.disconnect(); done({ error: 'the page did not become ready in 20 s' }); } }, 20000);
  if (action === 'route') location.hash = arg;
  else document.querySelector('button[aria-label="' + arg + '"]').click();
  check();`;

/**
 * {ready, interactive} in ms of a route change or a page turn, after the
 * previous step settled; with `cpu`, `wait` and `allCpu`: the page's process's
 * main thread on a CPU and waiting for one, and all its threads on a CPU,
 * over the step (WebDriver's round trip included).
 */
export async function measure(driver, action, arg, blocks, { split = false } = {}) {
  // Let the previous step's work (fade-ins, narration set-up, stores) finish first.
  await driver.executeAsyncScript('const done = arguments[0]; setTimeout(() => requestAnimationFrame(() => done()), 400);');
  const before = webProcessTimes();
  const result = await driver.executeAsyncScript(MEASURE, action, arg, blocks, split);
  const after = webProcessTimes();
  if (result.error) throw new Error(`${action} ${arg}: ${result.error}`);
  if (before && after) {
    result.cpu = after.mainCpu - before.mainCpu;
    result.wait = after.mainWait - before.mainWait;
    result.allCpu = allCpuBetween(before, after);
  }
  return result;
}
