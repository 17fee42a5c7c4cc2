// End-to-end harness: the built program under Xvfb, driven by WebKitWebDriver.
// Each app gets its own driver and a fresh XDG_DATA_HOME, so its application
// data directory starts empty. Every wait has a time-out: a session that the
// program never accepts hangs silently otherwise.
import { execFile, spawn } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import fs from 'node:fs/promises';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { after, before } from 'node:test';

import webdriver from 'selenium-webdriver';
import http from 'selenium-webdriver/http/index.js';

import { startServer } from '../../tools/sample-service/server.mjs';

const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const BINARY = path.resolve(ROOT, process.env.AUL_BINARY ?? 'build/aulavera');
const DRIVER = process.env.AUL_WEBDRIVER ?? '/usr/bin/WebKitWebDriver';
// The system Python, whose modules the helper scripts use.
const PYTHON = '/usr/bin/python3';
const SESSION_TIMEOUT_MS = 30_000;
// Xvfb, a session bus and the driver each answer within a second on a quiet
// machine; a loaded one has taken more than 10 s.
const START_TIMEOUT_MS = 60_000;

export function withTimeout(promise, ms, what) {
  let timer;
  const expired = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what}: no answer after ${ms} ms`)), ms);
  });
  return Promise.race([promise, expired]).finally(() => clearTimeout(timer));
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Children we started, killed by their own process group when this process ends.
const children = new Set();
process.on('exit', () => {
  for (const child of children) killGroup(child);
});
// A runner's time-out ends us with a signal; leave no program behind.
for (const [signal, code] of [['SIGTERM', 143], ['SIGINT', 130], ['SIGHUP', 129]]) {
  process.once(signal, () => process.exit(code));
}

function killGroup(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  try {
    process.kill(-child.pid, 'SIGKILL');
  } catch {
    // Already gone.
  }
}

let displayPromise;

/** One Xvfb per test process (or AUL_E2E_DISPLAY when set). */
export function ensureDisplay() {
  if (process.env.AUL_E2E_DISPLAY) return Promise.resolve(process.env.AUL_E2E_DISPLAY);
  displayPromise ??= startXvfb();
  return displayPromise;
}

async function startXvfb() {
  // -displayfd picks a free display number and tells us which: no race with other runs.
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    detached: true,
  });
  children.add(xvfb);
  xvfb.unref();
  const number = await withTimeout(
    new Promise((resolve, reject) => {
      let text = '';
      xvfb.stdio[3].on('data', (chunk) => {
        text += chunk;
        if (text.includes('\n')) resolve(text.trim());
      });
      xvfb.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
    }),
    START_TIMEOUT_MS,
    'Xvfb start',
  );
  xvfb.stdio[3].destroy();
  return `:${number}`;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function waitForDriver(url, driverProc) {
  const deadline = performance.now() + START_TIMEOUT_MS;
  let last = 'no answer yet';
  for (;;) {
    if (driverProc.exitCode !== null || driverProc.signalCode !== null) {
      throw new Error(`WebKitWebDriver ended (${driverProc.exitCode ?? driverProc.signalCode}) before it answered at ${url}`);
    }
    try {
      const res = await fetch(`${url}/status`, { signal: AbortSignal.timeout(5_000) });
      if (res.ok) return;
      last = `status ${res.status}`;
    } catch (e) {
      last = e.cause?.code ?? e.message;
    }
    if (performance.now() > deadline) {
      throw new Error(`WebKitWebDriver did not answer at ${url}/status within ${START_TIMEOUT_MS / 1000} s (last try: ${last})`);
    }
    await sleep(50);
  }
}

/**
 * A private D-Bus session bus (the system's session configuration, so it
 * starts the accessibility bus and registry on demand). Resolves {address, stop}.
 */
export async function startSessionBus() {
  // The accessibility bus the session starts puts its socket in the runtime
  // directory (else in ~/.cache, named after the display only): sessions of
  // tests running side by side would take each other's socket.
  const runtimeDir = await fs.mkdtemp(path.join(os.tmpdir(), 'aul-bus-'));
  const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address'], {
    env: { ...process.env, XDG_RUNTIME_DIR: runtimeDir },
    stdio: ['ignore', 'pipe', 'ignore'],
    detached: true,
  });
  children.add(bus);
  const address = await withTimeout(
    new Promise((resolve, reject) => {
      let text = '';
      bus.stdout.on('data', (chunk) => {
        text += chunk;
        if (text.includes('\n')) resolve(text.trim());
      });
      bus.on('exit', (code) => reject(new Error(`dbus-daemon exited with ${code}`)));
    }),
    START_TIMEOUT_MS,
    'D-Bus session bus start',
  );
  bus.stdout.destroy();
  return {
    address,
    stop: () => {
      killGroup(bus);
      children.delete(bus);
      rmSync(runtimeDir, { recursive: true, force: true });
    },
  };
}

/**
 * This process's environment on the session bus at `address`, without an
 * accessibility bus address of its own, which would win over the one the
 * session starts.
 */
export function sessionBusEnv(address) {
  const { AT_SPI_BUS_ADDRESS: _, ...env } = process.env;
  return { ...env, DBUS_SESSION_BUS_ADDRESS: address };
}

/**
 * Starts the program under WebKitWebDriver on a private D-Bus session bus
 * (its address is `busAddress` in the result, for reading the accessibility
 * tree): without one, the program would autolaunch a session bus per display
 * that outlives the test. Options: dataDir (reuse an XDG data home, e.g. after
 * a restart), env (extra variables for the program).
 * Resolves {driver, dataDir, cleanup, crash, group, options, log}; group is the
 * process group of the driver and the program; crash() kills
 * the program at once (SIGKILL, no shutdown) and keeps its data.
 */
export async function startApp(opts = {}) {
  if (!existsSync(BINARY)) throw new Error(`no program at ${BINARY}: build it or set AUL_BINARY`);
  const display = await ensureDisplay();
  const dataDir = opts.dataDir ?? (await fs.mkdtemp(path.join(os.tmpdir(), 'aul-e2e-')));
  const port = await freePort();
  const log = [];
  const bus = await startSessionBus();
  // The driver starts the program, which inherits this environment.
  const driverProc = spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'], {
    env: {
      ...sessionBusEnv(bus.address),
      DISPLAY: display,
      XDG_DATA_HOME: dataDir,
      // Not AUL_SOFTWARE_RENDERING: with that policy WebDriver screenshots never answer (WebKitGTK 2.50).
      // Under Xvfb, GL is Mesa's llvmpipe, which crashes now and then when
      // WebKit's GPU painting threads and its compositor use it at once (a
      // dead page process: "Could not parse script result", then nothing
      // answers). Painting with the CPU leaves GL to the compositor alone.
      WEBKIT_SKIA_ENABLE_CPU_RENDERING: '1',
      ...opts.env,
    },
    stdio: ['ignore', 'pipe', 'pipe'],
    detached: true,
  });
  children.add(driverProc);
  driverProc.stdout.on('data', (c) => log.push(String(c)));
  driverProc.stderr.on('data', (c) => log.push(String(c)));

  const stop = async () => {
    killGroup(driverProc);
    children.delete(driverProc);
    bus.stop();
  };

  let driver;
  try {
    const url = `http://127.0.0.1:${port}`;
    await waitForDriver(url, driverProc);
    const capabilities = new webdriver.Capabilities({
      'webkitgtk:browserOptions': { binary: BINARY, args: ['--automation', ...(opts.args ?? [])] },
    });
    driver = webdriver.WebDriver.createSession(new http.Executor(new http.HttpClient(url)), capabilities);
    await withTimeout(driver.getSession(), SESSION_TIMEOUT_MS, 'WebDriver session');
    await withTimeout(driver.manage().setTimeouts({ script: 45_000, pageLoad: 30_000 }), 5_000, 'set time-outs');
    // A question asked while the document is still being replaced can fail: not loaded yet.
    await waitFor(driver, () => driver.executeScript('return document.readyState === "complete"'), 'the interface document did not finish loading', 15_000);
  } catch (e) {
    await stop();
    if (!opts.dataDir) await fs.rm(dataDir, { recursive: true, force: true });
    e.message += `\n--- driver and program output ---\n${log.join('')}`;
    throw e;
  }

  let cleaned = false;
  const cleanup = async ({ keepData = false } = {}) => {
    if (cleaned) return;
    cleaned = true;
    try {
      await withTimeout(driver.quit(), 10_000, 'WebDriver quit');
    } catch (e) {
      // The group kill below ends it anyway. A session that was already gone
      // means the program or its page died, and its output says why.
      if (e.name !== 'NoSuchWindowError') process.stderr.write(`WebDriver quit failed (${e.name}): driver and program output follows\n${log.join('').slice(-20_000)}\n`);
    }
    await stop();
    if (!keepData) await fs.rm(dataDir, { recursive: true, force: true });
  };
  const crash = async () => {
    cleaned = true;
    const group = driverProc.pid;
    await stop();
    // Gone only once no process of the group is left (the program included).
    const deadline = performance.now() + 10_000;
    for (;;) {
      try {
        process.kill(-group, 0);
      } catch {
        return;
      }
      if (performance.now() > deadline) throw new Error('the killed program did not go away');
      await sleep(20);
    }
  };
  return { driver, dataDir, cleanup, crash, group: driverProc.pid, options: opts, log, busAddress: bus.address };
}

