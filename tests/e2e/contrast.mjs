// Text contrast as it is painted in the running program, read from computed
// colours: every element with its own visible text (and every filled field)
// against the backgrounds under it, with the opacity of it and its ancestors
// blended in, so a faded card or a half-shown verdict measures as it looks.
// Shared by the booklet theme pass and the block sweep.

import { COLOUR_KIT } from './reading-measure.mjs';

const MEASURE = `${COLOUR_KIT}
  const [root, mark] = arguments;
  // Ancestors' backgrounds are taken to lie under the text; an ancestor's
  // opacity fades all it holds (its background, the text) into what lies under it.
  // A picture or gradient under the text (a chalkboard) has no one colour: not measured.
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
    let fg = over(parse(color), backdrop);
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
  // Texts under an endless change of opacity or colour (a pulse) are seen at
  // its faintest, which no single measure shows.
  const pulsing = document.getAnimations()
    .filter((a) => a.playState === 'running' && a.effect?.getComputedTiming().endTime === Infinity && a.effect.target)
    .filter((a) => a.effect.getKeyframes().some((k) => 'opacity' in k || 'color' in k))
    .map((a) => a.effect.target);
  const out = [];
  const fields = 'input:not([type="checkbox"]):not([type="radio"]):not([type="range"]), textarea, select';
  for (const el of root.querySelectorAll('*')) {
    const own = el.matches(fields) ? String(el.value ?? '').trim() : [...el.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
    if (!own) continue;
    const style = getComputedStyle(el);
    const box = el.getBoundingClientRect();
    if (box.width === 0 || box.height === 0 || style.visibility === 'hidden' || +style.opacity === 0) continue;
    if (el.closest('[aria-hidden="true"]') || el.closest('.sr-only')) continue;
    if (style.backgroundClip === 'text' || style.webkitBackgroundClip === 'text') continue;
    // SVG text is painted by its fill.
    const ink = el instanceof SVGElement ? style.fill : style.color;
    if (!/^(rgb|#|hsl|oklch|lab|color)/.test(ink)) continue;
    const colours = painted(el, ink);
    if (!colours) continue;
    const { fg, bg } = colours;
    const size = parseFloat(style.fontSize);
    const large = size >= 24 || (size >= 18.66 && +style.fontWeight >= 700);
    out.push({
      text: own.replace(/\\s+/g, ' ').slice(0, 40),
      ratio: round(ratio(fg, bg)),
      need: large ? 3 : 4.5,
      marked: mark ? !!el.closest(mark) : false,
      pulsing: pulsing.some((t) => t === el || t.contains(el)),
      // A control that cannot be used now (a used word of a bank) may be faint.
      inactive: !!el.closest(':disabled, [aria-disabled="true"]'),
    });
  }
  return out;`;

/**
 * [{text, ratio, need, marked, pulsing, inactive}] for the texts inside `root` (an
 * element or a selector; the whole page when null). `marked` tells texts
 * inside an element that `mark` (a selector) selects.
 */
export async function measureTexts(driver, root = null, mark = null) {
  const el = typeof root === 'string' || root === null
    ? await driver.executeScript('return document.querySelector(arguments[0] ?? "html")', root)
    : root;
  return driver.executeScript(MEASURE, el, mark);
}
