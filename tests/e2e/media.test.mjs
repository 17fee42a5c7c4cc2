// Downloaded media play in the real program: a WebM video in <video> (with a
// seek) and an MP3 in <audio>, through the address the interface makes for
// them. There is no sound device here, so the checks are events and times.
import assert from 'node:assert/strict';
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';

import { By } from 'selenium-webdriver';

import { appSession, waitFor } from './harness.mjs';

const FIXTURES = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../fixtures/media');

// Same rule as convertFileSrc in web/data/host.ts for audio and video files.
const MEDIA_ADDRESS = `
  const mediaAddress = (file) => window.__aulMediaEndpoint + '/' + encodeURIComponent(file);`;

describe('downloaded media', () => {
  let video;
  let audio;
  let database;

  const session = appSession({}, async ({ app }) => {
    const dataDir = path.join(app.dataDir, 'org.aulavera.app');
    video = path.join(dataDir, 'book', 'la-yuca', 'videos', 'página 1.webm');
    audio = path.join(dataDir, 'book', 'la-yuca', 'audio', 'narración 1.mp3');
    database = path.join(dataDir, 'aulavera.db');
    await fs.mkdir(path.dirname(video), { recursive: true });
    await fs.mkdir(path.dirname(audio), { recursive: true });
    await fs.copyFile(path.join(FIXTURES, 'clip.webm'), video);
    await fs.copyFile(path.join(FIXTURES, 'narration.mp3'), audio);
    await (await fs.open(database, 'a')).close();  // the database lies beside the content folders
    // On a machine without a sound device the first media pipeline of a run
    // can report "playing" while its clock never moves; one throw-away play
    // gets that out of the way. Its outcome is not checked.
    await app.driver.executeAsyncScript(
      `const [file, done] = arguments;${MEDIA_ADDRESS}
       const v = document.createElement('video');
       v.muted = true;
       const end = () => { v.remove(); done(); };
       v.addEventListener('timeupdate', () => { if (v.currentTime > 0.2) end(); });
       setTimeout(end, 8000);
       v.src = mediaAddress(file);
       document.body.append(v);
       v.play().catch(end);`,
      video,
    );
  });

  test('the page knows the loopback endpoint', async () => {
    const endpoint = await session.app.driver.executeScript('return window.__aulMediaEndpoint');
    assert.match(endpoint, /^http:\/\/127\.0\.0\.1:\d+\/[0-9a-f]{32}$/);
  });

  test('a downloaded WebM video plays and seeks in <video>', async () => {
    const result = await session.app.driver.executeAsyncScript(
      `const [file, done] = arguments;${MEDIA_ADDRESS}
       const events = [];
       const v = document.createElement('video');
       v.muted = true;
       v.preload = 'auto';
       for (const name of ['loadedmetadata', 'canplay', 'playing', 'seeking', 'seeked', 'error']) {
         v.addEventListener(name, () => events.push(name));
       }
       const finish = (extra) => done({ events, error: v.error && v.error.code, duration: v.duration, ...extra });
       const until = (test) => new Promise((resolve) => {
         const check = () => { if (test()) { v.removeEventListener('timeupdate', check); resolve(); } };
         v.addEventListener('timeupdate', check);
         check();
       });
       v.addEventListener('error', () => finish({ failed: true }));
       v.src = mediaAddress(file);
       document.body.append(v);
       (async () => {
         await v.play();
         await until(() => v.currentTime > 0.3);
         const beforeSeek = v.currentTime;
         const seeked = new Promise((resolve) => v.addEventListener('seeked', resolve, { once: true }));
         v.currentTime = 2.5;
         await seeked;
         const afterSeek = v.currentTime;
         await until(() => v.currentTime > 2.7);
         finish({ beforeSeek, afterSeek, later: v.currentTime, paused: v.paused });
         v.remove();
       })().catch((e) => finish({ failed: String(e) }));`,
      video,
    );
    assert.equal(result.failed, undefined, JSON.stringify(result));
    assert.equal(result.error, null);
    assert.ok(Math.abs(result.duration - 4) < 0.2, `duration ${result.duration}`);
    for (const name of ['loadedmetadata', 'canplay', 'playing', 'seeking', 'seeked']) {
      assert.ok(result.events.includes(name), `${name} in ${result.events}`);
    }
    assert.ok(result.beforeSeek > 0.3 && result.beforeSeek < 2.5, `before the seek: ${result.beforeSeek}`);
    assert.ok(result.afterSeek >= 2.4, `after the seek: ${result.afterSeek}`);
    assert.ok(result.later > 2.7);
    assert.equal(result.paused, false);
  });

  test('a downloaded MP3 plays in <audio>', async () => {
    // Sound needs a user gesture: a real click starts it, as in the reader.
    await session.app.driver.executeScript(
      `const [file] = arguments;${MEDIA_ADDRESS}
       const state = (window.__aulAudioTest = { events: [] });
       const a = new Audio();
       for (const name of ['loadedmetadata', 'playing', 'ended', 'error']) a.addEventListener(name, () => state.events.push(name));
       a.addEventListener('ended', () => { state.time = a.currentTime; state.duration = a.duration; });
       a.addEventListener('error', () => { state.error = a.error && a.error.code; });
       a.src = mediaAddress(file);
       const button = document.createElement('button');
       button.id = 'aul-play-audio';
       button.textContent = 'Escuchar';
       button.style.cssText = 'position:fixed;top:0;left:0;z-index:99999';
       button.addEventListener('click', () => a.play().catch((e) => { state.failed = String(e); }));
       document.body.append(button);`,
      audio,
    );
    await session.app.driver.findElement(By.id('aul-play-audio')).click();
    await waitFor(
      session.app.driver,
      () => session.app.driver.executeScript('const s = window.__aulAudioTest; return Boolean(s.time || s.failed || s.error);'),
      'the audio neither ended nor failed',
      15_000,
    );
    const result = await session.app.driver.executeScript('return window.__aulAudioTest');
    assert.equal(result.failed, undefined, JSON.stringify(result));
    assert.equal(result.error, undefined, JSON.stringify(result));
    assert.deepEqual(result.events, ['loadedmetadata', 'playing', 'ended']);
    assert.ok(Math.abs(result.duration - 3) < 0.2, `duration ${result.duration}`);
    assert.ok(result.time > 2.8, `ended at ${result.time}`);
  });

  test('the endpoint serves ranges and refuses what it must not serve', async () => {
    const size = (await fs.stat(video)).size;
    const endpoint = new URL(await session.app.driver.executeScript('return window.__aulMediaEndpoint'));
    const ask = (target, headers = {}) =>
      new Promise((resolve, reject) => {
        const req = http.get({ host: '127.0.0.1', port: endpoint.port, path: target, headers }, (res) => {
          let length = 0;
          res.on('data', (chunk) => (length += chunk.length));
          res.on('end', () => resolve({ status: res.statusCode, range: res.headers['content-range'] ?? null, length }));
        });
        req.on('error', reject);
      });
    const token = endpoint.pathname;
    const cases = [
      [`${token}/${encodeURIComponent(video)}`, { Range: 'bytes=100-' }, { status: 206, range: `bytes 100-${size - 1}/${size}`, length: size - 100 }],
      [`${token}/${encodeURIComponent(database)}`, {}, { status: 403, range: null, length: 0 }],
      [`/${'0'.repeat(32)}/${encodeURIComponent(video)}`, {}, { status: 404, range: null, length: 0 }],
      [`${token}/${encodeURIComponent(video)}`, { Host: `localhost:${endpoint.port}` }, { status: 403, range: null, length: 0 }],
    ];
    for (const [target, headers, expected] of cases) {
      assert.deepEqual(await ask(target, headers), expected, `${target} ${JSON.stringify(headers)}`);
    }
  });

  test('the stream scheme answers a byte range', async () => {
    const bytes = await fs.readFile(video);
    // Content-Range is not exposed across origins; status and bytes tell enough.
    const answer = await session.app.driver.executeAsyncScript(
      `const [file, done] = arguments;
       fetch('stream://localhost/' + window.__aulFileKey + '/' + encodeURIComponent(file), { headers: { Range: 'bytes=-100' } })
         .then(async (r) => done({ status: r.status, body: Array.from(new Uint8Array(await r.arrayBuffer())) }))
         .catch((e) => done({ failed: String(e) }));`,
      video,
    );
    assert.deepEqual(answer, { status: 206, body: [...bytes.subarray(bytes.length - 100)] });
  });
});
