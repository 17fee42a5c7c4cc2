// The desktop's screen reader (Orca) beside a program that startApp started:
// same display, same private session bus, its preferences in a directory of
// its own. It speaks into nothing (no speech server is ever started), and
// everything it would say is read from its debug file's "SPEECH OUTPUT" lines.
import { spawn } from 'node:child_process';
import { open, mkdtemp, rm, writeFile } from 'node:fs/promises';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { ensureDisplay, sessionBusEnv, withTimeout } from './harness.mjs';

// "SPEECH OUTPUT: 'words'", then a voice's name or its settings ("{...}").
// Words with line breaks go on over lines; the last ends with the quote.
const RUNNER = path.join(path.dirname(fileURLToPath(import.meta.url)), 'orca-run.py');
const PYTHON = '/usr/bin/python3';
const SPOKEN = /SPEECH OUTPUT: '(.*?)'\s*(?:voice=\S+\s*)?(?:\{.*)?$/;
const SPOKEN_OPENS = /SPEECH OUTPUT: '(.*)$/;
const SPOKEN_ENDS = /^\s*(.*?)'\s*(?:voice=\S+\s*)?(?:\{.*)?$/;
// Orca starting on a loaded machine: its Python, the registry, the program's tree.
const START_BOUND_MS = 60_000;

/**
 * Starts Orca for `app`. Resolves {spoken, mark, heard, quiet, stop}:
 * `spoken()` is every line said so far, `mark()` a place in them, `heard(test,
 * what, from)` resolves the first line said after `from` that `test` (a RegExp
 * or a function of the line) accepts, or rejects after `ms` with what was
 * said; `noted` and `logMark` do the same over every line of its debug file;
 * `quiet()` resolves once Orca has taken every event given so far.
 */
export async function startOrca(app, { ms = 20_000 } = {}) {
  const home = await mkdtemp(path.join(os.tmpdir(), 'aul-orca-'));
  const prefs = path.join(home, 'prefs');
  const debugFile = path.join(home, 'orca.debug');
  await writeFile(debugFile, '');
  // Speech on (what it would say is what the test reads), but through no
  // synthesiser: the speech client's start-up command fails, and it is
  // pointed at a socket nobody serves.
  const env = {
    ...sessionBusEnv(app.busAddress),
    DISPLAY: await ensureDisplay(),
    HOME: home,
    XDG_CONFIG_HOME: path.join(home, 'config'),
    XDG_DATA_HOME: path.join(home, 'data'),
    XDG_CACHE_HOME: path.join(home, 'cache'),
    SPEECHD_CMD: '/bin/false',
    SPEECHD_ADDRESS: `unix_socket:${path.join(home, 'no-speech')}`,
  };
  const orca = spawn(PYTHON, ['-B', RUNNER, '--debug', '--user-prefs', prefs, '--debug-file', debugFile], {
    env,
    stdio: ['ignore', 'ignore', 'pipe'],
    detached: true,
  });
  const errors = [];
  orca.stderr.on('data', (c) => errors.push(String(c)));

  const lines = [];
  // Every line of the debug file, for what Orca does without saying it.
  const logged = [];
  let text = '';
  // The words of an utterance said over several lines, until its last.
  let going = null;
  let offset = 0;
  const waiters = new Set();
  const file = await open(debugFile, 'r');
  const buffer = Buffer.alloc(1 << 16);
  let reading = null;
  let stopped = false;
  let grew = performance.now();
  // Reads what the debug file gained since the last look.
  const pull = async () => {
    if (reading || stopped) return;
    let done;
    reading = new Promise((resolve) => (done = resolve));
    try {
      while (!stopped) {
        const { bytesRead } = await file.read(buffer, 0, buffer.length, offset);
        if (bytesRead === 0) break;
        offset += bytesRead;
        grew = performance.now();
        text += buffer.toString('utf8', 0, bytesRead);
        const parts = text.split('\n');
        text = parts.pop();
        for (const line of parts) {
          logged.push(line);
          if (going !== null) {
            const end = SPOKEN_ENDS.exec(line);
            if (end) lines.push(`${going}\n${end[1]}`);
            going = end ? null : `${going}\n${line.trim()}`;
            continue;
          }
          const said = SPOKEN.exec(line);
          if (said) lines.push(said[1]);
          else going = SPOKEN_OPENS.exec(line)?.[1] ?? null;
        }
      }
    } finally {
      reading = null;
      done();
    }
    for (const w of waiters) w();
  };
  const poll = setInterval(() => void pull(), 50);

  const stop = async () => {
    clearInterval(poll);
    stopped = true;
    try {
      process.kill(-orca.pid, 'SIGKILL');
    } catch {
      // Already gone.
    }
    // A read still under way would go on into the closed file.
    await reading;
    await file.close().catch(() => {});
    if (!process.env.AUL_KEEP_ORCA_LOG) await rm(home, { recursive: true, force: true });
  };

  const spoken = () => lines.slice();
  const mark = () => lines.length;
  const heard = (test, what, from = 0, bound = ms, among = lines) => {
    const accepts = typeof test === 'function' ? test : (line) => test.test(line);
    const found = () => among.slice(from).find(accepts);
    let wake;
    const waiting = (async () => {
      for (;;) {
        const hit = found();
        if (hit !== undefined) return hit;
        if (orca.exitCode !== null || orca.signalCode !== null) throw new Error(`Orca ended: ${errors.join('')}`);
        await new Promise((resolve) => {
          wake = resolve;
          waiters.add(resolve);
        });
        waiters.delete(wake);
      }
    })();
    return withTimeout(waiting, bound, `Orca saying ${what}`).catch((e) => {
      waiters.delete(wake);
      e.message += `\nsaid since: ${JSON.stringify(among === lines ? lines.slice(from) : lines.slice(-20))}`;
      throw e;
    });
  };

  // The same over every line of the debug file: `logMark()` is a place in them.
  const logMark = () => logged.length;
  const noted = (test, what, from = 0, bound = ms) => heard(test, what, from, bound, logged);

  // Orca writes to its debug file for every event it is given: still for
  // `still` ms, it has taken every event so far. It passes over a
  // notification while too many wait (a new page brings hundreds).
  const quiet = async (still = 300, bound = ms) => {
    const until = performance.now() + bound;
    while (performance.now() - grew < still) {
      if (performance.now() > until) throw new Error(`Orca busy for ${bound} ms`);
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  };

  try {
    // Ready once it has greeted: its welcome is the first thing it says.
    await heard(() => true, 'its welcome', 0, START_BOUND_MS);
  } catch (e) {
    await stop();
    throw e;
  }
  return { spoken, mark, heard, logMark, noted, quiet, stop, debugFile };
}
