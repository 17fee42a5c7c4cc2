// The block sweep in a window 400 px wide, on a page zoomed to 150 % with the
// largest letters and spacing and the low-vision font, over the blocks whose
// answered states once ran past their frames there: a handed-in note and its
// button, a success line, a verdict beside a field, the fields of a narrow
// table, an amount of money and its sign. Before and after answering, every text stays whole, inside its box
// and the page, and every field holds what was typed. Only these blocks, as
// in the zoomed sweep (AUL_SWEEP_TYPES names others; set empty, it sweeps
// them all). Pictures go to build-e2e/sweep-narrow/ (AUL_SHOTS_DIR).
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
process.env.AUL_SWEEP_WIDTH ??= '400';
process.env.AUL_SWEEP_ZOOM ??= '150';
process.env.AUL_SWEEP_READING ??= 'largest';
process.env.AUL_SWEEP_TYPES ??= ['name-writing-grid', 'price-board', 'message-card-writing', 'free-writing', 'fill-table', 'division-diagram', 'word-separation', 'money-amount', 'fraction-visual'].join(',');
process.env.AUL_SHOTS_DIR ??= path.join(ROOT, 'build-e2e', 'sweep-narrow');
process.env.AUL_SWEEP_THEMES ??= 'normal';

await import('./block-sweep.test.mjs');