/** Closes the program and starts it again on the same data directory. */
export async function restartApp(app) {
  await app.cleanup({ keepData: true });
  return startApp({ ...app.options, dataDir: app.dataDir });
}

// A closed program and WebKit's processes beside it end within this on a loaded machine.
const CLOSE_BOUND_MS = 10_000;
const CLOSER = path.join(path.dirname(fileURLToPath(import.meta.url)), 'close-window.py');

// The live processes of a process group (a zombie has ended): [{pid, name}].
function groupProcesses(group) {
  const found = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const close = stat.lastIndexOf(')');
      const [state, , pgrp] = stat.slice(close + 2).split(' ');
      if (Number(pgrp) === group && state !== 'Z') found.push({ pid: Number(name), name: stat.slice(stat.indexOf('(') + 1, close) });
    } catch {
      // Ended while being read.
    }
  }
  return found;
}

// The program's own process (not the driver, not WebKit's processes).
function programPid(app) {
  const program = groupProcesses(app.group).find((p) => p.name === path.basename(BINARY).slice(0, 15));
  if (!program) throw new Error('the program is not running');
  return program.pid;
}

// Resolves the milliseconds from `start` until the program and WebKit's
// processes have ended (everything but the driver, which stays until the
// session is closed), or rejects after `boundMs`.
async function programEnded(app, start, boundMs, cause) {
  while (groupProcesses(app.group).some((p) => p.pid !== app.group)) {
    if (performance.now() - start > boundMs) {
      const left = groupProcesses(app.group).filter((p) => p.pid !== app.group).map((p) => p.name);
      throw new Error(`still running ${boundMs} ms after ${cause}: ${left.join(', ')}`);
    }
    await sleep(20);
  }
  return Math.round(performance.now() - start);
}

