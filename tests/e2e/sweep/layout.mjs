// Layout faults of a block as painted: what a child with large letters and
// wide spacing loses when a box does not grow with its text. Measured in the
// page from the boxes of the text itself (ranges over the text nodes), not of
// the elements, since a box that keeps its size while its text spills does
// not tell.

/**
 * The block's layout faults, one line each:
 *   - text cut off by an ancestor that hides its overflow;
 *   - text spilling out of the box that holds it (a fixed cell, tile or label);
 *   - text over another text of the block;
 *   - a field too narrow for what was typed in it, cut off by an ancestor, or
 *     scrolled sideways so that the start of its lines is hidden;
 *   - an empty field whose hint (its placeholder) it cannot show whole;
 *   - anything reaching past the page's edges (the page then scrolls sideways);
 *   - a scroll area inside the block that scrolls sideways;
 *   - an arrow that does not start or end on the box it joins;
 *   - with `drawn: true`, an arrow that crosses a text or another box on its
 *     way: the block's own arrows, there before the child answers, are laid
 *     out clear of the rest; those the child draws go where the child points.
 * `wrapper` is the block's wrapper (no box of its own: its children are the block).
 */
export function layoutFaults(driver, wrapper, { drawn = false } = {}) {
  return driver.executeScript(
    `const wrapper = arguments[0];
     const drawn = arguments[1];
     const page = wrapper.closest('main');
     const out = [];
     const say = (line) => { if (!out.includes(line)) out.push(line); };
     const words = (t) => JSON.stringify(t.replace(/\\s+/g, ' ').trim().slice(0, 30));
     // Content only a screen reader hears is clipped on purpose: marked so, or in a box
     // shrunk to a pixel that clips what it holds.
     const unseen = (el) => {
       if (el.closest('.sr-only, [data-status-region]') !== null) return true;
       for (let e = el; e && e !== wrapper; e = e.parentElement) {
         const s = getComputedStyle(e);
         const r = e.getBoundingClientRect();
         if (r.width <= 1 && r.height <= 1 && (s.overflow !== 'visible' || s.clipPath !== 'none')) return true;
       }
       return false;
     };
     const visible = (el) => {
       for (let e = el; e && e !== wrapper; e = e.parentElement) {
         const s = getComputedStyle(e);
         if (s.visibility === 'hidden' || Number(s.opacity) === 0 || s.display === 'none') return false;
       }
       return true;
     };
     const hides = (v) => v === 'hidden' || v === 'clip';
     const scrolls = (v) => v === 'auto' || v === 'scroll';
     const SLACK = 1.5;
     // An element's padding box on screen. Its client sizes are layout pixels,
     // which the page's zoom scales on the way to the screen.
     const innerBox = (a) => {
       const box = a.getBoundingClientRect();
       const k = a.offsetWidth > 0 ? box.width / a.offsetWidth : 1;
       const left = box.left + a.clientLeft * k;
       const top = box.top + a.clientTop * k;
       return { left, top, right: left + a.clientWidth * k, bottom: top + a.clientHeight * k };
     };
     const pageInner = innerBox(page);
     // The scale of the page's zoom, for lengths read from styles.
     const zoomed = wrapper.closest('main > *');
     const zoom = zoomed && zoomed.offsetWidth > 0 ? zoomed.getBoundingClientRect().width / zoomed.offsetWidth : 1;
     const pen = document.createElement('canvas').getContext('2d');

     const texts = [];
     const walker = document.createTreeWalker(wrapper, NodeFilter.SHOW_TEXT);
     for (let n = walker.nextNode(); n; n = walker.nextNode()) {
       if (!/[\\p{L}\\p{N}]/u.test(n.textContent)) continue;
       const el = n.parentElement;
       if (!el || unseen(el) || !visible(el) || el.closest('svg')) continue;
       const range = document.createRange();
       range.selectNodeContents(n);
       // Letter spacing follows every letter, the last of a line too, where it paints nothing.
       const trail = parseFloat(getComputedStyle(el).letterSpacing) || 0;
       const rects = [...range.getClientRects()]
         .filter((r) => r.width > 0.5 && r.height > 0.5)
         .map((r) => { const right = r.right - Math.max(0, Math.min(trail, r.width - 1)); return { left: r.left, right, top: r.top, bottom: r.bottom, width: right - r.left, height: r.height }; });
       if (rects.length) texts.push({ node: n, el, rects });
     }

     for (const { node, el, rects } of texts) {
       const style = getComputedStyle(el);
       // Glyph boxes are as tall as the font's ascent and descent: taller than
       // a tight line, which is no fault.
       const lineHeight = parseFloat(style.lineHeight) * zoom;
       const what = words(node.textContent);
       // The box that holds the text: the nearest ancestor laid out as a box.
       let holder = el;
       while (holder !== wrapper && /^(inline|contents)$/.test(getComputedStyle(holder).display)) holder = holder.parentElement;
       for (const r of rects) {
         const ySlack = SLACK + (Number.isFinite(lineHeight) ? Math.max(0, (r.height - lineHeight) / 2) : 0);
         const outside = (box, xs = SLACK, ys = ySlack) =>
           r.left < box.left - xs || r.right > box.right + xs || r.top < box.top - ys || r.bottom > box.bottom + ys;
         if (holder !== wrapper && outside(holder.getBoundingClientRect())) {
           say('text ' + what + ' spills out of its ' + holder.tagName.toLowerCase() + ' (' + Math.round(r.width) + 'x' + Math.round(r.height) + ' in ' + Math.round(holder.getBoundingClientRect().width) + 'x' + Math.round(holder.getBoundingClientRect().height) + ')');
         }
         if (r.left < pageInner.left - SLACK || r.right > pageInner.right + SLACK) say('text ' + what + ' reaches past the page edge');
         for (let a = el; a && a !== page; a = a.parentElement) {
           const s = getComputedStyle(a);
           if (!hides(s.overflowX) && !hides(s.overflowY)) continue;
           const inner = innerBox(a);
           const cutX = hides(s.overflowX) && (r.left < inner.left - SLACK || r.right > inner.right + SLACK);
           const cutY = hides(s.overflowY) && (r.top < inner.top - ySlack || r.bottom > inner.bottom + ySlack);
           if (cutX || cutY) say('text ' + what + ' cut off by its ' + a.tagName.toLowerCase() + (a.className && typeof a.className === 'string' ? '.' + a.className.trim().split(/\\s+/).slice(0, 3).join('.') : ''));
         }
       }
     }

     // Texts over texts: a fifth of the smaller glyph box is enough to hide letters.
     for (let i = 0; i < texts.length; i++) {
       for (let j = i + 1; j < texts.length; j++) {
         const a = texts[i];
         const b = texts[j];
         for (const p of a.rects) for (const q of b.rects) {
           const w = Math.min(p.right, q.right) - Math.max(p.left, q.left);
           const h = Math.min(p.bottom, q.bottom) - Math.max(p.top, q.top);
           if (w <= 0 || h <= 0) continue;
           const smaller = Math.min(p.width * p.height, q.width * q.height);
           if (w * h > 0.2 * smaller) say('text ' + words(a.node.textContent) + ' over ' + words(b.node.textContent));
         }
       }
     }

     for (const el of wrapper.querySelectorAll('input, textarea, select, button, [role="button"], img, svg, canvas, video')) {
       if (unseen(el) || !visible(el) || el.closest('svg') !== null && el.tagName !== 'svg') continue;
       const r = el.getBoundingClientRect();
       if (r.width === 0 || r.height === 0) continue;
       const name = el.getAttribute('aria-label') || el.value || el.textContent || el.tagName.toLowerCase();
       // Only the part an ancestor leaves showing counts (an arrow's drawing canvas is clipped to its layer).
       let shown = { left: r.left, right: r.right };
       for (let a = el.parentElement; a && a !== page; a = a.parentElement) {
         if (!hides(getComputedStyle(a).overflowX)) continue;
         const inner = innerBox(a);
         shown = { left: Math.max(shown.left, inner.left), right: Math.min(shown.right, inner.right) };
       }
       if (shown.left < pageInner.left - SLACK || shown.right > pageInner.right + SLACK) say(el.tagName.toLowerCase() + ' ' + words(name) + ' reaches past the page edge');
       // A typed answer is no text node: a field that an ancestor cuts off hides it as surely.
       if (el.matches('input:not([type]), input[type=text], input[type=number], input[type=search], input[type=tel], textarea') && el.value
           && (shown.left > r.left + SLACK || shown.right < r.right - SLACK)) {
         say('field ' + words(el.getAttribute('aria-label') ?? '') + ' holding ' + words(el.value) + ' cut off by an ancestor');
       }
       // A field that wraps what was typed shows it all: scrolled sideways, it hides the start of
       // its lines, and wider inside than out, their ends (past the spacing after a line's last letter).
       if (el.tagName === 'TEXTAREA' && el.value
           && (el.scrollLeft > 0 || el.scrollWidth > el.clientWidth + (parseFloat(getComputedStyle(el).letterSpacing) || 0) + 1)) {
         say('field ' + words(el.getAttribute('aria-label') ?? '') + ' holding ' + words(el.value) + ' scrolls sideways (' + el.scrollWidth + ' in ' + el.clientWidth + ', at ' + Math.round(el.scrollLeft) + ')');
       }
       if (el.matches('input:not([type]), input[type=text], input[type=number], input[type=search], input[type=tel]') && el.value) {
         // The typed text as drawn (its indent, letters and the spacing between them) against the room inside the field.
         const s = getComputedStyle(el);
         pen.font = s.fontStyle + ' ' + s.fontWeight + ' ' + s.fontSize + ' ' + s.fontFamily;
         const ls = parseFloat(s.letterSpacing) || 0;
         const ws = parseFloat(s.wordSpacing) || 0;
         const need = (parseFloat(s.textIndent) || 0) + pen.measureText(el.value).width + ls * (el.value.length - 1) + ws * (el.value.split(' ').length - 1);
         const room = el.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
         if (need > room + 1) say('field ' + words(el.getAttribute('aria-label') ?? '') + ' too narrow for ' + words(el.value) + ' (' + Math.round(need) + ' in ' + Math.round(room) + ')');
       }
       // An empty field's hint is read whole or not at all: a one-line field as wide
       // as the hint, a multi-line one tall enough for the lines it wraps to.
       if (el.matches('input:not([type]), input[type=text], input[type=number], input[type=search], input[type=tel], textarea') && !el.value && el.placeholder.trim()) {
         const s = getComputedStyle(el);
         const hint = getComputedStyle(el, '::placeholder');
         const size = parseFloat(hint.fontSize) || parseFloat(s.fontSize);
         pen.font = (hint.fontStyle || s.fontStyle) + ' ' + (hint.fontWeight || s.fontWeight) + ' ' + size + 'px ' + (hint.fontFamily || s.fontFamily);
         const ls = parseFloat(hint.letterSpacing || s.letterSpacing) || 0;
         const ws = parseFloat(hint.wordSpacing || s.wordSpacing) || 0;
         const room = el.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
         const wide = (t) => pen.measureText(t).width + ls * Array.from(t).length;
         const text = el.placeholder.replace(/\s+/g, ' ').trim();
         if (el.tagName === 'TEXTAREA') {
           // Lines as the field wraps them, a word at a time.
           let lines = 1;
           let line = 0;
           for (const word of text.split(' ')) {
             const w = wide(word);
             const next = line === 0 ? w : line + wide(' ') + ws + w;
             // The spacing after a line's last letter paints nothing.
             if (next - ls <= room + 1 || line === 0) line = next;
             else { lines++; line = w; }
             if (w - ls > room + 1) lines += Math.ceil((w - ls) / room) - 1;
           }
           // The hint is laid out in the field's own lines, each rounded to a whole pixel.
           const lh = Math.floor(parseFloat(s.lineHeight) || parseFloat(s.fontSize) * 1.2);
           const tall = el.clientHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom);
           if (lines * lh > tall + 1) say('field ' + words(el.getAttribute('aria-label') ?? '') + ' too short for its hint ' + words(text) + ' (' + lines + ' lines in ' + Math.round(tall) + ' px)');
         } else {
           const need = (parseFloat(s.textIndent) || 0) + wide(text) - ls + ws * (text.split(' ').length - 1);
           if (need > room + 1) say('field ' + words(el.getAttribute('aria-label') ?? '') + ' too narrow for its hint ' + words(text) + ' (' + Math.round(need) + ' in ' + Math.round(room) + ')');
         }
       }
     }

     // Arrows join boxes of the block known by id, at the middle of one of
     // their sides: a drawn arrow leaves such a middle outwards, and the tip of
     // its head meets one pointing in (a zoomed page once drew them off their
     // ends, a narrow one into them).
     const joinable = [...wrapper.querySelectorAll('[id]')].filter((e) => !e.closest('svg')).flatMap((e) => {
       const r = e.getBoundingClientRect();
       return r.width === 0 && r.height === 0 ? [] : [{ el: e, box: r }];
     });
     // Each middle with the way into its box.
     const middles = joinable.flatMap(({ el, box: r }) => {
       const x = r.left + r.width / 2;
       const y = r.top + r.height / 2;
       return [[x, r.top, 0, 1], [x, r.bottom, 0, -1], [r.left, y, 1, 0], [r.right, y, -1, 0]].map(([mx, my, ix, iy]) => ({ el, x: mx, y: my, ix, iy }));
     });
     const ARROW_SLACK = 5;
     // The middle a point sits on whose way in the arrow takes (way 1) or leaves by (way -1).
     const meets = (p, dir, way) => middles.find((m) =>
       Math.abs(p.x - m.x) <= ARROW_SLACK && Math.abs(p.y - m.y) <= ARROW_SLACK && (dir.x * m.ix + dir.y * m.iy) * way > 0.7);
     const inside = (p, r, inset) => p.x > r.left + inset && p.x < r.right - inset && p.y > r.top + inset && p.y < r.bottom - inset;
     const related = (a, b) => a.contains(b) || b.contains(a);
     for (const body of wrapper.querySelectorAll('svg > path[fill="transparent"]')) {
       const svg = body.parentElement;
       const length = body.getTotalLength();
       const box = svg.getBoundingClientRect();
       const width = svg.width.baseVal.value;
       if (length < 4 || width === 0 || !visible(svg)) continue;
       // The drawing's own pixels to the window's: the page's zoom scales them.
       const k = box.width / width;
       const at = (d) => { const p = body.getPointAtLength(d); return { x: box.left + p.x * k, y: box.top + p.y * k }; };
       const way = (a, b) => { const l = Math.hypot(b.x - a.x, b.y - a.y) || 1; return { x: (b.x - a.x) / l, y: (b.y - a.y) / l }; };
       const where = (p) => Math.round(p.x) + ',' + Math.round(p.y);
       const start = at(0);
       const out = way(start, at(2));
       const last = at(length);
       const dir = way(at(length - 2), last);
       const head = [...svg.children].find((c) => c.tagName === 'g' && /translate/.test(c.getAttribute('transform') ?? ''));
       // The tip: the head's farthest point along the line's last stretch.
       const h = head ? head.getBoundingClientRect() : null;
       const tip = !h ? last : Math.abs(dir.x) >= Math.abs(dir.y)
         ? { x: dir.x > 0 ? h.right : h.left, y: h.top + h.height / 2 }
         : { x: h.left + h.width / 2, y: dir.y > 0 ? h.bottom : h.top };
       const from = meets(start, out, -1);
       const to = meets(tip, dir, 1);
       if (!from) say('an arrow starts off its box or into it (at ' + where(start) + ')');
       if (!to) say('an arrow ends off its box or out of it (at ' + where(tip) + ')');
       const ends = [from?.el, to?.el].filter(Boolean);
       for (let d = 0; drawn && d <= length; d += 3) {
         const p = at(d);
         const text = texts.find((t) => t.rects.some((r) => inside(p, r, 1)));
         if (text) { say('an arrow crosses text ' + words(text.node.textContent)); break; }
         const other = joinable.find(({ el, box: r }) => !ends.some((e) => related(e, el)) && inside(p, r, 2));
         if (other) { say('an arrow crosses ' + other.el.tagName.toLowerCase() + ' ' + words(other.el.textContent || other.el.getAttribute('aria-label') || '') + ', a box it does not join'); break; }
       }
     }

     for (const el of wrapper.querySelectorAll('*')) {
       const s = getComputedStyle(el);
       if (scrolls(s.overflowX) && el.scrollWidth > el.clientWidth + 1 && !el.matches('input, textarea') && !unseen(el)) {
         say('a ' + el.tagName.toLowerCase() + ' scrolls sideways (' + el.scrollWidth + ' in ' + el.clientWidth + ')');
       }
     }
     return out;`,
    wrapper,
    drawn,
  );
}

