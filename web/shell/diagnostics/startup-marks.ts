// Start-up marks for bench/startup.mjs. Off unless the document's address
// carries "aul-trace" (the host adds it under AUL_TRACE_STARTUP=1); then each
// mark goes to the console as "aul-startup <name> <epoch µs>", which the web
// view is told to copy to standard output.

const tracing = typeof location !== 'undefined' && new URLSearchParams(location.search).has('aul-trace');
const seen = new Set<string>();

function emit(name: string, epochMs: number): void {
  if (seen.has(name)) return;
  seen.add(name);
  console.info(`aul-startup ${name} ${Math.round(epochMs * 1000)}`);
}

/** Records the moment under `name`; only the first mark of a name counts. */
export function startupMark(name: string): void {
  if (tracing) emit(name, performance.timeOrigin + performance.now());
}

/** The browser's own times of the document and of the main script, as marks. */
export function markDocumentTimes(): void {
  if (!tracing) return;
  const origin = performance.timeOrigin;
  const [nav] = performance.getEntriesByType('navigation') as PerformanceNavigationTiming[];
  if (nav) {
    emit('document-received', origin + nav.responseEnd);
    emit('document-parsed', origin + nav.domInteractive);
  }
  const script = performance
    .getEntriesByType('resource')
    .find((entry) => /\/assets\/index-[^/]*\.js$/.test(entry.name)) as PerformanceResourceTiming | undefined;
  if (script) emit('script-received', origin + script.responseEnd);
}

let screenMarked = false;

/**
 * The first screen has its content: marks it rendered now, painted two frames
 * later, and settled once the fonts are in and every animation that ends has
 * ended (endless decorations do not count).
 */
export function markFirstScreen(): void {
  if (!tracing || screenMarked) return;
  screenMarked = true;
  startupMark('first-screen-rendered');
  requestAnimationFrame(() =>
    requestAnimationFrame(() => {
      startupMark('first-screen-painted');
      const ending = document.getAnimations().filter((a) => a.effect?.getComputedTiming().iterations !== Infinity);
      void Promise.allSettled([document.fonts.ready, ...ending.map((a) => a.finished)]).then(() =>
        requestAnimationFrame(() => startupMark('first-screen-settled')),
      );
    }),
  );
}
