// Text and icon contrast as painted in the running program, read from
// computed colours: every element with its own visible text (and every filled
// field), and every icon, against the backgrounds under it, with the opacity
// of it and its ancestors blended in, so a faded card or a half-shown verdict
// measures as it looks. Shared by the booklet theme pass and the block sweep.

import { atWindowSizes, settle, waitFor } from './harness.mjs';
import { COLOUR_KIT, SCREENSHOT_KIT } from './reading-measure.mjs';

// A painted colour, not "none", "currentcolor" or a url(): a colour with an
// alpha of its own (text-white/80) computes to oklab().
const COLOUR = '/^(rgb|#|hsl|oklch|oklab|lab|lch|color)/';

// What the measures share (focus-rings.mjs's too): the colour of an ink as painted over the
// grounds of its element's ancestors, and the elements under an endless fade.
export const PAINT_KIT = `${COLOUR_KIT}
  const CLEAR = 'rgba(0, 0, 0, 0)';
  // One shadow of a box-shadow list: colour, x, y, blur, spread, inset.
  const SHADOW = /((?:rgba?|oklab|oklch|lab|lch|color)\\([^)]*\\)|#[0-9a-f]+)\\s+(-?[\\d.]+)px\\s+(-?[\\d.]+)px\\s+([\\d.]+)px\\s+([\\d.]+)px(\\s+inset)?/gi;
  // Ancestors' backgrounds are taken to lie under the ink; an ancestor's
  // opacity fades all it holds (its background, the ink) into what lies under it.
  // A picture or gradient under the ink (a chalkboard) has no one colour: not measured.
  const painted = (el, color) => {
    const chain = [];
    let solid = false;
    for (let e = el; e; e = e.parentElement) {
      chain.unshift(e);
      const s = getComputedStyle(e);
      if (!solid && s.backgroundImage !== 'none') return null;
      if (parse(s.backgroundColor).a >= 1) solid = true;
    }
    const under = [];
    let backdrop = { r: 255, g: 255, b: 255, a: 1 };
    for (const e of chain) {
      under.push(backdrop);
      backdrop = over(parse(getComputedStyle(e).backgroundColor), backdrop);
    }
    let fg = over(typeof color === 'string' ? parse(color) : color, backdrop);
    let bg = backdrop;
    for (let i = chain.length - 1; i >= 0; i--) {
      const o = +getComputedStyle(chain[i]).opacity;
      if (o < 1) {
        fg = over({ ...fg, a: o }, under[i]);
        bg = over({ ...bg, a: o }, under[i]);
      }
    }
    return { fg, bg };
  };
  // Inks under an endless change of opacity or colour (a pulse) are seen at
  // their faintest, which no single measure shows.
  const pulsing = document.getAnimations()
    .filter((a) => a.playState === 'running' && a.effect?.getComputedTiming().endTime === Infinity && a.effect.target)
    .filter((a) => a.effect.getKeyframes().some((k) => 'opacity' in k || 'color' in k))
    .map((a) => a.effect.target);
  const pulses = (el) => pulsing.some((t) => t === el || t.contains(el));
  const shown = (el, style = getComputedStyle(el)) => {
    const box = el.getBoundingClientRect();
    return box.width > 0 && box.height > 0 && style.visibility !== 'hidden' && +style.opacity > 0;
  };
  // Shown through a fade of its own or of what holds it: its contrast then
  // holds only at the sizes and in the themes measured.
  const faded = (el) => {
    for (let e = el; e; e = e.parentElement) if (+getComputedStyle(e).opacity < 1) return true;
    return false;
  };
  // A control that cannot be used now (a used word of a bank) may be faint.
  const inactive = (el) => !!el.closest(':disabled, [aria-disabled="true"]');
  const [root, mark] = arguments;
  const marked = (el) => (mark ? !!el.closest(mark) : false);`;

