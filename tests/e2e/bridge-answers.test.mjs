// What the host's answers may be and whom they reach. Calls whose answers come
// late, after the page that made them was loaded again or its web process
// died: the program stays up, the new page gets none of them, and its own
// calls are answered. WebKit lets the script context a message arrives in go
// after 10 s without messages and makes a new one for the next; answers held
// past that once brought the program down. An answer too large for the page is
// refused with an error that says so, and a text cut inside an emoji reaches
// the host with U+FFFD in place of the half left.
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import { describe, test } from 'node:test';
import { setTimeout as delay } from 'node:timers/promises';

import { readTree, readerEnv } from './atspi.mjs';
import path from 'node:path';

import { BINARY, appSession, hostInvoke } from './harness.mjs';

// The built interface talks to the API base fixed at build time.
const PORT = Number(process.env.AUL_SAMPLE_PORT ?? 8765);
const LATE = `http://127.0.0.1:${PORT}/api/fasciculos/`;
const DB = 'sqlite:aulavera.db';
// WebKit's own pause before it lets its script context go, and a margin. This
// wait is the condition itself: nothing outside WebKit tells when it has passed.
const CONTEXT_IDLE_MS = 10_000 + 1_500;

/** Sends two calls to the held list from the page, without waiting for them. */
function sendLateCalls(driver, tag) {
  return driver.executeScript(
    `const [url, tag] = arguments;
     window.__lateAnswers = [];
     for (let i = 0; i < 2; i++) {
       window.webkit.messageHandlers.aulavera
         .postMessage({ cmd: 'http_json', args: { method: 'GET', url: url + '?' + tag + '=' + i }, key: window.__aulBridgeKey })
         .then(() => window.__lateAnswers.push('answered'), (e) => window.__lateAnswers.push('refused: ' + e.message));
     }`,
    LATE,
    tag,
  );
}

/** The first live process that `where({pgrp, ppid})` picks whose name starts so (names are cut to 15 characters). */
async function processNamed(name, where) {
  for (const entry of await fs.readdir('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = await fs.readFile(`/proc/${entry}/stat`, 'utf8');
      const close = stat.lastIndexOf(')');
      const [state, ppid, pgrp] = stat.slice(close + 2).split(' ');
      if (where({ pgrp: Number(pgrp), ppid: Number(ppid) }) && !'ZX'.includes(state) &&
          stat.slice(stat.indexOf('(') + 1, close).startsWith(name.slice(0, 15))) {
        return Number(entry);
      }
    } catch {
      // Ended while being read.
    }
  }
  return null;
}

/** Resolves once `check()` holds; fails after 30 s. Needs no WebDriver session. */
async function until(check, what) {
  const deadline = performance.now() + 30_000;
  while (!(await check())) {
    if (performance.now() > deadline) throw new Error(`${what}: not after 30 s`);
    await delay(50);
  }
}

/** Late calls held at the service for the session's app. */
function lateAnswers(session) {
  const held = () => session.service.state().held.length;
  // A call the host answers with a value, which needs a script context.
  const answered = async () => (await hostInvoke(session.app.driver, 'plugin:sql|load', { db: DB })).ok;

  /** Holds two late calls, lets WebKit's context go, ends the page with `end`, then lets them fail and answer. */
  async function lateAnswersAfter(end, check) {
    const { driver } = session.app;
    await session.service.control({ faults: [{ type: 'hold', prefix: '/api/fasciculos/' }] });
    // Told apart by their tag: the interface's own connectivity probe asks
    // for the same list and may be held beside them.
    const tag = `t${Date.now()}`;
    const arrived = () => session.service.state().requests.filter((r) => r.path.includes(`?${tag}=`)).length;
    await sendLateCalls(driver, tag);
    await until(() => arrived() === 2, 'the late calls to reach the service');
    await delay(CONTEXT_IDLE_MS);
    // The new page's own calls come in a context WebKit made anew.
    await end();
    // One late call fails, the other is answered.
    await session.service.control({ faults: [{ type: 'status', status: 500, prefix: '/api/fasciculos/', times: 1 }] });
    await session.service.control({ release: true });
    await until(() => held() === 0, 'the held calls to go on');
    await check();
    await session.service.control({ faults: [] });
  }
  return { held, answered, lateAnswersAfter };
}

