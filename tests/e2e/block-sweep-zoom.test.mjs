// The block sweep on a page zoomed to 150 % with the largest letters and
// spacing, over the blocks that draw arrows and those that once did not fit
// such a page: the arrows must start and end on the boxes they join,
// every text stays whole, inside its box and apart, and nothing scrolls
// sideways, in a layout a third narrower than the window. Only these blocks:
// the whole sweep again would add as much time as one of the default run's
// sweeps (AUL_SWEEP_TYPES names other types; set empty, it sweeps them all).
// Pictures go to build-e2e/sweep-zoom/ (AUL_SHOTS_DIR).
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
process.env.AUL_SWEEP_ZOOM ??= '150';
process.env.AUL_SWEEP_READING ??= 'largest';
process.env.AUL_SWEEP_TYPES ??= [
  'matching-pairs', 'news-parts-fill', 'news-question-match', 'label-fill-blanks', 'labeled-diagram',
  'number-line', 'hundreds-chart', 'calculator-chain', 'multiplication-table', 'self-assessment-emoji',
  'sign-writing', 'sign-fill',
].join(',');
process.env.AUL_SHOTS_DIR ??= path.join(ROOT, 'build-e2e', 'sweep-zoom');
process.env.AUL_SWEEP_THEMES ??= 'normal';

await import('./block-sweep.test.mjs');
