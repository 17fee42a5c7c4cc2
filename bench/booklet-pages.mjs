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
// page and answers in ms:
// - ready: a new article holds `blocks` wrappers and no loading status;
// - interactive: a frame drawn after that, and a task queued after the frame;
// - firstScreen: the same for the first frame in which the new article has
//   drawn every block the window shows (a block still waiting to be drawn
//   holds a `data-block-pending` box); checked at each frame, so it may come
//   a frame late, never early;
// with `split`, also `laidOut`: style and layout forced at once after ready.
const MEASURE = `
  const [action, arg, blocks, split, done] = arguments;
  const before = document.querySelector('main article');
  const t0 = performance.now();
  const result = {};
  const finish = () => { if ('interactive' in result && 'firstScreen' in result) done(result); };
  const fresh = () => {
    const article = document.querySelector('main article');
    if (!article || article === before) return null;
    if ([...article.querySelectorAll('[role="status"]')].some((s) => s.textContent.includes('Cargando'))) return null;
    return article;
  };
  let readyAt = null;
  const check = () => {
    if (readyAt !== null) return;
    const article = fresh();
    if (!article || article.querySelectorAll('[data-block-type]').length < blocks) return;
    readyAt = performance.now();
    observer.disconnect();
    result.ready = readyAt - t0;
    if (split) {
      document.documentElement.getBoundingClientRect();
      result.laidOut = performance.now() - t0;
    }
    requestAnimationFrame(() => setTimeout(() => { result.interactive = performance.now() - t0; finish(); }));
  };
  const inView = (e) => { const r = e.getBoundingClientRect(); return r.bottom > 0 && r.top < innerHeight && r.right > 0 && r.left < innerWidth; };
  const firstScreen = () => {
    const article = fresh();
    if (article && article.querySelector('[data-block-type]') && ![...article.querySelectorAll('[data-block-pending]')].some(inView)) {
      setTimeout(() => { result.firstScreen = performance.now() - t0; finish(); });
      return;
    }
    requestAnimationFrame(firstScreen);
  };
  requestAnimationFrame(firstScreen);
  const observer = new MutationObserver(check);
  observer.observe(document.body, { childList: true, subtree: true, attributes: true });
  setTimeout(() => { if (!('interactive' in result && 'firstScreen' in result)) { observer.disconnect(); done({ error: 'the page did not become ready in 20 s' }); } }, 20000);
  if (action === 'route') location.hash = arg;
  else document.querySelector('button[aria-label="' + arg + '"]').click();
  check();`;

/**
 * {ready, interactive, firstScreen} in ms of a route change or a page turn, after the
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