// Runs `measure()` in the page once at the chosen reading size and once with
// the page put back to the default letter size, for a moment, with
// transitions off; resolves both results.
const AT_BOTH_SIZES = `
  const atBothSizes = (page, measure) => {
    const chosen = measure();
    const was = new Set(document.getAnimations());
    const still = document.createElement('style');
    still.textContent = '*, *::before, *::after { transition: none !important; animation: none !important; }';
    document.head.append(still);
    const kept = [page.style.fontSize, page.style.getPropertyValue('--reading-scale')];
    page.style.fontSize = '18px';
    page.style.setProperty('--reading-scale', '1');
    const base = measure();
    page.style.fontSize = kept[0];
    page.style.setProperty('--reading-scale', kept[1]);
    // The whole page restyled while transitions are off, or coming back would animate.
    void document.documentElement.offsetHeight;
    still.remove();
    // Animations come back from their start (a block's entrance slides in
    // again): those that end are put at their end, as the settled page had them.
    void document.documentElement.offsetHeight;
    for (const a of document.getAnimations()) {
      if (!was.has(a) && a instanceof CSSAnimation && a.effect?.getComputedTiming().endTime !== Infinity) a.finish();
    }
    return { chosen, base };
  };`;

// Whether an element is painted, in the page: content for screen readers alone sits in a box of a
// pixel, counted in layout pixels (a zoomed page draws that pixel larger).
const SHOWN = `
  const shown = (el) => {
    for (let e = el; e; e = e.parentElement) {
      const s = getComputedStyle(e);
      if (s.visibility === 'hidden' || Number(s.opacity) === 0 || s.display === 'none') return false;
      const r = e.getBoundingClientRect();
      if ((e.offsetWidth ?? r.width) <= 1 && (e.offsetHeight ?? r.height) <= 1 && (s.overflow !== 'visible' || s.clipPath !== 'none')) return false;
    }
    return true;
  };`;

