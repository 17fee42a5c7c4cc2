#!/usr/bin/env node
// Read-along timing in the real program against the sample service: prints
// figures, asserts nothing.
//
// Opens page 1 of the sample book "el-pollito-pito" in the reader and plays
// its narration at 0.5×, 1× and 2× (the rate is set on the narration element
// as it starts, so any rate can be measured). A script injected through
// WebDriver records, inside the page:
// - on every animation frame: performance.now() and the element's currentTime;
// - on every change of the lit word (a MutationObserver on the words'
//   `data-active`): performance.now(), currentTime and the lit word.
// Against the page's word timings it prints, per rate:
// - onset: how late each word lit after its start, in ms of listening time
//   (clip seconds / rate; positive = late): median, worst (largest |value|);
// - words never lit;
// - frames right: the share of frames during the narration whose lit word (as
//   drawn at that frame: the last change before the next frame began) is the
//   word spoken at that frame's clock (in a pause between two words the word
//   before it, which stays lit; none before the first word).
//
// A frame the loaded machine holds back holds the highlight back with it: the
// "frame period" column is the median time between frames.
//
// Usage: node bench/read_along.mjs [rates, default 0.5,1,2]
//   BENCH_DEBUG=1    also prints each word's onset
//   AUL_BINARY       the program (default build/aulavera)
//   AUL_SAMPLE_PORT  the port of the API base the program was built with (8765)
// Run it in a private network namespace:
//   unshare -n sh -c 'ip link set lo up && ip route add default dev lo && node bench/read_along.mjs'
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { By } from 'selenium-webdriver';

import { waitFor, warmMediaPipeline } from '../tests/e2e/harness.mjs';
import { median, runInProgram } from './program-session.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const SLUG = 'el-pollito-pito';
const RATES = (process.argv[2] ?? '0.5,1,2').split(',').map(Number);

const book = JSON.parse(readFileSync(path.join(ROOT, `tools/sample-service/library/api/books/${SLUG}.json`), 'utf8'));
const page = book.pages[0].content;
const segment = page.audioSegments[0].id;
// The words in the order the page draws them: block after block.
const WORDS = page.textBlocks.flatMap((block) => (block.audioSegmentId === segment ? block.wordTimestamps : []));

const WORDS_SCRIPT = `const words = () => [...document.querySelectorAll('main .book-text-block span')].filter((s) => s.children.length === 0);`;
const LABEL_SCRIPT = `const label = () => [...document.querySelectorAll('button')].map((b) => b.getAttribute('aria-label')).find((l) => /^(Reproducir|Pausar) narración$/.test(l ?? ''));`;

// Captures each element the page starts playing, setting the rate under test first.
const HOOK = `
  if (!window.__aulBench) {
    window.__aulBench = { rate: 1, audio: null };
    const play = HTMLMediaElement.prototype.play;
    HTMLMediaElement.prototype.play = function () {
      if (this instanceof HTMLAudioElement) {
        this.playbackRate = window.__aulBench.rate;
        window.__aulBench.audio = this;
      }
      return play.call(this);
    };
  }`;

const RECORD = `${WORDS_SCRIPT}
  const [rate] = arguments;
  window.__aulBench.rate = rate;
  window.__aulBench.audio = null;
  const rec = (window.__aulBench.record = { frames: [], changes: [], stop: false });
  const clock = () => window.__aulBench.audio?.currentTime ?? null;
  const lit = () => words().findIndex((s) => s.getAttribute('data-active') === 'true');
  const frame = () => {
    if (rec.stop) return;
    rec.frames.push([performance.now(), clock()]);
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
  let last = lit();
  rec.observer = new MutationObserver(() => {
    const now = lit();
    if (now === last) return;
    last = now;
    rec.changes.push([performance.now(), clock(), now]);
  });
  rec.observer.observe(document.querySelector('main'), { attributes: true, subtree: true, attributeFilter: ['data-active', 'style'] });`;

const wordAt = (t) => {
  const spoken = WORDS.findIndex((w) => w.start <= t && t <= w.end);
  if (spoken >= 0) return spoken;
  return WORDS.findIndex((w, k) => k + 1 < WORDS.length && w.end < t && t < WORDS[k + 1].start);
};

function figures(rate, { frames, changes }) {
  const onsets = WORDS.map((word, i) => {
    const first = changes.find(([, t, lit]) => lit === i && t !== null);
    return first ? ((first[1] - word.start) / rate) * 1000 : null;
  });
  if (process.env.BENCH_DEBUG) console.error(`${rate}×: onset per word (ms): ${onsets.map((x) => x?.toFixed(0) ?? '-').join(' ')}`);
  const lit = onsets.filter((x) => x !== null);
  const worst = lit.reduce((w, x) => (Math.abs(x) > Math.abs(w) ? x : w), 0);
  // Frames while the clip plays, each with the lit word drawn at it.
  const end = WORDS[WORDS.length - 1].end;
  let right = 0;
  let counted = 0;
  for (let k = 0; k + 1 < frames.length; k++) {
    const [, t] = frames[k];
    if (t === null || t <= 0 || t > end) continue;
    const before = changes.filter(([now]) => now < frames[k + 1][0]);
    const shown = before.length ? before[before.length - 1][2] : -1;
    counted++;
    if (shown === wordAt(t)) right++;
  }
  const periods = frames.slice(1).map(([now], k) => now - frames[k][0]);
  return {
    rate,
    median: median(lit),
    worst,
    missed: onsets.map((x, i) => (x === null ? WORDS[i].word : null)).filter(Boolean),
    right: counted ? (100 * right) / counted : NaN,
    frame: median(periods),
  };
}

async function main(driver, service) {
  await warmMediaPipeline(driver, `${service.mediaBase}/books/${SLUG}/audio/page-1.mp3`);
  await driver.executeScript(`location.hash = '#/leer/${SLUG}'`);
  await waitFor(driver, () => driver.executeScript(`${WORDS_SCRIPT} return words().length === ${WORDS.length}`), 'the words of page 1');
  await driver.executeScript(HOOK);
  const rows = [];
  for (const rate of RATES) {
    await driver.executeScript(RECORD, rate);
    // A WebDriver click is a user gesture, which the webview asks of a sound's start.
    await driver.findElement(By.css('button[aria-label="Reproducir narración"]')).click();
    await waitFor(driver, () => driver.executeScript(`${LABEL_SCRIPT} return label() === 'Pausar narración'`), 'the narration started', 10_000);
    await waitFor(driver, () => driver.executeScript(`${LABEL_SCRIPT} return label() === 'Reproducir narración'`), 'the narration ended', 60_000);
    const record = await driver.executeScript('const r = window.__aulBench.record; r.stop = true; r.observer.disconnect(); return { frames: r.frames, changes: r.changes };');
    rows.push(figures(rate, record));
  }
  console.log(`read-along, "${SLUG}" page 1, ${WORDS.length} words (onset: ms of listening time, positive = late)`);
  console.log('  rate   onset median   onset worst   frames right   frame period   words never lit');
  for (const r of rows) {
    console.log(
      `  ${`${r.rate}×`.padEnd(5)} ${r.median.toFixed(0).padStart(10)} ms ${r.worst.toFixed(0).padStart(10)} ms ${r.right.toFixed(0).padStart(12)} % ${r.frame.toFixed(1).padStart(10)} ms   ${r.missed.length}${r.missed.length ? ` (${r.missed.join(' ')})` : ''}`,
    );
  }
}

runInProgram(main);
