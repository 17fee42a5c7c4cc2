// Runs the end-to-end files two side by side where the machine has two cores:
// a file spends much of its time waiting on the program, so on two busy cores
// two files at once take about a sixth less time than one after the other
// (more at once crowd the cores, and clips and screens miss their bounds).
// Each file runs in a network namespace of its own (`unshare
// --net`, which needs root): the sample service's port is fixed at build time,
// and a program must meet only its own file's service. Without root, one file
// at a time. A file's output is printed whole once it ends, with its time; the
// last lines add up the counts of every file as `node --test` does.
// Usage: node tests/e2e/run.mjs [file...] (default every *.test.mjs here).
// AUL_E2E_LANES sets how many files run at once.
import { execFileSync, spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const HERE = path.dirname(fileURLToPath(import.meta.url));

// The longest files first, so that no lane is left with one of them at the end.
const LONGEST = [
  'block-sweep', 'reading-options', 'answer-focus', 'focus-in-view', 'spoken-verdicts', 'book-reader', 'closing', 'booklet-page', 'booklet-walk',
];

function ownNetworkPossible() {
  if (process.getuid?.() !== 0) return false;
  try {
    execFileSync('unshare', ['--net', 'ip', 'link', 'set', 'lo', 'up'], { stdio: 'pipe' });
    return true;
  } catch {
    return false;
  }
}

const files = (process.argv.length > 2 ? process.argv.slice(2) : fs.readdirSync(HERE).filter((n) => n.endsWith('.test.mjs')).map((n) => path.join(HERE, n)))
  .map((f) => path.resolve(f))
  .sort((a, b) => {
    const rank = (f) => {
      const i = LONGEST.indexOf(path.basename(f, '.test.mjs'));
      return i < 0 ? LONGEST.length : i;
    };
    return rank(a) - rank(b) || a.localeCompare(b);
  });

const apart = ownNetworkPossible();
const lanes = Number(process.env.AUL_E2E_LANES ?? (apart ? Math.min(2, os.availableParallelism()) : 1));
if (!Number.isInteger(lanes) || lanes < 1) throw new Error('AUL_E2E_LANES: a whole number, 1 or more');
if (lanes > 1 && !apart) throw new Error('AUL_E2E_LANES above 1 needs root and `unshare --net`: files side by side would share the sample service port');
console.log(`# ${files.length} files, ${lanes} at a time${apart ? ', each in its own network namespace' : ''}`);

// With a default route through the loopback device WebKit counts itself online.
const NETWORK = 'ip link set lo up && ip route add default dev lo && exec "$@"';

// Files still running, ended with the runner: a CI time-out must leave no program behind.
const running = new Set();
for (const [signal, code] of [['SIGTERM', 143], ['SIGINT', 130], ['SIGHUP', 129]]) {
  process.once(signal, () => {
    for (const child of running) child.kill('SIGTERM');
    process.exit(code);
  });
}

function runFile(file) {
  const args = [process.execPath, '--test', '--test-reporter=spec', file];
  // Apart even one at a time: another run of the tests on the same machine holds the same port.
  const [command, argv] = apart ? ['unshare', ['--net', 'sh', '-c', NETWORK, 'sh', ...args]] : [args[0], args.slice(1)];
  const started = performance.now();
  return new Promise((resolve) => {
    const child = spawn(command, argv, { stdio: ['ignore', 'pipe', 'pipe'] });
    running.add(child);
    let out = '';
    child.stdout.on('data', (c) => (out += c));
    child.stderr.on('data', (c) => (out += c));
    child.on('error', (e) => (out += `\n${e.message}\n`));
    child.on('close', (code, signal) => {
      running.delete(child);
      const count = (name) => Number(out.match(new RegExp(`^ℹ ${name} (\\d+)$`, 'm'))?.[1] ?? 0);
      let failed = count('fail');
      // A file that ends badly without naming a failed test counts as one failure.
      if ((code !== 0 || signal) && failed === 0) failed = 1;
      resolve({ file, out, code, passed: count('pass'), failed, skipped: count('skipped'), seconds: Math.round((performance.now() - started) / 1000) });
    });
  });
}

const queue = [...files];
const results = [];
async function lane() {
  for (let file = queue.shift(); file; file = queue.shift()) {
    const r = await runFile(file);
    results.push(r);
    const name = path.relative(process.cwd(), file);
    process.stdout.write(`\n== ${name}\n${r.out}${r.out.endsWith('\n') ? '' : '\n'}== ${name}: ${r.failed ? 'FAILED' : 'ok'} in ${r.seconds} s\n`);
  }
}
const started = performance.now();
await Promise.all(Array.from({ length: Math.max(1, lanes) }, lane));

const sum = (key) => results.reduce((n, r) => n + r[key], 0);
console.log('\n# time of each file');
for (const r of [...results].sort((a, b) => b.seconds - a.seconds)) console.log(`# ${String(r.seconds).padStart(6)} s  ${path.basename(r.file)}${r.failed ? ' FAILED' : ''}`);
console.log(`ℹ files ${results.length}`);
console.log(`ℹ pass ${sum('passed')}`);
console.log(`ℹ fail ${sum('failed')}`);
console.log(`ℹ skipped ${sum('skipped')}`);
console.log(`ℹ duration_ms ${Math.round(performance.now() - started)}`);
process.exitCode = sum('failed') > 0 ? 1 : 0;
