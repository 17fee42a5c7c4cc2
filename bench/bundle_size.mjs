#!/usr/bin/env node
// Size of the interface's scripts: prints figures, asserts nothing.
//
// "first screen" is what the document loads before the login or the library
// home can show: the scripts it names (module script and module preloads) and
// every script those import statically, followed to the end. Screens and
// pieces loaded on first use are listed apart. The first screen itself loads
// on first use too (the document cannot know which one it is), so "entry +
// login" and "entry + library home" add that screen's scripts (the home's
// side menu and top bar, and the screen) and their static imports: what the
// first screen really needs.
//
// Usage: node bench/bundle_size.mjs [built interface folder, default build/web-dist]
import { readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const DIST = path.resolve(ROOT, process.argv[2] ?? 'build/web-dist');

const html = readFileSync(path.join(DIST, 'index.html'), 'utf8');
const named = [
  ...html.matchAll(/<script[^>]*type="module"[^>]*src="([^"]+)"/g),
  ...html.matchAll(/<link[^>]*rel="modulepreload"[^>]*href="([^"]+)"/g),
].map((m) => m[1].replace(/^\//, ''));

const source = (file) => readFileSync(path.join(DIST, file), 'utf8');
// Static imports of a built module: `import ... from "./x.js"` and `import "./x.js"`.
const staticImports = (file) =>
  [...source(file).matchAll(/(?:\bfrom|\bimport)\s*["'](\.{1,2}\/[^"']+\.js)["']/g)].map((m) =>
    path.posix.join(path.posix.dirname(file), m[1]),
  );

// The given scripts and every script they import statically, followed to the end.
function closure(files) {
  const found = new Set();
  const queue = [...files];
  while (queue.length) {
    const file = queue.shift();
    if (found.has(file)) continue;
    found.add(file);
    queue.push(...staticImports(file));
  }
  return found;
}

const first = closure(named);
const all = readdirSync(path.join(DIST, 'assets'))
  .filter((f) => f.endsWith('.js'))
  .map((f) => `assets/${f}`);
// A screen's script is named after its module (login-screen-<hash>.js).
const screenScript = (name) => all.filter((f) => new RegExp(`^assets/${name}-[\\w-]{8}\\.js$`).test(f));
const size = (file) => Buffer.byteLength(source(file));
const gz = (file) => gzipSync(source(file)).length;
const kb = (n) => `${(n / 1024).toFixed(1).padStart(8)} KB`;
const sum = (files, f) => files.reduce((t, x) => t + f(x), 0);

const firstFiles = [...first];
const later = all.filter((f) => !first.has(f)).sort((a, b) => size(b) - size(a));
console.log(`interface: ${DIST}`);
console.log(`first screen scripts (${firstFiles.length}):   ${kb(sum(firstFiles, size))} raw ${kb(sum(firstFiles, gz))} gzip`);
for (const f of firstFiles) console.log(`  ${f.padEnd(52)} ${kb(size(f))}`);
const screens = [
  ['entry + login', ['login-screen']],
  ['entry + library home', ['main-layout', 'library-home-screen']],
];
for (const [label, names] of screens) {
  const own = names.flatMap(screenScript);
  // A screen with no script of its own is built into the entry.
  const inEntry = names.filter((name) => screenScript(name).length === 0);
  const files = [...closure([...named, ...own])];
  const added = files.filter((f) => !first.has(f));
  const note = inEntry.length ? ` (in the entry: ${inEntry.join(', ')})` : '';
  console.log(`${`${label} (${files.length}):`.padEnd(32)}${kb(sum(files, size))} raw ${kb(sum(files, gz))} gzip${note}`);
  for (const f of added) console.log(`  + ${f.padEnd(50)} ${kb(size(f))}`);
}
console.log(`loaded on first use (${later.length} scripts): ${kb(sum(later, size))} raw`);
for (const f of later.slice(0, 8)) console.log(`  ${f.padEnd(52)} ${kb(size(f))}`);
console.log(`all scripts:                    ${kb(sum(all, size))} raw ${kb(sum(all, gz))} gzip`);
