// The letter size chosen in Ajustes reaches the program's own screens (the
// library, downloads, Ajustes, help, privacy, a book's details, the login and
// a booklet's overview), as the help says: their texts grow with it, and at
// the largest size every text stays whole and on the screen, in a wide window
// and two narrow ones. Screenshots go to AUL_SHOTS_DIR.
import assert from 'node:assert/strict';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { atWindowSizes, settledScreenshot, storeSetting, visitorSession } from './harness.mjs';
import { ownScreens, visitScreen } from './screens.mjs';

const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-app-letters-shots');
const OWN_SCREENS = ownScreens();

async function chooseLetters(driver, fontSize) {
  await storeSetting(driver, 'fasciculos-accessibility', { state: { fontSize }, version: 4 });
  await driver.navigate().refresh();
}

// The boxes on view that hold text of their own, with their style and words
// (text kept for a screen reader alone sits in a 1 px box).
const TEXT_BOXES = `
  const textBoxes = () => [...document.querySelectorAll('body *')].flatMap((box) => {
    const style = getComputedStyle(box);
    if (style.visibility === 'hidden' || style.display === 'none' || box.closest('[aria-hidden="true"], .sr-only')) return [];
    if (box.getBoundingClientRect().width <= 2) return [];
    const own = [...box.childNodes].filter((n) => n.nodeType === 3 && n.textContent.trim()).map((n) => n.textContent.trim()).join(' ');
    return own ? [{ box, style, own }] : [];
  });`;

// Texts cut short by their box, or drawn past the window's sides; an empty
// field's words cut short; the page scrolling sideways. One line each.
const FAULTS = `${TEXT_BOXES}
  const out = [];
  const doc = document.scrollingElement;
  if (doc.scrollWidth > innerWidth + 1) out.push('the page scrolls sideways by ' + (doc.scrollWidth - innerWidth) + ' px');
  const range = document.createRange();
  for (const { box, style, own } of textBoxes()) {
    const words = JSON.stringify(own.slice(0, 40));
    const clips = style.overflowX !== 'visible' || style.textOverflow === 'ellipsis';
    if (clips && box.scrollWidth > box.clientWidth + 1) out.push(words + ' cut short (' + box.scrollWidth + ' in ' + box.clientWidth + ')');
    if (style.overflowY !== 'visible' && style.overflowY !== 'auto' && style.overflowY !== 'scroll' && box.scrollHeight > box.clientHeight + 2) out.push(words + ' cut at its foot');
    const r = box.getBoundingClientRect();
    for (const n of box.childNodes) {
      if (n.nodeType !== 3 || !n.textContent.trim()) continue;
      range.selectNodeContents(n);
      if ([...range.getClientRects()].some((line) => line.width > 0.5 && (line.right > r.right + 1 || line.left < r.left - 1))) out.push(words + ' runs out of its box');
    }
    if (r.left < -1 || r.right > innerWidth + 1) out.push(words + ' past the window (' + Math.round(r.left) + '..' + Math.round(r.right) + ')');
  }
  // An empty field's words say what it is for.
  const pen = document.createElement('canvas').getContext('2d');
  for (const field of document.querySelectorAll('input[placeholder]')) {
    const style = getComputedStyle(field);
    if (field.value || !field.getBoundingClientRect().width) continue;
    pen.font = style.fontStyle + ' ' + style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily;
    const room = field.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    if (pen.measureText(field.placeholder).width > room + 1) out.push(JSON.stringify(field.placeholder) + ' cut short in its field');
  }
  return out;`;

// The size of every text on view, by its words (the first size of words seen twice).
const SIZES = `${TEXT_BOXES}
  const sizes = {};
  for (const { box, style, own } of textBoxes()) {
    if (!(own in sizes)) sizes[own] = { px: parseFloat(style.fontSize), mark: !!box.closest('aside') && /^(Aulavera Digital|Consejo Lumbral)$/.test(own) };
  }
  return sizes;`;

describe('the letter size chosen in Ajustes on the program\'s own screens', () => {
  const session = visitorSession();

  test('the texts grow with the letters, and at the largest every screen keeps them whole, wide and narrow', async () => {
    const { driver } = session.app;
    const faults = [];
    try {
      const before = new Map();
      for (const screen of OWN_SCREENS) {
        await visitScreen(driver, screen);
        before.set(screen.name, await driver.executeScript(SIZES));
      }
      await chooseLetters(driver, 28);
      await atWindowSizes(driver, [[1024, 768], [600, 800], [400, 700]], async (width, height) => {
        for (const screen of OWN_SCREENS) {
          await visitScreen(driver, screen);
          const where = `${width}×${height} / ${screen.name}`;
          await settledScreenshot(driver, path.join(SHOTS, `${width}-${screen.name.replace(/[ ,]+/g, '-')}.png`));
          for (const f of await driver.executeScript(FAULTS)) faults.push(`${where}: ${f}`);
          if (width !== 1024) continue;
          // Text under 24 px grows as 28 px over 18 (to 12 px at least, 36 at most); the mark's words keep theirs.
          const now = await driver.executeScript(SIZES);
          let compared = 0;
          for (const [words, { px, mark }] of Object.entries(before.get(screen.name))) {
            if (!(words in now) || px >= 24) continue;
            compared += 1;
            const want = mark ? px : Math.min(Math.max(px * 28 / 18, 12), 36);
            if (Math.abs(now[words].px - want) > 0.5) faults.push(`${where}: ${JSON.stringify(words.slice(0, 40))} at ${now[words].px} px, not ${want.toFixed(1)}`);
          }
          if (compared < 3) faults.push(`${where}: only ${compared} texts to compare`);
        }
      });
    } finally {
      await chooseLetters(driver, 18);
    }
    assert.deepEqual(faults, []);
  });
});
