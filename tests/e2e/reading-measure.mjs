// Contrast measurements taken in the page: text colour against the computed
// background (DOM), and page text against what surrounds its glyphs in a
// screenshot (pixels), for text drawn over a picture.

// Shared by both measurements: colour parsing through a canvas (any colour
// syntax becomes sRGB bytes) and the contrast ratio.
export const COLOUR_KIT = `
  const ctx = Object.assign(document.createElement('canvas'), { width: 1, height: 1 }).getContext('2d', { willReadFrequently: true });
  const parse = (c) => {
    ctx.clearRect(0, 0, 1, 1);
    ctx.fillStyle = c;
    ctx.fillRect(0, 0, 1, 1);
    const [r, g, b, a] = ctx.getImageData(0, 0, 1, 1).data;
    return { r, g, b, a: a / 255 };
  };
  const over = (top, under) => ({ r: top.r * top.a + under.r * (1 - top.a), g: top.g * top.a + under.g * (1 - top.a), b: top.b * top.a + under.b * (1 - top.a), a: 1 });
  const lum = (c) => { const f = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; }; return 0.2126 * f(c.r) + 0.7152 * f(c.g) + 0.0722 * f(c.b); };
  const ratio = (a, b) => { const [hi, lo] = [lum(a), lum(b)].sort((x, y) => y - x); return (hi + 0.05) / (lo + 0.05); };
  const round = (v) => Math.round(v * 100) / 100;`;

// A screenshot (base64 PNG) drawn on a canvas, for reading its pixels in the page.
export const SCREENSHOT_KIT = `
  const load = (b64) => new Promise((resolve, reject) => {
    const img = new Image();
    img.onload = () => {
      const canvas = Object.assign(document.createElement('canvas'), { width: img.width, height: img.height });
      const c2 = canvas.getContext('2d', { willReadFrequently: true });
      c2.drawImage(img, 0, 0);
      resolve(c2);
    };
    img.onerror = () => reject(new Error('a screenshot did not decode'));
    img.src = 'data:image/png;base64,' + b64;
  });`;

/**
 * Every visible element inside `root` with text of its own (or a field with a
 * value): its colour against the first opaque background up its ancestors,
 * translucent layers blended in. Elements matching `skip` are left out, and
 * so are marks without a letter or digit (the dots of an empty slot), which
 * carry no text of their own, and texts faded past half their strength (on
 * their way in or out), but for a disabled control's: it must read as
 * drawn, its fade blended in.
 * Resolves [{text, ratio, need}], need 3 for large text and 4.5 otherwise.
 */
export function measureTexts(driver, root, skip = '') {
  return driver.executeScript(
    `${COLOUR_KIT}
     const [rootSel, skip] = arguments;
     // The colours a text may stand on: the first opaque background up its
     // ancestors, or each colour stop of a gradient there, with the
     // translucent layers above blended in.
     const backgroundsOf = (el) => {
       const layers = [];
       let base = [{ r: 255, g: 255, b: 255, a: 1 }];
       for (let e = el; e; e = e.parentElement) {
         const style = getComputedStyle(e);
         const stops = style.backgroundImage.includes('gradient')
           ? (style.backgroundImage.match(/(rgba?|oklch|oklab|color)\\([^)]*\\)/g) ?? []).map(parse)
           : [];
         const c = parse(style.backgroundColor);
         // A translucent gradient lies over the element's own colour when that is opaque.
         const under = c.a >= 1 ? c : { r: 255, g: 255, b: 255, a: 1 };
         if (stops.length) { base = stops.map((s) => over(s, under)); break; }
         if (c.a > 0) { if (c.a >= 1) { base = [c]; break; } layers.push(c); }
       }
       const above = layers.reverse();
       return base.map((b) => above.reduce((under, top) => over(top, under), b));
     };
     const out = [];
     for (const root of document.querySelectorAll(rootSel)) for (const el of root.querySelectorAll('*')) {
       const field = el.matches('input:not([type=range]):not([type=checkbox]):not([type=radio]), textarea') && (el.value || el.placeholder);
       const own = field || [...el.childNodes].some((n) => n.nodeType === 3 && n.textContent.trim());
       if (!own) continue;
       if (skip && el.closest(skip)) continue;
       const text = (field || el.textContent).trim();
       if (!/[\\p{L}\\p{N}]/u.test(text)) continue;
       const style = getComputedStyle(el);
       const box = el.getBoundingClientRect();
       if (box.width === 0 || box.height === 0 || style.visibility === 'hidden') continue;
       let opacity = 1;
       let faded = false;
       for (let e = el; e; e = e.parentElement) {
         const o = +getComputedStyle(e).opacity;
         opacity *= o;
         if (o < 0.5) faded = true;
       }
       const disabled = !!el.closest(':disabled, [aria-disabled="true"]');
       if ((faded && !disabled) || el.closest('[aria-hidden="true"]') || el.closest('.sr-only') || style.backgroundClip === 'text') continue;
       const ink = parse(style.color);
       const fg = disabled ? { ...ink, a: ink.a * opacity } : ink;
       const worst = Math.min(...backgroundsOf(el).map((bg) => ratio(over(fg, bg), bg)));
       const size = parseFloat(style.fontSize);
       const large = size >= 24 || (size >= 18.66 && +style.fontWeight >= 700);
       out.push({ text: text.slice(0, 30), ratio: round(worst), need: large ? 3 : 4.5 });
     }
     return out;`,
    root,
    skip,
  );
}

