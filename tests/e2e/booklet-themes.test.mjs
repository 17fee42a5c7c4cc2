// The booklet contrast themes in the real program: each theme chosen in the
// accessibility panel gives the page its own background, and every visible
// text of pages with many block types (their insides included) stays at least
// 4.5:1 (3:1 when large) against the background it is painted on. Sequence
// covers stand on the page's ground, a light or mid-tone sequence colour's and
// a colourless sequence's too: their texts and the edges of their listen buttons stay
// readable in every theme, the normal one included. A page of a sequence with
// a light or a mid-tone colour keeps every text and icon of its header, card
// and footer readable too (of its card in the other themes, which leave the
// rest in their own colours). The booklet's overview, which follows the
// reader's level instead, keeps the sequence chip and title of a light, a
// mid-tone and a colourless sequence readable at every level.
// Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { loadLibrary } from '../../tools/sample-service/library-layout.mjs';
import { PAGE, blocksDrawn } from './booklet-pages.mjs';
import { measureEdges, measureIcons, measureTexts, paintedFaults, unmarkedDisabled } from './contrast.mjs';
import { openRoute, settledScreenshot, storeSetting, visitorSession, waitFor } from './harness.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-booklet-theme-shots');
const COVER = '(cover page)';
// A newspaper miniature with all it may hold (a picture with its caption, a
// bold paragraph, a closing line), beside labels and above questions.
const PICTURE_NEWS = {
  date: 'Lunes 3 de abril', headline: 'Un árbol nuevo en el patio',
  paragraphs: [{ text: 'Los niños plantaron un árbol junto a la puerta.' }, { text: 'Lo riegan cada mañana.', bold: true }],
  imageSrc: '@MEDIA_BASE_URL@/fasciculos/lectura-y-escritura/images/arbol.png', imageAlt: 'Un árbol', imageCaption: 'El árbol del patio', closing: 'Escribe tu noticia.',
};
const NEWS = {
  id: 991400, slug: 'periodico-con-foto', title: 'Periódico con foto', subject: 'Lengua', grade: 2, description: 'Un fascículo.', is_published: true, cover_image: null,
  sequences: [{ id: 991401, number: 1, title: 'Noticias', color: '#3B82F6', activities: [{
    id: 991402, slug: 'noticia', number: 1, type: 'practica', title: 'Noticia', description: '', thumbnail_color: '#FEF3C7', thumbnail_image: null,
    content: { totalPages: 1, pages: [{ id: 'foto-1', title: 'Partes y preguntas', content: [
      { type: 'news-parts-fill', newspaper: PICTURE_NEWS, labels: [{ position: 'top-left', segments: ['La', null], answers: ['fecha'], anchorId: 'date' }] },
      { type: 'news-question-match', newspaper: PICTURE_NEWS, questions: [{ question: '¿Qué plantaron?', zoneId: 'que' }], zones: [{ id: 'que', text: 'Un árbol' }] },
    ] }] },
  }] }],
};
const MINIATURE = ':is([data-block-type="news-parts-fill"], [data-block-type="news-question-match"]) :is([data-word], [id$="-caption"])';

// Pages with many block types, and a sequence cover, which stands on the
// page's own ground: the activity's route, how many pages on, and its title.
// Small letters a child reads on them (`small`) are also read as the screen
// paints them, in a narrow window too where they shrink there (`narrow`).
const PAGES = [
  { route: '#/fasciculo/lengua-espanola/las-vocales', next: 0, title: 'Conocemos las vocales', small: '[data-block-type="image"] figcaption' },
  { route: '#/fasciculo/matematicas/repaso', next: 0, title: 'Repaso' },
  { route: '#/fasciculo/matematicas/numeros', next: 1, title: 'Las decenas' },
  { route: '#/fasciculo/matematicas/fracciones', next: 1, title: 'Pintamos' },
  { route: '#/fasciculo/lectura-y-escritura/letras-parecidas', next: 0, title: 'La be y la de' },
  { route: '#/fasciculo/lectura-y-escritura/el-zorro', next: 2, title: 'Ordenamos', small: '[data-block-type="word-ordering"] ol > li > span' },
  { route: '#/fasciculo/lectura-y-escritura/el-periodico', next: 1, title: 'Partes de la noticia', small: MINIATURE, narrow: true },
  { route: `#/fasciculo/${NEWS.slug}/noticia`, next: 0, title: 'Partes y preguntas', small: MINIATURE, narrow: true },
  // A chat's senders and read marks.
  { route: '#/fasciculo/lectura-y-escritura/cartas', next: 3, title: 'Mensajes con la abuela', small: '[data-block-type="chat-punctuation"] :is([data-message] > span, [data-message] > div > span)' },
  { route: '#/fasciculo/matematicas/numeros', next: 0, title: COVER },
];

