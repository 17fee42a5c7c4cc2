// The screens and states that the accessibility passes visit (axe-core and
// the screen reader's view), each with the condition that tells it is ready.
import { openRoute, settle, waitFor } from './harness.mjs';

export const BOOK = 'el-pollito-pito';

// A screen is ready once it shows a level-one heading and nothing is loading.
export const READY = `return !!document.querySelector('h1') &&
  ![...document.querySelectorAll('[role=status]')].some((s) => /Cargando/.test(s.textContent))`;

const click = (selector) => `document.querySelector(${JSON.stringify(selector)}).click()`;

// From an evaluation's first question to its results: the first option of
// each question, then the footer's button, each awaited as it comes.
const ANSWER_EVERY_QUESTION = `return (async () => {
  const until = async (find) => { for (;;) { const hit = find(); if (hit) return hit; await new Promise(requestAnimationFrame); } };
  for (;;) {
    (await until(() => document.querySelector('main button[data-look]:not(:disabled)'))).click();
    const next = await until(() => [...document.querySelectorAll('footer button')].find((b) => /Siguiente pregunta|Ver resultados/.test(b.textContent)));
    const done = /Ver resultados/.test(next.textContent);
    next.click();
    if (done) return;
    await until(() => !document.querySelector('main button[data-look]:disabled'));
  }
})()`;

/** Every screen and state, in the order they are visited: {name, group, hash?, act?, ready?, readerLevel?}. */
export function screens(dark) {
  // Screens the reader's level recolours (all but the booklet pages, which carry their own theme).
  const book = [
    { name: 'reader', hash: `#/leer/${BOOK}`, ready: `return !!document.querySelector('main img')` },
    { name: 'reader contents', act: click('button[aria-label="Contenidos"]'), ready: `return !!document.querySelector('[data-testid="contents-backdrop"]')` },
    { name: 'reader options', act: `${click('[data-testid="contents-backdrop"]')}; ${click('button[aria-label="Accesibilidad"]')}`, ready: `return !document.querySelector('[data-testid="contents-backdrop"]') && !!document.querySelector('[data-testid="book-options-backdrop"]')` },
    { name: 'reader closed', act: click('[data-testid="book-options-backdrop"]'), ready: `return !document.querySelector('[data-testid="book-options-backdrop"]')` },
    { name: 'glossary', hash: `#/leer/${BOOK}/glosario` },
    { name: 'activity index', hash: `#/leer/${BOOK}/actividades`, ready: `return document.querySelectorAll('li > button').length >= 7` },
    ...[1, 2, 3, 4, 5, 6, 7].map((n) => ({ name: `book activity ${n}`, hash: `#/leer/${BOOK}/actividades/${n}`, ready: `return !!document.querySelector('[data-testid="activity-title-chip"]')` })),
  ];
  const shell = [
    // The service's list, not the built-in one that shows until it answers on a first start.
    { name: 'library home', hash: '#/', ready: `return [...document.querySelectorAll('button.ds-card-open')].some((b) => b.getAttribute('aria-label') === 'Matemáticas G2')` },
    { name: 'downloads', hash: '#/descargas', ready: `return !!document.querySelector('button[aria-label^="Descargar"]')` },
    { name: 'settings', hash: '#/ajustes' },
    { name: 'privacy', hash: '#/privacidad' },
    { name: 'help', hash: '#/ayuda' },
    { name: 'book details', hash: `#/libros/${BOOK}` },
    // The level stays after the reader, so the login shows in it too (the normal pass sees it first).
    ...(dark ? [{ name: 'login', hash: '#/login', ready: `return !!document.querySelector('input[type=email]')` }] : []),
  ];
  const booklet = [
    // A booklet screen shows only once its booklet is read, and the screen
    // before stays until then: each is awaited by its own title.
    { name: 'booklet overview', hash: '#/fasciculo/lengua-espanola', readerLevel: true, ready: `return /Lengua Española/.test(document.querySelector('h1')?.textContent ?? '')` },
    // Its sequence titles are painted in their own deep colours (blue, orange, green).
    { name: 'booklet overview, deep sequence colours', hash: '#/fasciculo/matematicas', readerLevel: true, ready: `return /Matemáticas/.test(document.querySelector('h1')?.textContent ?? '')` },
    { name: 'booklet page', hash: '#/fasciculo/lengua-espanola/las-vocales', ready: `return !!document.querySelector('main article [data-block-type]')` },
    { name: 'booklet evaluation', hash: '#/fasciculo/juegos-de-palabras/evaluacion-juegos', ready: `return !!document.querySelector('main button')` },
    { name: 'evaluation results', act: ANSWER_EVERY_QUESTION, ready: `return !!document.querySelector('main a[href*="fasciculo/juegos-de-palabras"]') && !document.querySelector('main button[data-look]')` },
  ];
  const tag = (group, list) => list.map((screen) => ({ group, ...screen }));
  // The reader's level stays on the root after the reader, so the dark pass opens it first.
  const byLevel = (list) => list.map((screen) => ({ readerLevel: true, ...screen }));
  const [bookScreens, shellScreens, bookletScreens] = [tag('book', book), tag('shell', shell), tag('booklet', booklet)];
  return dark ? [...byLevel(bookScreens), ...byLevel(shellScreens), ...bookletScreens] : [...shellScreens, ...bookScreens, ...bookletScreens];
}

/** The program's own screens, which the choices of Ajustes paint: the shell's, the login and a booklet's overview. */
export const ownScreens = () => screens(true).filter((s) => s.group === 'shell' || s.name.startsWith('booklet overview'));

/** Opens a screen of `screens` by its address and waits until it is ready and still. */
export async function visitScreen(driver, screen) {
  if (screen.hash) await openRoute(driver, screen.hash);
  await waitFor(driver, () => driver.executeScript(screen.ready ?? READY), screen.name, 30_000);
  if (screen.ready) await waitFor(driver, () => driver.executeScript(READY), `${screen.name} settled`, 30_000);
  await settle(driver);
}
