// The block sweep again with the largest letters, the widest letter and word
// spacing and line height and the low-vision reading font: every block type,
// before and after it is answered, must keep its texts whole, inside their
// boxes and apart, its fields wide enough for what was typed, and nothing
// past the page's edges; every text must grow with the letter size. Its
// pictures go to build-e2e/sweep-largest/ (AUL_SHOTS_DIR). The contrast of
// other themes is the default sweep's business: this one looks at the normal
// theme only (AUL_SWEEP_THEMES picks others).
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
process.env.AUL_SWEEP_READING ??= 'largest';
process.env.AUL_SHOTS_DIR ??= path.join(ROOT, 'build-e2e', 'sweep-largest');
process.env.AUL_SWEEP_THEMES ??= 'normal';

await import('./block-sweep.test.mjs');