/**
 * Gets ready to close the program's window as a window manager's close
 * button does (WM_DELETE_WINDOW). Resolves `close()`, which sends the close
 * at once and resolves the milliseconds until the program and WebKit's
 * processes have ended, or rejects after `boundMs`. Then `app.cleanup()`.
 */
export async function windowCloser(app, boundMs = CLOSE_BOUND_MS) {
  const display = await ensureDisplay();
  const env = { ...process.env, DISPLAY: display };
  const pid = programPid(app);
  const windows = await new Promise((resolve, reject) => {
    execFile('xdotool', ['search', '--onlyvisible', '--pid', String(pid)], { env, timeout: 10_000 }, (error, out) =>
      error ? reject(error) : resolve(out.trim().split('\n')),
    );
  });
  const closer = spawn(PYTHON, [CLOSER, ...windows], { env, stdio: ['pipe', 'pipe', 'inherit'] });
  children.add(closer);
  await withTimeout(
    new Promise((resolve, reject) => {
      closer.stdout.once('data', resolve);
      closer.once('exit', (code) => reject(new Error(`close-window.py ended with ${code}`)));
    }),
    START_TIMEOUT_MS,
    'close-window.py',
  );
  return async () => {
    const start = performance.now();
    closer.stdin.end('close\n');
    const ms = await programEnded(app, start, boundMs, 'the window was closed');
    children.delete(closer);
    return ms;
  };
}

