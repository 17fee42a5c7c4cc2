// Records each word a narration lights (`lit` inside the scrolling area
// `area`) and, a few frames after it lights, whether it stands inside what the
// area shows, clear of the bars (`bars`, selectors) pinned over the area's top
// or bottom, and where the area was scrolled, until
// window.__aulLitInView.stop is set. Run it with executeScript.
export const LIT_IN_VIEW = `
  const [areaSelector, lit, bars = []] = arguments;
  const area = document.querySelector(areaSelector);
  const record = (window.__aulLitInView = { lit: [], out: [], tops: [] });
  // What the area shows, less what a bar over one of its ends covers.
  const shown = () => {
    const a = area.getBoundingClientRect();
    const band = { top: a.top, bottom: a.top + area.clientHeight, left: a.left, right: a.left + area.clientWidth };
    for (const selector of bars) {
      const b = document.querySelector(selector)?.getBoundingClientRect();
      if (!b || b.height === 0) continue;
      if (b.top <= band.top + 1 && b.bottom > band.top) band.top = b.bottom;
      else if (b.bottom >= band.bottom - 1 && b.top < band.bottom) band.bottom = b.top;
    }
    return band;
  };
  let last = null;
  const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
  (async () => {
    while (!record.stop) {
      const word = area.querySelector(lit);
      if (word && word !== last) {
        last = word;
        record.lit.push(word.textContent);
        for (let i = 0; i < 3; i++) await frame();
        const s = shown();
        const r = word.getBoundingClientRect();
        record.tops.push(area.scrollTop);
        const inside = r.top >= s.top - 1 && r.bottom <= s.bottom + 1 && r.left >= s.left - 1 && r.right <= s.right + 1;
        if (!inside) record.out.push(word.textContent + ' at ' + Math.round(r.top) + '-' + Math.round(r.bottom) + ' of ' + Math.round(s.top) + '-' + Math.round(s.bottom));
      }
      await frame();
    }
  })();`;