const MEASURE_TEXTS = `${PAINT_KIT}
  const out = [];
  const fields = 'input:not([type="checkbox"]):not([type="radio"]):not([type="range"]), textarea, select';
  for (const el of root.querySelectorAll('*')) {
    const own = el.matches(fields) ? String(el.value ?? '').trim() : [...el.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
    if (!own) continue;
    const style = getComputedStyle(el);
    if (!shown(el, style)) continue;
    if (el.closest('[aria-hidden="true"]') || el.closest('.sr-only')) continue;
    if (style.backgroundClip === 'text' || style.webkitBackgroundClip === 'text') continue;
    // SVG text is painted by its fill.
    const ink = el instanceof SVGElement ? style.fill : style.color;
    if (!${COLOUR}.test(ink)) continue;
    const colours = painted(el, ink);
    if (!colours) continue;
    const { fg, bg } = colours;
    const size = parseFloat(style.fontSize);
    const large = size >= 24 || (size >= 18.66 && +style.fontWeight >= 700);
    out.push({
      text: own.replace(/\\s+/g, ' ').slice(0, 40),
      ratio: round(ratio(fg, bg)),
      need: large ? 3 : 4.5,
      marked: marked(el),
      pulsing: pulses(el),
      inactive: inactive(el),
      faded: faded(el),
    });
  }
  return out;`;

// An icon is an svg no larger than a big letter's box; larger drawings
// (figures, arrows, pictures) are content, not icons. Each painted stroke and
// fill of its shapes is taken over the ground behind the svg, and the icon
// counts by its strongest ink: that is the shape a child makes out. Only the
// shapes at least half as big as its biggest make its outline: a small dark
// eye does not make out a pale chick on a pale card.
const ICON_MAX_PX = 64;
const MEASURE_ICONS = `${PAINT_KIT}
  const out = [];
  const ink = (paint, alpha) => {
    if (!${COLOUR}.test(paint)) return null;
    const c = parse(paint);
    return c.a * alpha > 0 ? { ...c, a: c.a * alpha } : null;
  };
  const shapes = 'path, circle, ellipse, rect, line, polyline, polygon';
  const hidden = 'mask, clipPath, defs, pattern, symbol, marker, linearGradient, radialGradient';
  for (const svg of root.querySelectorAll('svg')) {
    if (svg.parentElement?.closest('svg')) continue;
    const style = getComputedStyle(svg);
    const box = svg.getBoundingClientRect();
    if (!shown(svg, style) || box.width > ${ICON_MAX_PX} || box.height > ${ICON_MAX_PX}) continue;
    if (svg.closest('.sr-only')) continue;
    let best = null;
    const drawn = [];
    for (const shape of svg.querySelectorAll(shapes)) {
      if (shape.closest(hidden)) continue;
      const s = getComputedStyle(shape);
      if (s.display === 'none' || s.visibility === 'hidden') continue;
      // Group opacities inside the drawing fade its shapes as one.
      let alpha = +s.opacity;
      for (let g = shape.parentElement; g && g !== svg; g = g.parentElement) alpha *= +getComputedStyle(g).opacity;
      const paints = [ink(s.fill, alpha * +s.fillOpacity)];
      if (parseFloat(s.strokeWidth) > 0) paints.push(ink(s.stroke, alpha * +s.strokeOpacity));
      const r = shape.getBoundingClientRect();
      // An unpainted shape (a frame that sizes the drawing) is not part of
      // it, nor one with no box (inside a group that is not displayed).
      const extent = Math.max(r.width, r.height);
      if (paints.some(Boolean) && extent > 0) drawn.push({ paints: paints.filter(Boolean), extent });
    }
    const biggest = Math.max(0, ...drawn.map((d) => d.extent));
    for (const { paints, extent } of drawn) {
      if (extent < biggest / 2) continue;
      for (const paint of paints) {
        const colours = painted(svg, paint);
        if (!colours) continue;
        const r = ratio(colours.fg, colours.bg);
        if (best === null || r > best) best = r;
      }
    }
    if (best === null) continue;
    const control = svg.closest('button, a, [role="button"], label');
    const name = (svg.getAttribute('class') ?? '').split(/\\s+/).find((c) => c.startsWith('lucide-')) ?? svg.getAttribute('aria-label') ?? 'icon';
    const within = control ? (control.getAttribute('aria-label') ?? control.textContent ?? '').replace(/\\s+/g, ' ').trim().slice(0, 40) : '';
    out.push({
      text: within ? name.replace(/^lucide-/, '') + ' in "' + within + '"' : name.replace(/^lucide-/, ''),
      control: control ? (control.textContent ?? '').replace(/\\s+/g, ' ').trim() : '',
      ratio: round(best),
      need: 3,
      marked: marked(svg),
      pulsing: pulses(svg),
      inactive: inactive(svg),
    });
  }
  return out;`;