/**
 * Sends the signals (names such as "SIGTERM") to the program's own process,
 * one right after the other, as `kill` does; with `withWebKit`, to WebKit's
 * processes too at the same moment, as Ctrl+C in a terminal (its whole
 * process group) or a session that ends does. Resolves the milliseconds until
 * the program and WebKit's processes have ended by themselves, or rejects
 * after `boundMs`. Then `app.cleanup()`.
 */
export async function signalProgram(app, signals, { withWebKit = false, boundMs = CLOSE_BOUND_MS } = {}) {
  const pid = programPid(app);
  // Everything the driver started, not the driver itself.
  const pids = withWebKit ? groupProcesses(app.group).map((p) => p.pid).filter((p) => p !== app.group) : [pid];
  const start = performance.now();
  for (const signal of signals) for (const p of pids) process.kill(p, signal);
  return programEnded(app, start, boundMs, signals.join(' and '));
}

/**
 * Calls the host from the page as the interface does (with the key the host
 * gives the top-level document). Resolves {ok: true,
 * value} or {ok: false, error}; byte answers ({"__aulBytes": Base64}, which
 * the page's bridge turns into a Uint8Array) come back as {ok: true, bytes: number[]}.
 */
export async function hostInvoke(driver, cmd, args = {}) {
  const answer = await driver.executeAsyncScript(
    `const [cmd, args, done] = arguments;
     const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.aulavera;
     if (!handler) return done({ ok: false, error: 'host bridge unavailable' });
     handler.postMessage({ cmd, args, key: window.__aulBridgeKey }).then(
       (value) => done({ ok: true, value: typeof value === 'string' ? JSON.parse(value) : value }),
       (e) => done({ ok: false, error: e instanceof Error ? e.message : String(e) }));`,
    cmd,
    args,
  );
  const value = answer?.value;
  if (answer?.ok && value && typeof value === 'object' && typeof value.__aulBytes === 'string') {
    return { ok: true, bytes: [...Buffer.from(value.__aulBytes, 'base64')] };
  }
  return answer;
}

/**
 * Runs `body` in the page with the interface's main module as `main` and the
 * extra values as `args`. Resolves {ok: true, value} or {ok: false, error}.
 */
export function inPage(driver, body, ...args) {
  return driver.executeAsyncScript(
    `const done = arguments[arguments.length - 1];
     const args = Array.prototype.slice.call(arguments, 0, -1);
     const src = document.querySelector('script[type="module"]').src;
     import(src)
       .then((main) => (async (main, ...args) => { ${body} })(main, ...args))
       .then((value) => done({ ok: true, value }), (e) => done({ ok: false, error: String(e) }));`,
    ...args,
  );
}

/**
 * Presses a key (an X key name such as "Escape") through the X server, with
 * the pointer over the window, as a keyboard does: WebDriver's keys reach the
 * page without passing through the window's own key handling.
 */