// The boxes of what a control draws on screen (its texts, less the spacing
// after a text's last letter, which paints nothing, and its icons), and the
// control's scale from layout to screen pixels.
const MARKS = `
  const range = document.createRange();
  const marksOf = (control) => {
    const k = control.getBoundingClientRect().width / control.offsetWidth;
    const parts = [];
    const walker = document.createTreeWalker(control, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      if (n.nodeType === 1) {
        if (n.matches('svg')) parts.push(n.getBoundingClientRect());
        continue;
      }
      if (!n.textContent.trim() || n.parentElement.closest('.sr-only')) continue;
      const trail = parseFloat(getComputedStyle(n.parentElement).letterSpacing) || 0;
      range.selectNodeContents(n);
      for (const r of range.getClientRects()) parts.push({ left: r.left, right: r.right - trail * k, width: r.width, height: r.height });
    }
    return { k, drawn: parts.filter((r) => r.width > 0.5 && r.height > 0.5) };
  };`;

/**
 * What a narrow window takes out of reach on the whole screen, one line each:
 *   - text or a control beyond the window's sides, or cut off sideways by an
 *     ancestor that hides its overflow (nothing scrolls it into view);
 *   - text cut short with an ellipsis;
 *   - an area that scrolls sideways where it should reflow.
 * `scrollsByChoice` is a selector for areas that may scroll sideways (a
 * zoomed picture); what lies inside them counts as reachable.
 */