// A booklet of one sequence of the colour given, with one activity of the pages given.
const oneSequence = (id, slug, color, sequenceTitle, activity, pages) => ({
  id, slug, title: `Color ${slug}`, subject: 'Lengua', grade: 2, description: 'Un fascículo.', is_published: true, cover_image: null,
  sequences: [{
    id: id + 1, number: 4, title: sequenceTitle, color,
    activities: [{
      id: id + 2, slug: activity, number: 1, type: 'practica', title: 'Actividad', description: '', thumbnail_color: '#FEF3C7', thumbnail_image: null,
      content: { totalPages: pages.length, pages: pages.map((page, i) => ({ id: `${slug}-${i + 1}`, ...page })) },
    }],
  }],
});

// Covers of sequences with a light colour, with none, and with two mid-tones
// that neither white nor the dark ink quite reads on (one each side of where
// the ink turns), served beside the sample library; each line of the cover
// has its listen button.
const TIMED = [0, 1, 2, 3, 4, 5].map((i) => ({ start: i, end: i + 0.8 }));
const coverBooklet = (id, slug, color) => oneSequence(id, slug, color, 'Colores claros', 'portada', [{ title: 'Portada', content: [{
  type: 'sequence-cover', sequenceNumber: 4, sequenceTitle: 'Colores claros', subtitle: 'Una portada sobre un color claro',
  headingAudioSrc: '/titulo.mp3', headingAudioTimestamps: TIMED.slice(0, 2),
  subtitleAudioSrc: '/subtitulo.mp3', subtitleAudioTimestamps: TIMED,
}] }]);
const COVERS = [
  coverBooklet(990800, 'portada-clara', '#FDE68A'),
  coverBooklet(990900, 'portada-sin-color', undefined),
  coverBooklet(991200, 'portada-violeta', '#8B5CF6'),
  coverBooklet(991300, 'portada-lila', '#A855F7'),
];
PAGES.push(...COVERS.map((b) => ({ route: `#/fasciculo/${b.slug}/portada`, next: 0, title: COVER })));

// Pages of sequences whose colour white does not read on: a light one and a
// mid-tone one. The page's narration, a badge, a listen button, a quiz and a
// next page bring the controls that are drawn in the page's primary colour.
const colourBooklet = (id, slug, color) => oneSequence(id, slug, color, 'Colores del mar', 'pagina', [
  { title: 'El barco', audioSrc: ['/titulo.mp3', '/consigna.mp3'], content: [
    { type: 'sub-activity', label: 'a' },
    { type: 'heading', content: 'Un barco de papel', level: 2, audioSrc: '/titulo.mp3', audioTimestamps: TIMED.slice(0, 4) },
    { type: 'multiple-choice-quiz', questions: [
      { question: '¿Qué necesitas para el barco?', options: ['Una hoja de papel', 'Una piedra'], correctAnswer: 'Una hoja de papel' },
    ] },
  ] },
  { title: 'El mar', content: [{ type: 'heading', content: 'El mar', level: 2 }] },
]);
const COLOURED = [colourBooklet(991000, 'color-claro', '#FDE68A'), colourBooklet(991100, 'color-medio', '#3B82F6')];
const COLOUR_PAGES = COLOURED.map((b) => ({ route: `#/fasciculo/${b.slug}/pagina`, next: 0, title: 'El barco' }));