export async function pressSystemKey(driver, key) {
  await pressKeyOver(await driver.manage().window().getRect(), key);
}

/** The same over a window whose place `rect` ({x, y, width, height}) was taken earlier. */
export async function pressKeyOver(rect, key) {
  await pointerOver(rect, [rect.width / 2, rect.height / 2], 'key', key);
}

/**
 * Turns the mouse wheel `clicks` notches down (up when negative) with the X
 * pointer at `at` ([x, y] within the window; default its middle), as a hand
 * does, and resolves once the page has had them and stopped scrolling.
 */
export async function turnWheel(driver, clicks, at = null) {
  await driver.executeScript(`window.__aulWheels = 0;
    if (!window.__aulWheelCount) { window.__aulWheelCount = true; addEventListener('wheel', () => { window.__aulWheels++; }, { capture: true, passive: true }); }`);
  const rect = await driver.manage().window().getRect();
  const button = clicks < 0 ? '4' : '5';
  await pointerOver(rect, at ?? [rect.width / 2, rect.height / 2], 'click', '--repeat', String(Math.abs(clicks)), '--delay', '20', button);
  // WebKit may join notches that come quickly into one event.
  await waitFor(driver, () => driver.executeScript('return window.__aulWheels > 0'), `${clicks} wheel notches`);
  // A wheel scrolls smoothly, over frames: done once nothing has moved for ten.
  await driver.executeAsyncScript(`const done = arguments[0];
    const places = () => [document.scrollingElement, ...document.querySelectorAll('*')].map((e) => e.scrollTop + ',' + e.scrollLeft).join(';');
    let last = places(), still = 0;
    const frame = () => requestAnimationFrame(() => { const now = places(); still = now === last ? still + 1 : 0; last = now; if (still >= 10) done(); else frame(); });
    frame();`);
}

/** Moves the X pointer to `at` ([x, y] within the window at `rect`), then runs the xdotool commands `then`. */
async function pointerOver({ x, y }, [dx, dy], ...then) {
  const display = await ensureDisplay();
  const at = [Math.round(x + dx), Math.round(y + dy)].map(String);
  await new Promise((resolve, reject) => {
    execFile('xdotool', ['mousemove', ...at, ...then], { env: { ...process.env, DISPLAY: display }, timeout: 10_000 }, (error) =>
      error ? reject(error) : resolve(),
    );
  });
}

/** Saves a PNG of the window's page. */
export async function screenshot(driver, file) {
  const data = await driver.takeScreenshot();
  await fs.mkdir(path.dirname(file), { recursive: true });
  await fs.writeFile(file, Buffer.from(data, 'base64'));
  return file;
}

/**
 * Fonts and the pictures in view in (a lazy one further down never loads
 * until scrolled to), and every animation and transition that ends has ended,
 * including those the ended ones set off (a fading text measures and looks
 * wrong; a panel measured mid-slide stands partly outside the page). Each is
 * taken to its end at once: its last frame is what a child sees a moment
 * later (a browser runs none in content it skips out of view, so those would
 * never end unless scrolled to). Endless and paused ones are left alone.
 */