export function sidewaysFaults(driver, scrollsByChoice) {
  return driver.executeScript(
    `const byChoice = arguments[0];
     const out = [];
     const say = (line) => { if (!out.includes(line)) out.push(line); };
     const words = (t) => JSON.stringify(t.replace(/\\s+/g, ' ').trim().slice(0, 30));
     const SLACK = 1.5;
     ${SHOWN}
     const clipsX = (s) => s.overflowX === 'hidden' || s.overflowX === 'clip';
     const scrollsX = (s) => s.overflowX === 'auto' || s.overflowX === 'scroll';
     // An element's padding box across the screen; its client sizes are layout pixels, which a zoom scales.
     const innerX = (a) => {
       const box = a.getBoundingClientRect();
       const k = a.offsetWidth > 0 ? box.width / a.offsetWidth : 1;
       const left = box.left + a.clientLeft * k;
       return { left, right: left + a.clientWidth * k };
     };
     const named = (a) => a.tagName.toLowerCase() + (typeof a.className === 'string' && a.className ? '.' + a.className.trim().split(/\\s+/).slice(0, 3).join('.') : '');
     // Beyond the window or beyond an ancestor that cuts sideways. An area that scrolls
     // brings it into its own view, but only as far as that view is itself in reach:
     // a scroll area wider than what holds it is cut as surely as what it holds.
     const cutBy = (el, left, right) => {
       for (let a = el.parentElement; a && a !== document.documentElement; a = a.parentElement) {
         const s = getComputedStyle(a);
         if (!scrollsX(s) && !clipsX(s)) continue;
         const inner = innerX(a);
         if (scrollsX(s)) {
           left = Math.min(Math.max(left, inner.left), inner.right);
           right = Math.max(Math.min(right, inner.right), inner.left);
         } else if (left < inner.left - SLACK || right > inner.right + SLACK) return named(a);
       }
       return left < -SLACK || right > innerWidth + SLACK ? 'the window' : null;
     };

     const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
     for (let n = walker.nextNode(); n; n = walker.nextNode()) {
       const el = n.parentElement;
       if (!el || !/[\\p{L}\\p{N}]/u.test(n.textContent) || el.closest('svg, script, style') || !shown(el)) continue;
       const range = document.createRange();
       range.selectNodeContents(n);
       for (const r of range.getClientRects()) {
         if (r.width <= 0.5 || r.height <= 0.5) continue;
         const by = cutBy(el, r.left, r.right);
         if (by) say('text ' + words(n.textContent) + ' cut off sideways by ' + by);
       }
     }
     for (const el of document.querySelectorAll('button, a[href], input, select, textarea, [role="button"]')) {
       const r = el.getBoundingClientRect();
       if (r.width === 0 || r.height === 0 || !shown(el)) continue;
       const by = cutBy(el, r.left, r.right);
       if (by) say(el.tagName.toLowerCase() + ' ' + words(el.getAttribute('aria-label') || el.textContent || '') + ' cut off sideways by ' + by);
     }
     for (const el of document.querySelectorAll('body *')) {
       const s = getComputedStyle(el);
       if (s.textOverflow === 'ellipsis' && el.scrollWidth > el.clientWidth + 1 && shown(el)) say('text ' + words(el.textContent) + ' cut short with an ellipsis');
       if (scrollsX(s) && el.scrollWidth > el.clientWidth + 1 && !(byChoice && el.matches(byChoice)) && !el.matches('input, textarea')) {
         say('a ' + el.tagName.toLowerCase() + ' scrolls sideways (' + el.scrollWidth + ' in ' + el.clientWidth + ')');
       }
     }
     return out;`,
    scrollsByChoice ?? null,
  );
}

