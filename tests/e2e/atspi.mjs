// Reading the program's accessibility tree through screen-reader.py.
import { execFile } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { ensureDisplay, sessionBusEnv } from './harness.mjs';

export const READER = path.join(path.dirname(fileURLToPath(import.meta.url)), 'screen-reader.py');
// The system Python: its `gi` carries the Atspi bindings (python3-gi, gir1.2-atspi-2.0).
export const PYTHON = '/usr/bin/python3';

/**
 * Where the reader finds `app` (from startApp): its session bus and display,
 * and its process group, so that no other program is read in its place.
 */
export async function readerEnv(app) {
  return { ...sessionBusEnv(app.busAddress), DISPLAY: await ensureDisplay(), AUL_PROGRAM_GROUP: String(app.group) };
}

/**
 * The tree once it shows the state `want` tells ({marker, dialog, lines,
 * scope}; see screen-reader.py), read with `env` from readerEnv.
 */
export async function readTree(env, want) {
  const out = await new Promise((resolve, reject) => {
    execFile(PYTHON, ['-B', READER, 'tree', JSON.stringify(want)], { env, timeout: 90_000, maxBuffer: 64 << 20 }, (error, stdout, stderr) =>
      error ? reject(new Error(`${error.message}\n${stderr}`)) : resolve(stdout),
    );
  });
  return JSON.parse(out);
}