export async function settle(driver) {
  const stuck = await driver.executeAsyncScript(
    `const done = arguments[0];
     const inView = (i) => { const r = i.getBoundingClientRect(); return r.bottom > 0 && r.right > 0 && r.top < innerHeight && r.left < innerWidth; };
     const loading = [...document.images].filter((i) => !i.complete && (i.loading !== 'lazy' || inView(i)));
     const images = loading.map((i) => new Promise((r) => { i.addEventListener('load', r); i.addEventListener('error', r); }));
     const running = () => document.getAnimations().filter((a) => a.playState === 'running' && a.effect?.getComputedTiming().endTime !== Infinity);
     const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
     const waiting = { fonts: true, rounds: 0, last: [] };
     document.fonts.ready.then(() => { waiting.fonts = false; });
     const rest = async () => {
       for (let list = running(); list.length; list = running()) {
         waiting.rounds++;
         waiting.last = list.map((a) => (a.animationName || a.transitionProperty || 'script') + ' on ' + (a.effect?.target?.outerHTML ?? '').slice(0, 80));
         for (const a of list) {
           try { a.finish(); } catch {}
         }
         await Promise.all(list.map((a) => a.finished.catch(() => {})));
         await frame();
       }
       // Two frames: styles the last ones left are painted.
       await frame();
       await frame();
     };
     // Short of the script time-out, so that a page that never settles says what it was waiting for.
     const timer = setTimeout(() => done({ ...waiting, images: loading.filter((i) => !i.complete).map((i) => i.currentSrc || i.src), hash: location.hash }), 40000);
     Promise.all([document.fonts.ready, ...images]).then(rest).then(() => { clearTimeout(timer); done(null); });`,
  );
  if (stuck) throw new Error(`the page did not settle in 40 s: ${JSON.stringify(stuck)}`);
}

/**
 * Resolves once nothing moves `element` or a box around it. WebDriver aims
 * a click where the element is when asked; a card held at the start of its
 * entrance (the page has not drawn the frame that starts it) moves before the
 * click lands, which then falls beside the control. Fades, colours and glows
 * leave the control where it is, so they are not waited for (a success glow
 * runs for seconds).
 */
export async function whenStill(driver, element) {
  await driver.executeAsyncScript(
    `const [element, done] = arguments;
     const PAINT = /^(opacity|color|background.*|box-?shadow|outline.*|border.*colou?r|fill|stroke.*|filter|text-?decoration.*|visibility|offset|computedOffset|easing|composite)$/i;
     const moves = (a) => {
       try {
         return a.effect.getKeyframes().some((k) => Object.keys(k).some((p) => !PAINT.test(p)));
       } catch {
         return true;
       }
     };
     const moving = () => {
       const list = [];
       for (let e = element; e; e = e.parentElement)
         list.push(...e.getAnimations().filter((a) => a.playState === 'running' && a.effect?.getComputedTiming().endTime !== Infinity && moves(a)));
       return list;
     };
     (async () => {
       for (let list = moving(); list.length; list = moving()) await Promise.all(list.map((a) => a.finished.catch(() => {})));
       requestAnimationFrame(() => done());
     })();`,
    element,
  );
}

/**
 * Clicks `element` with WebDriver's pointer once it stands still (see
 * whenStill). A click done by the page's own script (`el.click()`) aims at
 * no point and needs none of this.
 */
export async function clickWhenStill(driver, element) {
  await whenStill(driver, element);
  await element.click();
}

/** A screenshot once the page has settled (see settle). */
export async function settledScreenshot(driver, file) {
  await settle(driver);
  return screenshot(driver, file);
}

/**
 * Without a sound device the first media pipeline of a run can report
 * "playing" while its clock never moves; one throw-away muted play of `src`
 * gets that out of the way. Its outcome is not checked.
 */
export async function warmMediaPipeline(driver, src) {
  await driver.executeAsyncScript(
    `const [src, done] = arguments;
     const v = document.createElement('video');
     v.muted = true;
     const end = () => { v.remove(); done(); };
     v.addEventListener('timeupdate', () => { if (v.currentTime > 0.2) end(); });
     setTimeout(end, 8000);
     v.src = src;
     document.body.append(v);
     v.play().catch(end);`,
    src,
  );
}

/** Gives the window a size and waits until the page has it and the window is focused. */
export async function resizeWindow(driver, width, height) {
  const window = driver.manage().window();
  await window.setRect({ width, height });
  await waitFor(driver, () => driver.executeScript('return innerWidth === arguments[0]', width), `a window ${width} wide`);
  // With no window manager the X focus follows the pointer, which a smaller
  // window can leave outside: unfocused, the page draws no focus ring. Its
  // top corner hovers nothing a picture would show.
  await pointerOver(await window.getRect(), [1, 1]);
  await waitFor(driver, () => driver.executeScript('return document.hasFocus()'), `the ${width}×${height} window focused`);
}