/**
 * What of the block keeps its size when the letter size changes, one line each,
 * both measured across one change of size (each a whole relayout of the page):
 *   - texts: each text's size at the chosen reading size against the default;
 *   - icons (svgs up to 32 px at the default letters) that keep their size,
 *     or that grow inside a box that does not (a badge or round button of
 *     fixed size, which the icon then fills): a child who needs large letters
 *     needs the speaker and the marks beside them large too, with room round them.
 */
export function fixedSizes(driver, wrapper) {
  return driver.executeScript(
    `${AT_BOTH_SIZES}
     const wrapper = arguments[0];
     const out = [];
     const say = (line) => { if (!out.includes(line)) out.push(line); };
     const texts = [];
     const walker = document.createTreeWalker(wrapper, NodeFilter.SHOW_TEXT);
     for (let n = walker.nextNode(); n; n = walker.nextNode()) {
       const el = n.parentElement;
       if (!el || !/[\\p{L}\\p{N}]/u.test(n.textContent) || el.closest('.sr-only, [data-status-region]')) continue;
       if (el.getClientRects().length === 0) continue;
       texts.push(el);
     }
     const icons = [...wrapper.querySelectorAll('svg')].filter((svg) => {
       if (svg.parentElement?.closest('svg') || svg.closest('.sr-only')) return false;
       // A drawing laid over the block (an arrow between two boxes) is as large as what it joins.
       const s = getComputedStyle(svg);
       if (s.position === 'absolute' && s.pointerEvents === 'none') return false;
       const box = svg.getBoundingClientRect();
       return box.width > 0 && box.height > 0;
     });
     // The box the icon sits in: its nearest ancestor laid out as a box.
     const holders = icons.map((svg) => {
       let h = svg.parentElement;
       while (h !== wrapper && /^(inline|contents)$/.test(getComputedStyle(h).display)) h = h.parentElement;
       return h;
     });
     const sizes = () => ({
       texts: texts.map((el) => parseFloat(getComputedStyle(el).fontSize)),
       boxes: [...icons, ...holders].map((el) => { const r = el.getBoundingClientRect(); return [r.width, r.height]; }),
     });
     const { chosen, base } = atBothSizes(wrapper.closest('.reading-root'), sizes);
     texts.forEach((el, i) => {
       if (chosen.texts[i] <= base.texts[i] * 1.01) say('text ' + JSON.stringify(el.textContent.replace(/\\s+/g, ' ').trim().slice(0, 30)) + ' stays at ' + chosen.texts[i] + ' px');
     });
     icons.forEach((svg, i) => {
       const [w, h] = chosen.boxes[i];
       const [w0, h0] = base.boxes[i];
       // Larger is a picture to look at (a card's things to count), not an icon beside text.
       if (w0 > 32 || h0 > 32) return;
       const name = (svg.getAttribute('class') ?? '').split(/\\s+/).find((c) => c.startsWith('lucide-'))?.slice(7) ?? 'icon';
       const control = svg.closest('button, a, [role="button"], label');
       const what = 'icon ' + name + (control ? ' in ' + JSON.stringify((control.getAttribute('aria-label') ?? control.textContent ?? '').replace(/\\s+/g, ' ').trim().slice(0, 30)) : '');
       if (h <= h0 * 1.01) return say(what + ' stays at ' + Math.round(h) + ' px');
       const [hw, hh] = chosen.boxes[icons.length + i];
       const [hw0, hh0] = base.boxes[icons.length + i];
       if (hw - hw0 < w - w0 - 1 && hh - hh0 < h - h0 - 1) {
         say(what + ' grows inside a ' + holders[i].tagName.toLowerCase() + ' that stays at ' + Math.round(hw) + 'x' + Math.round(hh) + ' px');
       }
     });
     return out;`,
    wrapper,
  );
}