// The edge of a control: its border, a ring (inset or outside) or its own
// ground, whichever stands out most from the ground round it (a control that
// draws none of them, a word in a line, has no edge to see). The border and
// an inset ring lie over the control's own ground, an outside ring over the
// ground round it. Only a ring with no blur is an edge: a soft shadow is not.
const MEASURE_EDGES = `${PAINT_KIT}
  const out = [];
  for (const el of root.querySelectorAll(arguments[2])) {
    const style = getComputedStyle(el);
    if (!shown(el, style) || el.closest('[aria-hidden="true"], .sr-only') || !el.parentElement) continue;
    const own = painted(el, CLEAR);
    const around = painted(el.parentElement, CLEAR);
    if (!own || !around) continue;
    const inks = [];
    const outline = [];
    if (parse(style.backgroundColor).a > 0) inks.push(own.bg);
    for (const side of ['Top', 'Right', 'Bottom', 'Left']) {
      const colour = style['border' + side + 'Color'];
      if (parseFloat(style['border' + side + 'Width']) >= 1 && style['border' + side + 'Style'] !== 'none' && parse(colour).a > 0) outline.push(painted(el, colour).fg);
    }
    // The keyboard's ring (and its halo) is the focus's, not the control's: a
    // focused control keeps only an inset ring of its own (a locked one's edge).
    const focused = el.matches(':focus-visible');
    const halo = parse(style.getPropertyValue('--focus-ring-halo').trim() || '#FFFFFF');
    const isHalo = (c) => c.r === halo.r && c.g === halo.g && c.b === halo.b && c.a === halo.a;
    for (const [, colour, x, y, blur, spread, inset] of style.boxShadow.matchAll(SHADOW)) {
      if (+x !== 0 || +y !== 0 || +blur !== 0 || +spread < 1 || parse(colour).a === 0) continue;
      if (focused && (!inset || isHalo(parse(colour)))) continue;
      const ink = painted(inset ? el : el.parentElement, colour);
      if (ink) outline.push(ink.fg);
    }
    inks.push(...outline);
    if (inks.length === 0) continue;
    const name = (el.getAttribute('aria-label') || el.textContent || '').replace(/\\s+/g, ' ').trim().slice(0, 40);
    const control = (el.textContent ?? '').replace(/\\s+/g, ' ').trim();
    out.push({ text: name, control, ratio: round(Math.max(...inks.map((ink) => ratio(ink, around.bg)))), need: 3, outlined: outline.length > 0, inactive: inactive(el) });
  }
  return out;`;

const rootElement = (driver, root) =>
  typeof root === 'string' || root === null
    ? driver.executeScript('return document.querySelector(arguments[0] ?? "html")', root)
    : root;

/**
 * [{text, ratio, need, marked, pulsing, inactive, faded}] for the texts inside
 * `root` (an element or a selector; the whole page when null). `marked` tells
 * texts inside an element that `mark` (a selector) selects, `faded` those
 * drawn through an opacity under 1.
 */