const THEMES = [
  { label: 'Normal', id: 'normal', background: 'rgb(47, 125, 56)' },
  { label: 'Crema', id: 'crema', background: 'rgb(251, 243, 228)' },
  { label: 'Oscuro', id: 'oscuro', background: 'rgb(28, 31, 36)' },
  { label: 'Alto', id: 'alto', background: 'rgb(255, 255, 255)' },
  { label: 'Amarillo', id: 'amarillo', background: 'rgb(0, 0, 0)' },
];

const library = await loadLibrary();
const activityTitles = (slug, activitySlug) => {
  const doc = library.fasciculoDocs.get(slug) ?? [...COVERS, ...COLOURED, NEWS].find((b) => b.slug === slug);
  const activities = doc.activities ?? doc.sequences.flatMap((sq) => sq.activities);
  // A cover page shows no title: it is known by its cover block.
  return activities.find((a) => a.slug === activitySlug).content.pages.map((p) => (p.content?.[0]?.type === 'sequence-cover' ? COVER : p.title));
};

const pageTitle = (driver) =>
  driver.executeScript(
    `if (document.querySelector('main article [data-block-type]')?.dataset.blockType === 'sequence-cover') return arguments[0];
     const h = document.querySelector('main article h1');
     return h ? h.textContent.replace(/\\s+/g, ' ').trim() : null;`,
    COVER,
  );

/** Opens the activity and turns to the page, from wherever the reader stands in it. */
async function openPage(driver, { route, next, title }) {
  await openRoute(driver, route);
  await waitFor(driver, async () => (await driver.executeScript('return location.hash')) === route && (await pageTitle(driver)) !== null, `a page of ${route}`, 30_000);
  // The reader may come back where it left the activity: step to the wanted page.
  const [slug, activity] = route.split('/').slice(-2);
  const titles = activityTitles(slug, activity);
  let at = titles.indexOf(await pageTitle(driver));
  assert.ok(at >= 0, `a known page of ${route}`);
  while (at !== next) {
    const label = at < next ? 'Siguiente' : 'Anterior';
    await driver.executeScript(`document.querySelector('button[aria-label="${label}"]').click()`);
    at += at < next ? 1 : -1;
    await waitFor(driver, async () => (await pageTitle(driver)) === titles[at], `page ${at + 1} of ${route}`);
  }
  assert.equal(titles[next], title);
  await blocksDrawn(driver, `page ${next + 1} of ${route}`);
}

const chooseTheme = async (driver, label) => {
  await driver.executeScript(`document.querySelector('[aria-label="Configuración de accesibilidad"]').click()`);
  await waitFor(driver, () => driver.executeScript(`return !!document.querySelector('button[aria-label="${label}"]')`), 'the theme buttons');
  await driver.executeScript(`document.querySelector('button[aria-label="${label}"]').click()`);
  await driver.executeScript(`document.querySelector('[aria-label="Ajustes de accesibilidad"] [aria-label="Cerrar"]').click()`);
  await waitFor(driver, () => driver.executeScript(`return !document.querySelector('button[aria-label="${label}"]')`), 'the panel to close');
};