/**
 * Words split across two lines although the area they are read in (the
 * nearest area that scrolls, else the window) is wide enough for the whole
 * word: a box narrower than its column broke them, where the word should
 * have gone whole to the next line. A word is read whole across the inline
 * elements it is drawn in (a letter of its own colour, a marked syllable),
 * as the line sees it. Inside what `whole` selects (a page's title, which
 * draws itself smaller rather than break a word), a word broken at all counts
 * while it is drawn larger than the reader's letter size: there it may break
 * as any text does. `within`, an element, keeps to the words inside it (a
 * block's wrapper); without it the whole page counts. With `snug`, a button
 * round a word could narrow its sides before it breaks: its padding counts
 * up to 8 px a side. What `columns` selects keeps its cells side by side
 * whatever the room, as a table's row does: a word in one of its cells has
 * only that cell's width. One line each.
 */
export function brokenWords(driver, { whole = null, within = null, snug = false, columns = null } = {}) {
  return driver.executeScript(
    `const whole = arguments[0];
     const within = arguments[1] ?? document.body;
     const snug = arguments[2];
     const columns = arguments[3];
     // The boxes whose sides may narrow, and how far they need keep.
     const NARROWS = 'button, [role="button"]';
     const SIDE = 8;
     const out = [];
     const say = (line) => { if (!out.includes(line)) out.push(line); };
     const SLACK = 1.5;
     ${SHOWN}
     // A box's side padding that frames every line of it. Padding kept on one side for a
     // button laid over the box's top holds room beside the lines next to the button only.
     const framing = (a, s, k) => {
       const left = parseFloat(s.paddingLeft) * k;
       const right = parseFloat(s.paddingRight) * k;
       const extra = Math.abs(left - right);
       if (extra < 1) return left + right;
       const box = a.getBoundingClientRect();
       const strip = left > right ? [box.left, box.left + extra] : [box.right - extra, box.right];
       const beside = [...(a.offsetParent ?? a).querySelectorAll('button')].some((b) => {
         if (getComputedStyle(b).position !== 'absolute' && getComputedStyle(b.offsetParent ?? b).position !== 'absolute') return false;
         const r = b.getBoundingClientRect();
         return r.left < strip[1] && r.right > strip[0] && r.bottom > box.top && r.top < box.top + r.height && r.height < box.height / 2;
       });
       return beside ? 2 * Math.min(left, right) : left + right;
     };
     // The width a line could have where the word is read, on screen: the area's
     // inside less the padding, borders and margins of the boxes round the word.
     const room = (el) => {
       let frames = 0;
       for (let a = el; a && a !== document.documentElement; a = a.parentElement) {
         const s = getComputedStyle(a);
         const k = a.offsetWidth > 0 ? a.getBoundingClientRect().width / a.offsetWidth : 1;
         const padding = (parseFloat(s.paddingLeft) + parseFloat(s.paddingRight)) * k;
         if (/auto|scroll/.test(s.overflowY) || /auto|scroll/.test(s.overflowX)) return a.clientWidth * k - padding - frames;
         if (columns && a.parentElement?.matches(columns)) return a.clientWidth * k - padding - frames;
         const sides = snug && a.matches(NARROWS) ? Math.min(framing(a, s, k), 2 * SIDE * k) : framing(a, s, k);
         if (s.display !== 'inline') frames += sides + (parseFloat(s.borderLeftWidth) + parseFloat(s.borderRightWidth) + parseFloat(s.marginLeft) + parseFloat(s.marginRight)) * k;
       }
       return innerWidth - frames;
     };
     // Runs of text the line breaker sees as one: text nodes with only inline
     // elements between them. Anything else between (a box, a picture, a
     // field, a line break) ends a run.
     const STOPS = 'br, wbr, img, svg, input, textarea, select, button, video, canvas, iframe, object, embed';
     const flows = (el) => /^(inline|contents)$/.test(getComputedStyle(el).display) && !el.matches(STOPS);
     const holder = (el) => { let e = el; while (e.parentElement && flows(e)) e = e.parentElement; return e; };
     const runs = [];
     let run = null;
     const walker = document.createTreeWalker(within, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
     for (let n = walker.nextNode(); n; n = walker.nextNode()) {
       if (n.nodeType === 1) {
         if (!flows(n)) run = null;
         continue;
       }
       const el = n.parentElement;
       // Lettering drawn into a picture (a star's label) breaks to the picture's shape.
       if (!el || el.closest('svg, script, style, input, textarea, [role="img"]') || !shown(el)) {
         run = null;
         continue;
       }
       const box = holder(el);
       if (!run || run.box !== box) runs.push((run = { box, el, pieces: [], text: '' }));
       run.pieces.push({ node: n, from: run.text.length });
       run.text += n.textContent;
     }
     const range = document.createRange();
     // The painted boxes of the run's text from index a to b, piece by piece
     // (a range over whole elements would add their own boxes).
     const rects = (r, a, b) => {
       const found = [];
       for (const { node, from } of r.pieces) {
         const s = Math.max(a, from) - from;
         const e = Math.min(b, from + node.textContent.length) - from;
         if (s >= e) continue;
         range.setStart(node, s);
         range.setEnd(node, e);
         found.push(...[...range.getClientRects()].filter((q) => q.width > 0.5 && q.height > 0.5));
       }
       return found;
     };
     for (const r of runs) {
       // A word with the marks that cling to it ("¿Cuántos", "leche.") needs room for them too:
       // no line can break between them.
       for (const m of r.text.matchAll(/([¿¡(«"'“‘]*)([\\p{L}\\p{N}]{2,})([.,;:!?)»"'”’…]*)/gu)) {
         const start = m.index + m[1].length;
         const letters = rects(r, start, start + m[2].length);
         const lines = letters.filter((q, i) => letters.findIndex((o) => Math.abs(o.top - q.top) < q.height / 2) === i);
         if (lines.length < 2) continue;
         const width = rects(r, m.index, m.index + m[0].length).reduce((sum, q) => sum + q.width, 0);
         const wide = room(r.el);
         const chosen = parseFloat(getComputedStyle(r.el.closest('.reading-root') ?? document.documentElement).fontSize);
         if (whole && r.el.closest(whole) && parseFloat(getComputedStyle(r.el).fontSize) > chosen + 0.5) say('word ' + JSON.stringify(m[2]) + ' of ' + JSON.stringify(r.el.closest(whole).textContent.trim().slice(0, 40)) + ' broken across lines');
         else if (width < wide - SLACK) say('word ' + JSON.stringify(m[2]) + ' broken across lines with room for it (' + Math.round(width) + ' in ' + Math.round(wide) + ')');
       }
     }
     return out;`,
    whole,
    within,
    snug,
    columns,
  );
}