describe('answers of the host', () => {
  const session = appSession({ service: true });

  const { answered, lateAnswersAfter } = lateAnswers(session);

  for (let round = 1; round <= 2; round++) {
    test(`answers and failures of a page loaded again leave the program up (round ${round})`, async () => {
      const { driver } = session.app;
      await lateAnswersAfter(
        async () => {
          await driver.navigate().refresh();
          await until(() => driver.executeScript('return document.readyState === "complete"'), 'the new page');
          assert.equal(await answered(), true, 'the new page is answered');
        },
        async () => {
          assert.equal(await answered(), true, 'the program is still up');
          assert.equal(await driver.executeScript('return window.__lateAnswers ?? null'), null, 'an old answer reached the new page');
        },
      );
    });
  }

  test('an answer too large for the page is refused with an error that says so', async () => {
    const { driver } = session.app;
    assert.equal(await answered(), true);
    const cases = [
      // One value past the bound is refused by the database before any answer is made.
      ['SELECT zeroblob(100 * 1024 * 1024) AS b', /^string or blob too big: a value holds at most 64 MiB$/],
      // Values within it that together pass it: blobs refused before their number lists are made.
      ['SELECT zeroblob(40 * 1024 * 1024) AS a, zeroblob(40 * 1024 * 1024) AS b', /^the answer is too large to send to the page: \d+ MiB, over the limit of 64 MiB$/],
      ['SELECT printf(\'%.*c\', 33 * 1024 * 1024, \'x\') AS t, printf(\'%.*c\', 33 * 1024 * 1024, \'y\') AS u', /^the answer is too large to send to the page: \d+ MiB, over the limit of 64 MiB$/],
    ];
    for (const [query, error] of cases) {
      const answer = await hostInvoke(driver, 'plugin:sql|select', { db: DB, query, values: [] });
      assert.equal(answer.ok, false, query);
      assert.match(answer.error, error, query);
    }
    // What the interface reads at most stays well inside.
    const big = await hostInvoke(driver, 'plugin:sql|select', { db: DB, query: 'SELECT printf(\'%.*c\', 8 * 1024 * 1024, \'x\') AS t', values: [] });
    assert.equal(big.ok, true, big.error);
    assert.equal(big.value[0].t.length, 8 * 1024 * 1024);
  });

  test('a text cut inside an emoji reaches the host with U+FFFD in place of its lone half', async () => {
    const { driver } = session.app;
    const single = await driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       window.webkit.messageHandlers.aulavera
         .postMessage({ cmd: 'plugin:sql|select', args: { db: arguments[0], query: 'SELECT $1 AS a, $2 AS b', values: ['hola 😀'.slice(0, -1), '\\uDE00 solo'] }, key: window.__aulBridgeKey })
         .then((v) => done({ ok: true, value: JSON.parse(v) }), (e) => done({ ok: false, error: e.message }));`,
      DB,
    );
    assert.deepEqual(single, { ok: true, value: [{ a: 'hola \uFFFD', b: '\uFFFD solo' }] });
  });
});

// WebDriver ends its session when the page dies, so the program's state is
// read from the accessibility tree and its processes; a program of its own.
describe('late answers for a page whose web process died', () => {
  const session = appSession({ service: true });

  const { lateAnswersAfter } = lateAnswers(session);

  test('answers and failures of a page whose web process died leave the program up', async () => {
    const { app } = session;
    const env = await readerEnv(app);
    const program = () => processNamed(path.basename(BINARY), ({ pgrp }) => pgrp === app.group);
    const before = await program();
    assert.ok(before, 'the program was not found');
    const reloads = () => app.log.join('').match(/web process crashed; loading the interface again/g)?.length ?? 0;
    await lateAnswersAfter(
      async () => {
        let web = null;
        const parent = before;
        await until(async () => (web = await processNamed('WebKitWebProcess', ({ ppid }) => ppid === parent)), 'the web process').catch(async (e) => {
          const rows = [];
          for (const entry of await fs.readdir('/proc')) {
            const stat = await fs.readFile(`/proc/${entry}/stat`, 'utf8').catch(() => '');
            if (/WebKit|bs-|aulavera/.test(stat)) rows.push(stat.split(' ').slice(0, 5).join(' '));
          }
          e.message += ` program ${parent} group ${app.group}: ${rows.join(' | ')}`;
          throw e;
        });
        process.kill(web, 'SIGKILL');
        await until(() => reloads() === 1, 'the program loading the interface again');
        await readTree(env, { marker: 'Iniciar sesión', dialog: null });
      },
      async () => {
        // The answers have reached the main loop once the released requests are done and the tree is read again.
        await readTree(env, { marker: 'Iniciar sesión', dialog: null });
        assert.equal(await program(), before, 'the program ended');
      },
    );
  });
});
