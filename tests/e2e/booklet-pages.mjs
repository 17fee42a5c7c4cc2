// The sample booklets' pages, and how a test opens one of them in the program.
import { loadLibrary } from '../../tools/sample-service/library-layout.mjs';
import { openRoute, waitFor } from './harness.mjs';

/** The page on show: its neighbours are drawn ahead, hidden, in the same content area. */
export const PAGE = 'main article:not([hidden] *)';
const COVER = '(cover page)';

/** Records of a page in the order their wrappers appear: depth first through the containers. */
export function flatten(blocks, out = []) {
  for (const b of Array.isArray(blocks) ? blocks : []) {
    if (!b || typeof b !== 'object') continue;
    out.push(b);
    if (b.type === 'sub-activity-group') for (const g of b.children ?? []) flatten(g?.children, out);
    else if (b.type === 'section' || b.type === 'sub-activity') flatten(b.children, out);
  }
  return out;
}

/** Every page of every sample booklet, as {slug, activity, page, index}; an evaluation shows its quiz in place of its pages. */
export function samplePages(library = loadLibrary()) {
  const booklets = library.fasciculos.filter((item) => library.fasciculoDocs.has(item.slug)).map((item) => library.fasciculoDocs.get(item.slug));
  return booklets.flatMap((doc) =>
    (doc.sequences ?? []).flatMap((seq) =>
      (seq.activities ?? []).filter((act) => act.type !== 'evaluacion').flatMap((act) =>
        (act.content?.pages ?? []).map((page, index) => ({ slug: doc.slug, activity: act, page, index })),
      ),
    ),
  );
}

/** Opens the activity and turns to its page `index`, from wherever the reader stands in it. */
export async function openBookletPage(driver, slug, activity, index) {
  // A cover page shows no title: it is known by its cover block.
  const titles = activity.content.pages.map((p) => (p.content?.[0]?.type === 'sequence-cover' ? COVER : p.title));
  const route = `#/fasciculo/${slug}/${activity.slug}`;
  await openRoute(driver, route);
  const current = () => driver.executeScript(
    `if (document.querySelector('${PAGE} [data-block-type]')?.dataset.blockType === 'sequence-cover') return arguments[0];
     const h = document.querySelector('${PAGE} h1');
     return h ? h.textContent.replace(/\\s+/g, ' ').trim() : null;`, COVER);
  await waitFor(driver, async () => titles.includes(await current()), `a page of ${route}`, 30_000);
  // The page titles of an activity are told apart by their text.
  let at = titles.indexOf(await current());
  while (at !== index) {
    const label = at < index ? 'Siguiente' : 'Anterior';
    await driver.executeScript(`document.querySelector('button[aria-label="${label}"]').click()`);
    at += at < index ? 1 : -1;
    await waitFor(driver, async () => (await current()) === titles[at], `page ${at + 1} of ${route}`);
  }
}

/** Types drawn outside the page stack or not at all. */
export const NO_BOX = new Set(['evaluation-header', 'activity-reference-button', 'external-book-link']);

/**
 * Resolves once every block of the page on show is drawn (or shows the
 * dispatcher's failed wrapper): a page's title can stand before its blocks do.
 * Types in NO_BOX are not waited for.
 */
export async function blocksDrawn(driver, what) {
  await waitFor(driver, () => driver.executeScript(
    `const blocks = [...document.querySelectorAll('${PAGE} [data-block-type]')];
     const boxed = (w) => [...w.querySelectorAll('*')].some((e) => { const r = e.getBoundingClientRect(); return r.width > 0 && r.height > 0; });
     return blocks.length > 0 && blocks.every((w) => w.hasAttribute('data-block-failed') || arguments[0].includes(w.dataset.blockType) || boxed(w));`,
    [...NO_BOX]), `the blocks of ${what} drawn`, 30_000);
}