/** Runs `fn(width, height)` with the window at each size, focused, then gives the window its size back. */
export async function atWindowSizes(driver, sizes, fn) {
  const window = driver.manage().window();
  const was = await window.getRect();
  try {
    for (const [width, height] of sizes) {
      await resizeWindow(driver, width, height);
      await fn(width, height);
    }
  } finally {
    await window.setRect({ width: was.width, height: was.height });
  }
}

/** Sets a range input as a drag would, through the value setter React watches. */
export function setRange(driver, css, value) {
  return driver.executeScript(
    `const e = document.querySelector(arguments[0]);
     Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(e, String(arguments[1]));
     e.dispatchEvent(new Event('input', { bubbles: true }));`,
    css,
    value,
  );
}

const LATE = Symbol('late');

/**
 * Waits until `check` answers truthy and resolves that answer; errors thrown
 * by it count as "not yet". Asked again 50 ms after a first "not yet", then
 * less and less often up to every 200 ms: most waits end within a few frames,
 * and at a steady 200 ms most of such a wait was the pause after the page had
 * got there, while asking often through a long wait takes the cores from the
 * program. Time is read from the monotonic clock, as everywhere in these
 * tests: the wall clock can be set forward by most of a minute mid-run, which
 * ended WebDriver's own waits at once.
 */
export async function waitFor(driver, check, what, timeoutMs = 20_000) {
  const started = performance.now();
  const timedOut = () => new webdriver.error.TimeoutError(`${what}\nWait timed out after ${Math.round(performance.now() - started)}ms`);
  for (let pause = 50; ; pause = Math.min(2 * pause, 200)) {
    let timer;
    // A check that never answers still ends the wait at its time.
    const late = new Promise((resolve) => (timer = setTimeout(resolve, Math.max(0, started + timeoutMs - performance.now()), LATE)));
    let met;
    try {
      met = await Promise.race([Promise.resolve().then(check), late]);
    } catch {
      met = false;
    } finally {
      clearTimeout(timer);
    }
    if (met === LATE) throw timedOut();
    if (met) return met;
    const left = started + timeoutMs - performance.now();
    if (left <= 0) throw timedOut();
    await new Promise((resolve) => setTimeout(resolve, Math.min(pause, left)));
  }
}

/**
 * Waits until `body` (a script's body, with `args` as its arguments) answers
 * truthy, asked in the page on every frame: it resolves on the frame the page
 * gets there, where `waitFor` asks again only every 200 ms, each time over
 * WebDriver. For conditions that the page alone can answer; errors thrown by
 * `body` count as "not yet".
 */
