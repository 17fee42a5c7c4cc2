// The window, its document and the bridge's basic answers.
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import path from 'node:path';
import { describe, test } from 'node:test';

import { By } from 'selenium-webdriver';

import { appSession, hostInvoke, screenshot, waitFor } from './harness.mjs';

describe('foundation', () => {
  const session = appSession();

  test('opens the interface document on its own origin', async () => {
    const { driver } = session.app;
    assert.equal(await driver.getTitle(), 'Aulavera');
    assert.match(await driver.getCurrentUrl(), /^aulavera:\/\/localhost\//);
    assert.equal((await driver.findElements(By.css('#root'))).length, 1);
    assert.equal(await driver.executeScript('return document.documentElement.lang'), 'es');
  });

  test('the window is 1024 x 768 and can be captured', async () => {
    const file = await screenshot(session.app.driver, path.join(session.app.dataDir, 'shots', 'window.png'));
    const png = await fs.readFile(file);
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    // IHDR: width and height, big-endian, right after the signature and chunk header.
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1024, 768]);
  });

  test('the host answers through the bridge', async () => {
    const cases = [
      { cmd: 'get_app_data_dir', args: {}, expect: { ok: true, value: path.join(session.app.dataDir, 'org.aulavera.app') } },
      { cmd: 'nope', args: {}, expect: { ok: false, error: 'command nope not found' } },
      { cmd: 'delete_download', args: { kind: 'books', slug: 'x' }, expect: { ok: false, error: 'unknown kind: books' } },
    ];
    for (const c of cases) {
      assert.deepEqual(await hostInvoke(session.app.driver, c.cmd, c.args), c.expect, c.cmd);
    }
  });

  test('a plug-in command outside the capability is refused', async () => {
    const answer = await hostInvoke(session.app.driver, 'plugin:fs|read', { path: '/etc/hostname' });
    assert.equal(answer.ok, false);
    assert.match(answer.error, /^plugin:fs\|read not allowed/);
  });

  test('byte answers arrive whole', async () => {
    const file = path.join(session.app.dataDir, 'org.aulavera.app', 'book', 'bytes.bin');
    await fs.mkdir(path.dirname(file), { recursive: true });
    const bytes = [0, 1, 2, 127, 128, 254, 255];
    await fs.writeFile(file, Buffer.from(bytes));
    assert.deepEqual(await hostInvoke(session.app.driver, 'read_asset_bytes', { path: file }), { ok: true, bytes });
  });

  test('the document carries the security policy with the script hashes', async () => {
    // fetch exposes the header of a same-origin answer on our scheme.
    const policy = await session.app.driver.executeAsyncScript(
      `const done = arguments[0];
       fetch(location.href).then((r) => done(r.headers.get('Content-Security-Policy')), (e) => done('fetch failed: ' + e));`,
    );
    assert.ok(policy?.includes("script-src 'self' 'sha256-"), `policy: ${policy}`);
    // Downloaded media are read from the loopback endpoint by the player and by scripts.
    const endpoint = new URL(await session.app.driver.executeScript('return window.__aulMediaEndpoint')).origin;
    for (const name of ['img-src', 'media-src', 'connect-src']) {
      const directive = policy.split(';').map((d) => d.trim().split(/\s+/)).find((d) => d[0] === name);
      assert.ok(directive?.includes(endpoint), `${name} lacks ${endpoint}: ${policy}`);
    }
  });

  test('the handwriting faces are built in and their font properties resolve', async () => {
    for (const [property, family] of [
      ['--font-dancing-script', 'dancing-script'],
      ['--font-patrick-hand', 'patrick-hand'],
    ]) {
      const seen = await session.app.driver.executeAsyncScript(
        `const [property, family, done] = arguments;
         const probe = document.createElement('span');
         probe.textContent = 'Aa Ññ';
         probe.style.fontFamily = 'var(' + property + ', cursive), cursive';
         document.body.append(probe);
         document.fonts.load('16px ' + family, 'Aa Ññ').then(
           (faces) => {
             const result = { faces: faces.length, family: getComputedStyle(probe).fontFamily, ready: document.fonts.check('16px ' + family, 'Aa Ññ') };
             probe.remove();
             done(result);
           },
           (e) => done({ error: String(e) }),
         );`,
        property,
        family,
      );
      assert.ok(seen.family?.startsWith(`"${family}"`) || seen.family?.startsWith(family), `${property}: ${JSON.stringify(seen)}`);
      assert.ok(seen.faces > 0 && seen.ready, `${family} did not load: ${JSON.stringify(seen)}`);
    }
  });

  test('navigation away from the own origin and new windows are refused', async () => {
    const { driver } = session.app;
    const start = await driver.getCurrentUrl();
    await driver.executeScript(`window.__aulStay = true; window.location = 'https://example.org/';`);
    await driver.executeScript(`window.open('https://example.org/', '_blank');`);
    // The host says when it refuses; the refused navigation leaves the same document alive.
    await waitFor(driver, async () => session.app.log.join('').includes('[host] refused a load from another origin'), 'the host refusing');
    assert.equal(await driver.getCurrentUrl(), start);
    assert.equal(await driver.executeScript('return window.__aulStay === true'), true);
    assert.equal((await driver.getAllWindowHandles()).length, 1);
  });
});