/**
 * Titles (what `titles` selects) whose lettering is drawn smaller than the
 * reader's letter size (that of the page's `.reading-root`): a title drawn
 * smaller to keep a long word whole stops there. One line each.
 */
export function smallTitles(driver, titles) {
  return driver.executeScript(
    `const out = [];
     for (const title of document.querySelectorAll(arguments[0])) {
       if (!title.checkVisibility()) continue;
       const letters = parseFloat(getComputedStyle(title.closest('.reading-root') ?? document.documentElement).fontSize);
       const walker = document.createTreeWalker(title, NodeFilter.SHOW_TEXT);
       for (let n = walker.nextNode(); n; n = walker.nextNode()) {
         if (!n.textContent.trim() || n.parentElement.closest('button')) continue;
         const size = parseFloat(getComputedStyle(n.parentElement).fontSize);
         if (size < letters - 0.5) {
           out.push('title ' + JSON.stringify(title.textContent.trim().slice(0, 40)) + ' drawn at ' + size.toFixed(1) + ' px, under the letter size ' + letters + ' px');
           break;
         }
       }
     }
     return out;`,
    titles,
  );
}

/**
 * Buttons inside what `within` selects whose text or icon runs into their
 * side padding, one line each: the label is wider than the room inside, so it
 * is drawn up to the button's edge (or past it). A button with little or no
 * side padding (a letter tile, drawn to its edges) is left alone.
 */