describe('booklet contrast themes', () => {
  const session = visitorSession({ extraFasciculos: [...COVERS, ...COLOURED, NEWS] }, async ({ app }) => {
    await openPage(app.driver, PAGES[0]);
  });

  test('every theme colours the page and keeps its text readable', async () => {
    const { driver } = session.app;
    const failures = [];
    const lowest = {};
    const painted = {};
    for (const theme of THEMES) {
      for (const page of PAGES) {
        await openPage(driver, page);
        if (page === PAGES[0]) await chooseTheme(driver, theme.label);
        const expected = page === PAGES[0] ? `${theme.id} ${theme.background}` : theme.id;
        await waitFor(
          driver,
          async () =>
            (await driver.executeScript(
              `const root = document.querySelector('.activity-page'); return root.dataset.contrast + (arguments[0] ? ' ' + getComputedStyle(root).backgroundColor : '')`,
              page === PAGES[0],
            )) === expected,
          `the ${theme.id} theme on ${page.route}`,
        );
        const name = `${theme.id}-${page.route.split('/').slice(-2).join('-')}-${page.next + 1}`;
        await settledScreenshot(driver, path.join(SHOTS, `booklet-theme-${name}.png`));
        const texts = await measureTexts(driver, 'main', '.rainbow-title');
        assert.ok(texts.length > 5, `${name}: texts measured: ${texts.length}`);
        // The normal theme keeps its rainbow title letters exactly as they were,
        // and the block colours of the light design.
        // A disabled control (a check button with nothing to check) reads as well as the rest.
        // A cover stands on the sequence colour itself: held to the same measure there.
        const held = theme.id !== 'normal' || PAGES.indexOf(page) === 0 || page.title === COVER;
        for (const t of texts) {
          if (!(theme.id === 'normal' && t.marked)) lowest[theme.id] = Math.min(lowest[theme.id] ?? 99, t.ratio / t.need);
          if (held && t.ratio < t.need && !(theme.id === 'normal' && t.marked)) failures.push(`${name}: "${t.text}" ${t.ratio}:1`);
        }
        if (page.small) {
          failures.push(...(await paintedFaults(driver, `${PAGE} ${page.small}`, `${name}, as painted`, { narrow: page.narrow, lowest: painted })));
          await settledScreenshot(driver, path.join(SHOTS, `booklet-theme-${name}-small-letters.png`));
        }
        if (page.title === COVER) {
          const edges = await measureEdges(driver, 'main', '.sequence-cover button');
          assert.ok(edges.length > 0, `${name}: the cover's listen buttons`);
          for (const e of edges.filter((x) => x.ratio < x.need)) failures.push(`${name}: the edge of "${e.text}" ${e.ratio}:1`);
        }
      }
    }
    console.log(`# lowest contrast over what each theme needs: ${JSON.stringify(lowest)}`);
    console.log(`# small letters, lowest as painted: ${JSON.stringify(painted, null, 1)}`);
    await openPage(driver, PAGES[0]);
    await chooseTheme(driver, 'Normal');
    assert.deepEqual(failures, []);
  });

  test('a light or mid-tone sequence colour leaves the page readable in every theme', async () => {
    const { driver } = session.app;
    const failures = [];
    for (const theme of THEMES) {
      await openPage(driver, PAGES[0]);
      await chooseTheme(driver, theme.label);
      for (const page of COLOUR_PAGES) {
        await openPage(driver, page);
        await waitFor(
          driver,
          async () => (await driver.executeScript(`return document.querySelector('.activity-page').dataset.contrast`)) === theme.id,
          `the ${theme.id} theme on ${page.route}`,
        );
        const name = `${theme.id}-${page.route.split('/').slice(-2).join('-')}`;
        await settledScreenshot(driver, path.join(SHOTS, `booklet-colour-${name}.png`));
        // The other themes paint the header and the footer in their own colours,
        // which are held to the same measure.
        const scope = '.activity-page';
        const texts = await measureTexts(driver, scope, '.rainbow-title');
        assert.ok(texts.some((t) => t.text === 'a'), `${name}: the badge measured`);
        // A control that cannot be used now (the first page's back arrow) is greyed and edged, never faded.
        for (const t of texts) if (t.ratio < t.need && !t.marked) failures.push(`${name}: "${t.text}" ${t.ratio}:1`);
        for (const disabled of await unmarkedDisabled(driver, scope)) failures.push(`${name}: disabled "${disabled}" has no edge of 3:1`);
        const icons = await measureIcons(driver, scope);
        if (theme.id === 'normal') assert.ok(icons.some((i) => i.text.includes('Reproducir audio')), `${name}: the narration's play button measured`);
        for (const i of icons.filter((x) => x.ratio < x.need)) failures.push(`${name}: ${i.text} ${i.ratio}:1`);
      }
    }
    await openPage(driver, PAGES[0]);
    await chooseTheme(driver, 'Normal');
    assert.deepEqual(failures, []);
  });

  test('in the normal theme the blocks and the evaluation quiz take their sequence colour', async () => {
    const { driver } = session.app;
    await openPage(driver, PAGES[0]);
    await chooseTheme(driver, 'Normal');
    const EVALUATION = '#/fasciculo/lengua-espanola/evaluacion-secuencia-2';
    const failures = [];
    for (const route of [PAGES[0].route, PAGES[1].route, PAGES[4].route, EVALUATION]) {
      await openRoute(driver, route);
      await waitFor(driver, () => driver.executeScript(`return location.hash === arguments[0] && !!document.querySelector('main .block-colours')`, route), `the blocks of ${route}`, 30_000);
      const colours = await driver.executeScript(
        `const primary = (e) => getComputedStyle(e).getPropertyValue('--color-primary').trim();
         return { page: primary(document.querySelector('.activity-page')), blocks: [...document.querySelectorAll('main .block-colours')].map(primary) };`,
      );
      // The page carries its sequence's colour; what stands in its block area must too.
      if (colours.page === '' || colours.blocks.some((c) => c !== colours.page)) failures.push({ route, ...colours });
    }
    assert.deepEqual(failures, []);
  });

  test('the overview of a light, a mid-tone or a colourless sequence reads at every reader level', async () => {
    const { driver } = session.app;
    // The level is the reader's, stored for the whole document: the program puts it on at start.
    const startAtLevel = async (level) => {
      await storeSetting(driver, 'books-accessibility', { state: { contrast: level }, version: 1 });
      await driver.navigate().refresh();
      await waitFor(
        driver,
        async () => (await driver.executeScript(`return document.documentElement.getAttribute('data-contrast')`)) === (level ? String(level) : null),
        `reader level ${level}`,
      );
    };
    const failures = [];
    try {
      for (const level of [0, 1, 2, 3, 4]) {
        await startAtLevel(level);
        for (const booklet of [...COLOURED, COVERS[1]]) {
          // The overview before stays until this booklet is read: its header, already
          // open, is not the one to press.
          await driver.executeScript(
            `if (location.hash !== arguments[0]) document.querySelector('main')?.setAttribute('data-e2e-leaving', '')`,
            `#/fasciculo/${booklet.slug}`,
          );
          await openRoute(driver, `#/fasciculo/${booklet.slug}`);
          const header = 'main h3 button[aria-controls]';
          await waitFor(
            driver,
            () => driver.executeScript(`return !document.querySelector('[data-e2e-leaving]') && !!document.querySelector(arguments[0])`, header),
            `the overview of ${booklet.slug}`,
            30_000,
          );
          // Opened, so that its cards are measured too.
          await driver.executeScript(`document.querySelector(arguments[0]).click()`, header);
          await waitFor(driver, () => driver.executeScript(`return document.querySelector(arguments[0]).getAttribute('aria-expanded') === 'true'`, header), 'the sequence to open');
          const name = `level-${level}-${booklet.slug}`;
          await settledScreenshot(driver, path.join(SHOTS, `booklet-overview-${name}.png`));
          const texts = await measureTexts(driver, '.ds-ui');
          assert.ok(texts.some((t) => t.text === 'Secuencia'), `${name}: the sequence chip measured`);
          for (const t of texts.filter((x) => x.ratio < x.need)) failures.push(`${name}: "${t.text}" ${t.ratio}:1`);
          for (const i of (await measureIcons(driver, '.ds-ui')).filter((x) => x.ratio < x.need)) failures.push(`${name}: ${i.text} ${i.ratio}:1`);
        }
      }
    } finally {
      await startAtLevel(0);
    }
    assert.deepEqual(failures, []);
  });
});