/**
 * Page text over a picture, from two screenshots (base64 PNG) of the window
 * with the same layout: in `maskPng` (taken with the picture hidden) the
 * pixels of the text colour are the glyphs; in `png` the pixels two steps
 * outside them (past the anti-aliased edge) are what the eye reads them
 * against. Resolves [{text, low, median, glyphPixels}] per element of
 * `selector`, low being the 5th percentile of the contrast between the text
 * colour and those surrounding pixels.
 */
export function measureTextOverPicture(driver, maskPng, png, selector) {
  return driver.executeAsyncScript(
    `${COLOUR_KIT}${SCREENSHOT_KIT}
     const [maskPng, png, selector, done] = arguments;
     Promise.all([load(maskPng), load(png)]).then(([m2, c2]) => {
       const img = c2.canvas;
       const scale = img.width / window.innerWidth;
       const out = [];
       for (const el of document.querySelectorAll(selector)) {
         const fill = parse(getComputedStyle(el).color);
         const box = el.getBoundingClientRect();
         const x0 = Math.max(0, Math.floor((box.left - 6) * scale));
         const y0 = Math.max(0, Math.floor((box.top - 6) * scale));
         const w = Math.min(img.width - x0, Math.ceil((box.width + 12) * scale));
         const h = Math.min(img.height - y0, Math.ceil((box.height + 12) * scale));
         if (w <= 4 || h <= 4) continue;
         const data = c2.getImageData(x0, y0, w, h).data;
         const mask = m2.getImageData(x0, y0, w, h).data;
         const isGlyph = new Uint8Array(w * h);
         let glyphPixels = 0;
         for (let i = 0; i < w * h; i++) {
           const d = Math.max(Math.abs(mask[i * 4] - fill.r), Math.abs(mask[i * 4 + 1] - fill.g), Math.abs(mask[i * 4 + 2] - fill.b));
           if (d <= 24) { isGlyph[i] = 1; glyphPixels++; }
         }
         const near = (x, y, r) => {
           for (let dy = -r; dy <= r; dy++) for (let dx = -r; dx <= r; dx++) {
             const xx = x + dx, yy = y + dy;
             if (xx >= 0 && yy >= 0 && xx < w && yy < h && isGlyph[yy * w + xx]) return true;
           }
           return false;
         };
         const ratios = [];
         for (let y = 0; y < h; y++) for (let x = 0; x < w; x++) {
           const i = y * w + x;
           if (isGlyph[i] || near(x, y, 1) || !near(x, y, 2)) continue;
           ratios.push(ratio(fill, { r: data[i * 4], g: data[i * 4 + 1], b: data[i * 4 + 2] }));
         }
         ratios.sort((a, b) => a - b);
         const at = (q) => (ratios.length ? round(ratios[Math.floor(q * (ratios.length - 1))]) : 0);
         out.push({ text: el.textContent.trim().slice(0, 30), low: at(0.05), median: at(0.5), glyphPixels });
       }
       done(out);
     }, (e) => done({ error: String(e) }));`,
    maskPng,
    png,
    selector,
  );
}
