// Time per select of 2,000 `assets` rows through the whole bridge (page ->
// host -> SQLite -> JSON -> page) beside the same query in the sqlite3
// command-line tool. Prints figures; asserts nothing about time.
//
//   node bench/sql_select.mjs            (program at build/aulavera, or AUL_BINARY)
//   AUL_BENCH_RUNS=300 node bench/sql_select.mjs
import { spawnSync } from 'node:child_process';
import path from 'node:path';

import { startApp } from '../tests/e2e/harness.mjs';

const RUNS = Number(process.env.AUL_BENCH_RUNS ?? 200);
const CLI_PROCESSES = 50;
const QUERY = 'SELECT * FROM assets';
const DB = 'sqlite:aulavera.db';

const FILL = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
  INSERT INTO assets (remote_url, local_path, fasciculo_slug, kind, size_bytes, downloaded_at)
  SELECT 'https://media.example/aulavera/fasciculos/bench/pagina-' || i || '.webp',
         '/home/lector/.local/share/org.aulavera.app/fasciculo/bench/pagina-' || i || '.webp',
         'bench', 'image', i * 1000, 1700000000000 + i FROM n`;

function fmt(ms) {
  return `${ms.toFixed(3)} ms`;
}

const app = await startApp();
try {
  await app.driver.manage().setTimeouts({ script: 600_000 });
  // Everything below runs inside the page, so WebDriver's own round trip is not timed.
  const result = await app.driver.executeAsyncScript(
    `const [db, fill, query, runs, done] = arguments;
     const h = window.webkit.messageHandlers.aulavera;
     const call = (cmd, args) => h.postMessage({ cmd, args, key: window.__aulBridgeKey }).then((v) => (typeof v === 'string' ? JSON.parse(v) : v));
     (async () => {
       await call('plugin:sql|load', { db });
       await call('plugin:sql|execute', { db, values: ['bench', 'Bench', '{}', 1],
         query: "INSERT INTO fasciculos (slug, title, data_json, downloaded_at) VALUES ($1, $2, $3, $4)" });
       await call('plugin:sql|execute', { db, query: fill, values: [] });
       let rows = await call('plugin:sql|select', { db, query, values: [] });  // warm-up
       const t0 = performance.now();
       for (let i = 0; i < runs; i++) rows = await call('plugin:sql|select', { db, query, values: [] });
       const t1 = performance.now();
       done({ ok: true, count: rows.length, total: t1 - t0, bytes: JSON.stringify(rows).length });
     })().catch((e) => done({ ok: false, error: String(e) }));`,
    DB,
    FILL,
    QUERY,
    RUNS,
  );
  if (!result.ok) throw new Error(result.error);
  if (result.count !== 2000) throw new Error(`expected 2000 rows, got ${result.count}`);
  const bridge = result.total / RUNS;

  const file = path.join(app.dataDir, 'org.aulavera.app', 'aulavera.db');
  const cli = (args, input) => {
    const r = spawnSync('sqlite3', args, { input, maxBuffer: 1 << 30, encoding: 'utf8' });
    if (r.status !== 0) throw new Error(`sqlite3 failed: ${r.stderr || r.error}`);
    return r.stdout;
  };
  const version = cli(['--version']).split(' ')[0];
  if (JSON.parse(cli(['-json', file, QUERY])).length !== 2000) throw new Error('sqlite3 sees another row count');

  // One process per query, as a user would run it.
  let t0 = performance.now();
  for (let i = 0; i < CLI_PROCESSES; i++) cli(['-json', file, QUERY]);
  const perProcess = (performance.now() - t0) / CLI_PROCESSES;

  // The query alone: repeated inside one process, output thrown away.
  const script = `.output /dev/null\n${`${QUERY};\n`.repeat(RUNS)}`;
  cli(['-json', file], `.output /dev/null\n${QUERY};\n`);
  t0 = performance.now();
  cli(['-json', file], script);
  const inProcess = (performance.now() - t0) / RUNS;

  console.log(`select of 2,000 assets rows (${RUNS} runs, ${(result.bytes / 1024).toFixed(0)} KiB of JSON each)`);
  console.log(`  through the bridge (page -> host -> page):   ${fmt(bridge)} per select`);
  console.log(`  sqlite3 ${version} -json, one process per query: ${fmt(perProcess)} per select (ratio ${(bridge / perProcess).toFixed(2)})`);
  console.log(`  sqlite3 ${version} -json, query repeated in one process: ${fmt(inProcess)} per select (ratio ${(bridge / inProcess).toFixed(2)})`);
} catch (e) {
  console.error(e);
  process.exitCode = 1;
} finally {
  await app.cleanup();
}