export async function measureTexts(driver, root = null, mark = null) {
  return driver.executeScript(MEASURE_TEXTS, await rootElement(driver, root), mark);
}

/**
 * The same for the icons inside `root` (decorative ones included: a child
 * reads a button by its picture): `text` names the icon and the control it
 * sits in, `control` is that control's own text, `need` is 3.
 */
export async function measureIcons(driver, root = null, mark = null) {
  return driver.executeScript(MEASURE_ICONS, await rootElement(driver, root), mark);
}

// Whatever a child presses, picks or writes in, usable now or not.
export const CONTROLS = 'button, input:not([type="hidden"]), select, textarea, [role="button"], [role="checkbox"], [role="radio"], [role="option"], [role="gridcell"], [role="switch"], [role="tab"], [tabindex="0"]';

/**
 * [{text, control, ratio, need, outlined, inactive}] for the controls inside
 * `root` that `controls` selects (every control unless told) and that draw an
 * edge (a ground, a border or a ring): the strongest of them against the
 * ground round the control, `need` 3. `text` is the control's name, `control`
 * its own text; `outlined` tells a control that draws a border or a ring,
 * `inactive` one that is disabled.
 */
export async function measureEdges(driver, root = null, controls = CONTROLS) {
  return driver.executeScript(MEASURE_EDGES, await rootElement(driver, root), null, controls);
}

/**
 * measureTexts, measureIcons and measureEdges (of every control) inside
 * `root` in one question to the page: {texts, icons, edges}, all read from
 * the same frame.
 */
export async function measureInks(driver, root = null) {
  return driver.executeScript(
    `const [root, controls] = arguments;
     return {
       texts: (function () { ${MEASURE_TEXTS} }).call(null, root, null),
       icons: (function () { ${MEASURE_ICONS} }).call(null, root, null),
       edges: (function () { ${MEASURE_EDGES} }).call(null, root, null, controls),
     };`,
    await rootElement(driver, root),
    CONTROLS,
  );
}

// Disabled, or locked so as to keep the keyboard: both are said and drawn as unavailable.
const DISABLED_BUTTONS = ':is(button, [role="button"]):is(:disabled, [aria-disabled="true"])';

const SHOWN_DISABLED_BUTTONS = `
  const shown = [...arguments[0].querySelectorAll('${DISABLED_BUTTONS}')]
    .filter((el) => {
      const box = el.getBoundingClientRect();
      const style = getComputedStyle(el);
      return box.width > 0 && box.height > 0 && style.visibility !== 'hidden' && +style.opacity > 0 && !el.closest('[aria-hidden="true"], .sr-only');
    });`;

const SHOWN_DISABLED = `${SHOWN_DISABLED_BUTTONS}
  return shown.map((el) => (el.getAttribute('aria-label') || el.textContent || '').replace(/\\s+/g, ' ').trim().slice(0, 40));`;

// A disabled button whose name leaves out the words it shows ("Sin conexión"
// read out as "Descargar"): [{name, text}].
const NAMES_WITHOUT_TEXT = `${SHOWN_DISABLED_BUTTONS}
  const flat = (text) => (text ?? '').replace(/\\s+/g, ' ').trim();
  return shown
    .map((el) => ({ name: flat(el.getAttribute('aria-label')), text: flat(el.innerText) }))
    .filter(({ name, text }) => name && text && !name.toLowerCase().includes(text.toLowerCase()));`;

/**
 * The names of the disabled (or locked) buttons inside `root` that draw no edge of their
 * own (a border or a ring) of 3:1: a greyed ink alone is no sign where a
 * theme's muted ink is its ink, nor a fade, which drops the control under 3:1.
 */
export async function unmarkedDisabled(driver, root = null) {
  const element = await rootElement(driver, root);
  const disabled = await driver.executeScript(SHOWN_DISABLED, element);
  const edged = (await measureEdges(driver, element, DISABLED_BUTTONS)).filter((e) => e.outlined && e.ratio >= e.need).map((e) => e.text);
  for (const name of edged) {
    const at = disabled.indexOf(name);
    if (at >= 0) disabled.splice(at, 1);
  }
  return disabled;
}