export function crampedControls(driver, within) {
  return driver.executeScript(
    `const out = [];
     ${SHOWN}
     ${MARKS}
     for (const button of document.querySelectorAll(arguments[0])) {
       const s = getComputedStyle(button);
       const pad = Math.min(parseFloat(s.paddingLeft), parseFloat(s.paddingRight));
       if (!(pad >= 8) || !shown(button) || button.offsetWidth === 0) continue;
       const box = button.getBoundingClientRect();
       const { k, drawn } = marksOf(button);
       if (drawn.length === 0) continue;
       const left = Math.min(...drawn.map((r) => r.left)) - box.left;
       const right = box.right - Math.max(...drawn.map((r) => r.right));
       if (Math.min(left, right) < (pad * k) / 2 - 0.5) {
         const name = (button.getAttribute('aria-label') || button.textContent).replace(/\\s+/g, ' ').trim().slice(0, 30);
         out.push('button ' + JSON.stringify(name) + ' draws its label ' + Math.round(Math.min(left, right) / k) + ' px from its edge, inside a padding of ' + Math.round(pad) + ' px');
       }
     }
     return out;`,
    `:is(${within}) :is(button, [role="button"])`,
  );
}


/**
 * Tiles inside what `within` selects whose marks or icons reach their
 * border: a letter or a dash drawn edge to edge, with no room round it. A
 * tile is a button framed by a border, with little side padding (which
 * crampedControls leaves alone), showing a letter, a pair or a number. One
 * line each.
 */
export function crowdedTiles(driver, within) {
  return driver.executeScript(
    `const out = [];
     ${SHOWN}
     ${MARKS}
     const CLEAR = 2;
     for (const tile of document.querySelectorAll(arguments[0])) {
       const s = getComputedStyle(tile);
       if (Math.min(parseFloat(s.paddingLeft), parseFloat(s.paddingRight)) >= 8 || !shown(tile) || tile.offsetWidth === 0) continue;
       if (Math.min(parseFloat(s.borderLeftWidth), parseFloat(s.borderRightWidth)) < 2 || s.borderLeftStyle === 'none') continue;
       const walkerOf = document.createTreeWalker(tile, NodeFilter.SHOW_TEXT);
       let short = true;
       for (let n = walkerOf.nextNode(); n; n = walkerOf.nextNode()) if (Array.from(n.textContent.trim()).length > 3) short = false;
       if (!short) continue;
       const box = tile.getBoundingClientRect();
       const { k, drawn } = marksOf(tile);
       const inner = { left: box.left + (parseFloat(s.borderLeftWidth) + CLEAR) * k, right: box.right - (parseFloat(s.borderRightWidth) + CLEAR) * k };
       if (drawn.length === 0) continue;
       const left = Math.min(...drawn.map((r) => r.left));
       const right = Math.max(...drawn.map((r) => r.right));
       if (left < inner.left - 0.5 || right > inner.right + 0.5) {
         const name = (tile.getAttribute('aria-label') || tile.textContent).replace(/\\s+/g, ' ').trim().slice(0, 30);
         out.push('tile ' + JSON.stringify(name) + ' draws its marks up to its edge (' + Math.round((Math.min(left - box.left, box.right - right)) / k) + ' px from it)');
       }
     }
     return out;`,
    `:is(${within}) :is(button, [role="button"])`,
  );
}

/**
 * Fields for words inside what `within` selects that leave no room for a few
 * letters at their own letter size and spacing, one line each: a field a row
 * squeezed beside its neighbours. Fields made for a letter (named "Letra…",
 * or of a short maximum length) and fields for numbers are left alone.
 */
export function crampedFields(driver, within) {
  return driver.executeScript(
    `const out = [];
     ${SHOWN}
     const pen = document.createElement('canvas').getContext('2d');
     const FEW = 'nnn';
     for (const el of document.querySelectorAll(arguments[0])) {
       if (el.readOnly || !shown(el) || el.offsetWidth === 0) continue;
       if (el.maxLength > 0 && el.maxLength < FEW.length + 1 || /^Letra\\b/.test(el.getAttribute('aria-label') ?? '')) continue;
       if (/numeric|decimal/.test(el.inputMode) || el.type === 'number') continue;
       const s = getComputedStyle(el);
       pen.font = s.fontStyle + ' ' + s.fontWeight + ' ' + s.fontSize + ' ' + s.fontFamily;
       const need = pen.measureText(FEW).width + (parseFloat(s.letterSpacing) || 0) * FEW.length;
       const room = el.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
       if (room + 1 < need) out.push('field ' + JSON.stringify((el.getAttribute('aria-label') ?? '').slice(0, 30)) + ' has room for ' + Math.round(room) + ' px, under ' + FEW.length + ' letters (' + Math.round(need) + ' px)');
     }
     return out;`,
    `:is(${within}) :is(input:not([type]), input[type=text], input[type=search], textarea)`,
  );
}