export async function waitInPage(driver, body, what, { args = [], timeoutMs = 20_000 } = {}) {
  const deadline = performance.now() + timeoutMs;
  // Each question ends well within WebDriver's script time-out; a longer wait asks again.
  for (;;) {
    const ms = Math.max(0, Math.min(deadline - performance.now(), 30_000));
    const met = await driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       const [ms, ...args] = Array.prototype.slice.call(arguments, 0, -1);
       const check = function () { ${body} };
       const until = performance.now() + ms;
       const look = () => {
         let met = false;
         try { met = !!check.apply(null, args); } catch {}
         if (met || performance.now() >= until) done(met);
         else requestAnimationFrame(look);
       };
       look();`,
      ms,
      ...args,
    );
    if (met) return;
    if (performance.now() >= deadline) throw new webdriver.error.TimeoutError(`${what}\nWait timed out after ${timeoutMs}ms`);
  }
}

/**
 * Sets the address's fragment and, when a booklet page is on view, waits for
 * it to go: a booklet screen shows only once its booklet is read, and until
 * then the page before stays (and would answer the caller's checks).
 */
export async function openRoute(driver, fragment, timeoutMs = 30_000) {
  const leaving = await driver.executeScript(`
    if (location.hash === arguments[0]) return false;
    const page = document.querySelector('main article');
    page?.setAttribute('data-e2e-leaving', '');
    location.hash = arguments[0];
    return !!page;`, fragment);
  if (leaving) {
    await waitFor(driver, () => driver.executeScript(`return !document.querySelector('[data-e2e-leaving]')`), `the page before ${fragment} to go`, timeoutMs);
  }
}

/**
 * Stores visitor mode and reloads, so the access guard opens the library
 * without the login screen.
 */
export async function enterAsVisitor(driver) {
  const loaded = await hostInvoke(driver, 'plugin:sql|load', { db: 'sqlite:aulavera.db' });
  if (!loaded.ok) throw new Error(`database load: ${loaded.error}`);
  for (const [key, value] of [['auth_mode', 'guest'], ['auth_tokens', ''], ['auth_user', '']]) await storeSetting(driver, key, value);
  await driver.navigate().refresh();
}

/**
 * Stores one setting as the program keeps it (`value` as its text, an object
 * as JSON); the screens read it when the page loads again.
 */
export async function storeSetting(driver, key, value) {
  const answer = await hostInvoke(driver, 'plugin:sql|execute', {
    db: 'sqlite:aulavera.db',
    query: 'INSERT OR REPLACE INTO settings (key, value) VALUES ($1, $2)',
    values: [key, typeof value === 'string' ? value : JSON.stringify(value)],
  });
  if (!answer.ok) throw new Error(`setting ${key}: ${answer.error}`);
}

/**
 * The program, and the sample service before it when asked, for the tests of
 * the suite this is called in: started before them, closed after them. The
 * hook after runs when the start failed part way too, and closes what had
 * started: a service left behind would hold the next file's port.
 * Options: `service`, startServer's options beside its port and account
 * (true for no more), or a function that starts it; `app`, startApp's options,
 * or a function that gives them when the program starts (after the hooks the
 * file registered before); `visitor`, enter as a visitor. The session returned
 * has its `service` and `app` once started (a test that restarts the program
 * stores the new one in `session.app`, so that is the one closed);
 * `then(session)` runs last in the same set-up.
 */
export function appSession({ service = null, app = {}, visitor = false } = {}, then = async () => {}) {
  const session = { service: null, app: null };
  // A start that fails says which.
  const step = async (what, start) => {
    try {
      return await start();
    } catch (e) {
      e.message = `set-up, ${what}: ${e.message}`;
      throw e;
    }
  };
  before(async () => {
    if (typeof service === 'function') {
      session.service = await step('sample service', service);
    } else if (service) {
      // The built interface talks to the API base fixed at build time: the default build's is this port.
      const port = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
      const options = { port, settings: { email: 'e2e@example.org' }, ...(service === true ? {} : service) };
      session.service = await step('sample service', () => startServer(options));
    }
    session.app = await step('program', () => startApp(typeof app === 'function' ? app() : app));
    if (visitor) await enterAsVisitor(session.app.driver);
    await then(session);
  });
  after(async () => {
    // A page that died under a test shows only as a lost script result there: say so.
    const ended = (session.app?.log.join('') ?? '').match(/^.*\[host\] the page's web process.*$/gm);
    if (ended) process.stderr.write(`${ended.join('\n')}\n`);
    try {
      await session.app?.cleanup();
    } finally {
      await session.service?.close();
    }
  });
  return session;
}

/**
 * The sample service and the program in visitor mode (see appSession);
 * `options` go to the service beside its port and account.
 */
export function visitorSession(options = {}, then = async () => {}) {
  return appSession({ service: options, visitor: true }, then);
}