/**
 * What is wrong with the disabled buttons inside `root`, as lines starting
 * with `where`: an edge under 3:1 (see unmarkedDisabled), a text under 4.5:1
 * (3:1 when large) or an icon under 3:1 (a disabled control is greyed, never
 * faded), or a name that leaves out the words shown.
 */
export async function disabledFaults(driver, root, where) {
  const faults = (await unmarkedDisabled(driver, root)).map((name) => `${where}: disabled "${name}" has no edge of 3:1`);
  for (const t of await measureTexts(driver, root)) if (t.inactive && t.ratio < t.need) faults.push(`${where}: disabled "${t.text}" at ${t.ratio}:1`);
  for (const i of await measureIcons(driver, root)) if (i.inactive && i.ratio < i.need) faults.push(`${where}: disabled ${i.text} at ${i.ratio}:1`);
  for (const { name, text } of await driver.executeScript(NAMES_WITHOUT_TEXT, await rootElement(driver, root))) faults.push(`${where}: disabled "${text}" is named "${name}"`);
  return faults;
}

// Small letters as painted: glyphs a few pixels high are drawn thinner and
// paler than their colour, and a fade or a tinted ground takes more off, so a
// grey that reads 4.5:1 by its colours can show 3:1 on screen. Read from a
// screenshot: inside the boxes of an element's own text, the commonest colour
// is its ground and the pixel that stands out most from it its ink.
const PAINTED_TARGETS = `
  // A zero-width space that opens a line paints nothing.
  const own = (el) => [...el.childNodes].filter((n) => n.nodeType === 3 && n.textContent.replace(/[\\s\\u200b]/g, ''));
  const targets = [...document.querySelectorAll(arguments[0])].filter((el) => {
    const box = el.getBoundingClientRect();
    return own(el).length > 0 && box.width > 0 && box.height > 0 && getComputedStyle(el).visibility !== 'hidden';
  });
  window.__aulPainted = { targets, own, done: new Set() };
  return targets.length;`;

// Brings the first element not yet read to the middle of the window; answers
// those now wholly in view and not covered by anything pinned over them.
const PAINTED_IN_VIEW = `
  const { targets, own, done } = window.__aulPainted;
  const first = targets.find((_, i) => !done.has(i));
  first?.scrollIntoView({ block: 'center', inline: 'center' });
  const rects = (el) => own(el).flatMap((n) => { const r = document.createRange(); r.selectNodeContents(n); return [...r.getClientRects()]; });
  const seen = (el) => rects(el).every((r) => {
    if (r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight) return false;
    const hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    return !!hit && (el.contains(hit) || hit.contains(el));
  });
  const ready = targets.flatMap((el, i) => (!done.has(i) && seen(el) ? [i] : []));
  // One the window cannot show whole is read as it stands, and fails as covered.
  if (first && !ready.includes(targets.indexOf(first))) ready.push(targets.indexOf(first));
  return ready;`;

