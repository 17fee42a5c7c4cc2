// The block sweep in a window 400 px wide at the reader's own letters and the
// page's own zoom, over the blocks that join two columns with arrows: there
// the columns fit side by side, and every arrow must leave its card sideways
// and come into the other's side, with room between the columns to turn.
// AUL_SWEEP_TYPES names others. Pictures go to build-e2e/sweep-narrow-plain/
// (AUL_SHOTS_DIR).
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
process.env.AUL_SWEEP_WIDTH ??= '400';
process.env.AUL_SWEEP_TYPES ??= ['news-question-match', 'matching-pairs', 'news-parts-fill', 'label-fill-blanks'].join(',');
process.env.AUL_SHOTS_DIR ??= path.join(ROOT, 'build-e2e', 'sweep-narrow-plain');
process.env.AUL_SWEEP_THEMES ??= 'normal';

await import('./block-sweep.test.mjs');