const PAINTED_INKS = `${COLOUR_KIT}${SCREENSHOT_KIT}
  const [png, indices, done] = arguments;
  const { targets, own } = window.__aulPainted;
  const hex = (c) => '#' + [c.r, c.g, c.b].map((v) => v.toString(16).padStart(2, '0')).join('');
  load(png).then((c2) => {
    const scale = c2.canvas.width / innerWidth;
    const out = [];
    for (const i of indices) {
      window.__aulPainted.done.add(i);
      const el = targets[i];
      const style = getComputedStyle(el);
      const size = parseFloat(style.fontSize);
      const large = size >= 24 || (size >= 18.66 && +style.fontWeight >= 700);
      const text = own(el).map((n) => n.textContent).join('').replace(/\\s+/g, ' ').trim().slice(0, 40);
      const pixels = [];
      for (const n of own(el)) {
        const range = document.createRange();
        range.selectNodeContents(n);
        for (const r of range.getClientRects()) {
          const x0 = Math.max(0, Math.floor(r.left * scale));
          const y0 = Math.max(0, Math.floor(r.top * scale));
          const x1 = Math.min(c2.canvas.width, Math.ceil(r.right * scale));
          const y1 = Math.min(c2.canvas.height, Math.ceil(r.bottom * scale));
          if (x1 <= x0 || y1 <= y0) continue;
          const data = c2.getImageData(x0, y0, x1 - x0, y1 - y0).data;
          for (let k = 0; k < data.length; k += 4) pixels.push({ r: data[k], g: data[k + 1], b: data[k + 2] });
        }
      }
      const counts = new Map();
      for (const p of pixels) {
        const key = (p.r << 16) | (p.g << 8) | p.b;
        counts.set(key, (counts.get(key) ?? 0) + 1);
      }
      let ground = null;
      let most = 0;
      for (const [key, n] of counts) if (n > most) { most = n; ground = { r: key >> 16, g: (key >> 8) & 255, b: key & 255 }; }
      let ink = ground;
      let best = 1;
      for (const p of pixels) {
        const r = ratio(p, ground);
        if (r > best) { best = r; ink = p; }
      }
      out.push({ text, ratio: ground ? round(best) : 0, need: large ? 3 : 4.5, size, ground: ground && hex(ground), ink: ink && hex(ink) });
    }
    done(out);
  }, (e) => done({ error: String(e) }));`;

/**
 * [{text, ratio, need, size, ground, ink}] for each shown element that
 * `selector` selects and that has text of its own, read from screenshots of
 * the window (see above): each is scrolled to the middle of the window when it
 * is not wholly in view. `ground` and `ink` are the colours found, as hex;
 * one covered by something pinned over it measures what covers it.
 */
export async function measurePainted(driver, selector) {
  const out = [];
  // A block out of view is drawn once it nears the view.
  await waitFor(driver, () => driver.executeScript(`const el = document.querySelector(arguments[0]); el?.scrollIntoView({ block: 'center' }); return !!el`, selector), `the texts of ${selector}`);
  const count = await driver.executeScript(PAINTED_TARGETS, selector);
  for (let read = 0; read < count; ) {
    const indices = await driver.executeScript(PAINTED_IN_VIEW);
    await settle(driver);
    const inks = await driver.executeAsyncScript(PAINTED_INKS, await driver.takeScreenshot(), indices);
    if (inks.error) throw new Error(inks.error);
    out.push(...inks);
    read += indices.length;
  }
  return out;
}

// Narrower than the small screens' step, where some small letters are smaller still.
const NARROW = [600, 768];

/**
 * What reads under 4.5:1 (3:1 when large) as painted among the texts
 * `selector` selects, as lines starting with `where`, in the window as it is
 * and, with `narrow`, in a narrow one too; `lowest` gets the lowest ratio of
 * each under `where`.
 */
export async function paintedFaults(driver, selector, where, { narrow = false, lowest = {} } = {}) {
  const faults = [];
  const read = async (at) => {
    const inks = await measurePainted(driver, selector);
    if (inks.length === 0) {
      faults.push(`${at}: no text of ${selector} measured`);
      return;
    }
    const worst = inks.reduce((a, b) => (b.ratio / b.need < a.ratio / a.need ? b : a));
    lowest[at] = `"${worst.text}" ${worst.ratio}:1`;
    for (const t of inks) if (t.ratio < t.need) faults.push(`${at}: "${t.text}" at ${t.ratio}:1 as painted (${t.size} px, ${t.ink} on ${t.ground})`);
  };
  await read(where);
  if (narrow) await atWindowSizes(driver, [NARROW], () => read(`${where}, narrow`));
  return faults;
}
