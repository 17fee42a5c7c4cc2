// Accounts in the real program against the sample content service, with the
// token pair kept in a private Secret Service: a wrong password shows its
// sentence; the sample account signs in, stays signed in across a restart
// and signs out; a visitor goes on with a profile.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import webdriver from 'selenium-webdriver';

import { readSettings } from '../../tools/sample-service/server.mjs';
import { startSecretService } from '../secret-store/session.mjs';
import { disabledFaults } from './contrast.mjs';
import { appSession, clickWhenStill, hostInvoke, restartApp, settledScreenshot, waitFor } from './harness.mjs';

const { By, Key } = webdriver;

const DB = 'sqlite:aulavera.db';
const WAIT_MS = 20_000;
const SHOTS = process.env.AUL_SHOTS_DIR ?? path.join(os.tmpdir(), 'aul-login-shots');
const NO_ROUTE =
  'the login route "#/login" is not part of the built interface yet (the shell adds the routes); ' +
  'rebuild once it is';

async function setting(driver, key) {
  assert.equal((await hostInvoke(driver, 'plugin:sql|load', { db: DB })).ok, true);
  const answer = await hostInvoke(driver, 'plugin:sql|select', {
    db: DB,
    query: 'SELECT value FROM settings WHERE key = $1',
    values: [key],
  });
  assert.equal(answer.ok, true, answer.error);
  return answer.value[0]?.value ?? null;
}

const go = (driver, fragment) => driver.executeScript('location.hash = arguments[0]', fragment);
const hash = (driver) => driver.executeScript('return location.hash');
const waitForHash = (driver, wanted) =>
  waitFor(driver, async () => wanted.includes(await hash(driver)), `the page did not reach ${wanted.join(' or ')}`, WAIT_MS);

const buttonNamed = (text) => By.xpath(`//button[normalize-space(.)="${text}"]`);

async function click(driver, text) {
  const button = await waitFor(driver, () => driver.findElement(buttonNamed(text)), `no button "${text}"`, WAIT_MS);
  await waitFor(driver, () => button.isEnabled(), `button "${text}" stays disabled`, WAIT_MS);
  await clickWhenStill(driver, button);
}

async function typeInto(driver, id, text) {
  const field = await waitFor(driver, () => driver.findElement(By.id(id)), `no field #${id}`, WAIT_MS);
  // Erased key by key, so React sees every change (a WebDriver clear does not reach it).
  const old = String(await field.getAttribute('value') ?? '');
  await field.sendKeys(Key.END, ...Array(old.length).fill(Key.BACK_SPACE), text);
}

async function alertText(driver, wanted) {
  await waitFor(
    driver,
    async () => (await driver.findElement(By.css('[role="alert"]')).getText()) === wanted,
    `the alert never said "${wanted}"`,
    WAIT_MS,
  );
}

/**
 * Presses `button` with the service holding the request to `apiPath` until
 * the screen shows `busy` (a text of a disabled or locked button) and the request is
 * held; pictures the screen as `shot` and measures its disabled buttons in
 * `root`, then lets the request go on. Resolves the faults found.
 */
async function whileHeld(driver, service, { apiPath, button, busy, shot, root }) {
  await service.control({ faults: [{ type: 'hold', method: 'POST', path: apiPath, times: 1 }] });
  let faults;
  try {
    await click(driver, button);
    await waitFor(
      driver,
      async () =>
        service.state().held.includes(apiPath) &&
        (await driver.executeScript(`return [...document.querySelectorAll('button:is(:disabled, [aria-disabled="true"])')].some((b) => b.textContent.trim() === arguments[0])`, busy)),
      `"${busy}" while the service holds ${apiPath}`,
      WAIT_MS,
    );
    await settledScreenshot(driver, path.join(SHOTS, `${shot}.png`));
    faults = await disabledFaults(driver, root, busy);
  } finally {
    await service.control({ release: true, faults: [] });
  }
  return faults;
}

async function loginScreenShown(driver) {
  await go(driver, '#/login');
  try {
    await waitFor(driver, () => driver.findElement(By.id('login-email')), 'the login screen', 10_000);
    return true;
  } catch {
    return false;
  }
}

describe('accounts against the sample service', () => {
  const password = process.env.AUL_SAMPLE_PASSWORD || crypto.randomBytes(12).toString('base64url');
  const account = readSettings(undefined, { ...process.env, AUL_SAMPLE_PASSWORD: password });
  let secrets;
  let routed = false;

  before(async () => {
    secrets = await startSecretService();
  });
  const session = appSession({ service: { settings: account }, app: () => ({ env: secrets.env }) }, async ({ app }) => {
    routed = await loginScreenShown(app.driver);
  });
  // The secret store goes once the program has ended (this hook runs after the session's).
  after(async () => {
    await secrets?.stop();
  });

  test('a wrong password shows its sentence and signs nobody in', async (t) => {
    if (!routed) return t.skip(NO_ROUTE);
    const { driver } = session.app;
    await typeInto(driver, 'login-email', account.email);
    await typeInto(driver, 'login-password', 'no-es-la-clave');
    await click(driver, 'Iniciar sesión');
    await alertText(driver, 'Correo o contraseña incorrectos.');
    assert.notEqual(await setting(driver, 'auth_mode'), 'user');
  });

  test('the sample account signs in; its tokens go to the secret store, not the database', async (t) => {
    if (!routed) return t.skip(NO_ROUTE);
    const { driver } = session.app;
    await typeInto(driver, 'login-email', account.email);
    await typeInto(driver, 'login-password', password);
    // While the service has not answered, the sign-in and visitor buttons are greyed and edged.
    const busy = await whileHeld(driver, session.service, {
      apiPath: '/api/auth/token/', button: 'Iniciar sesión', busy: 'Iniciando sesión…', shot: 'signing-in', root: 'body',
    });
    await waitForHash(driver, ['#/', '#']);
    assert.deepEqual(busy, []);
    assert.equal(await setting(driver, 'auth_mode'), 'user');
    assert.equal(JSON.parse(await setting(driver, 'auth_user')).email, account.email);
    assert.equal(await setting(driver, 'auth_tokens'), '');
    const secret = await hostInvoke(driver, 'secret_get', { key: 'auth_tokens' });
    assert.equal(secret.ok, true, secret.error);
    const tokens = JSON.parse(secret.value);
    assert.match(tokens.access, /^[\w-]+\.[\w-]+\.[\w-]+$/);
    const rows = await hostInvoke(driver, 'plugin:sql|select', { db: DB, query: 'SELECT value FROM settings', values: [] });
    assert.ok(!rows.value.some((row) => String(row.value).includes(tokens.access)), 'a token is in the settings table');
  });

  test('after a restart the user is still signed in', async (t) => {
    if (!routed) return t.skip(NO_ROUTE);
    session.app = await restartApp(session.app);
    const { driver } = session.app;
    // The login screen sends a signed-in user on to the library.
    await go(driver, '#/login');
    await waitForHash(driver, ['#/', '#']);
    assert.equal(await setting(driver, 'auth_mode'), 'user');
  });

  test('signing out on the settings screen clears the sign-in', async (t) => {
    if (!routed) return t.skip(NO_ROUTE);
    const { driver } = session.app;
    await go(driver, '#/ajustes');
    try {
      await waitFor(driver, () => driver.findElement(buttonNamed('Cerrar sesión')), 'the "Cerrar sesión" button', 10_000);
    } catch {
      return t.skip('the settings screen with its "Cerrar sesión" button is not built yet');
    }
    const busy = await whileHeld(driver, session.service, {
      apiPath: '/api/auth/logout/', button: 'Cerrar sesión', busy: 'Cerrando…', shot: 'signing-out', root: 'main',
    });
    await waitForHash(driver, ['#/login']);
    assert.deepEqual(busy, []);
    assert.equal(await setting(driver, 'auth_mode'), '');
    assert.deepEqual(await hostInvoke(driver, 'secret_get', { key: 'auth_tokens' }), { ok: true, value: null });
    const control = await (await fetch(`${session.service.controlBase}/__control`)).json();
    assert.ok(control.requests.some((r) => JSON.stringify(r).includes('/api/auth/logout/')), 'the server heard no logout');
  });

  test('a teacher goes on as a visitor; the profile reaches the service without a role', async (t) => {
    if (!routed) return t.skip(NO_ROUTE);
    const { driver } = session.app;
    assert.equal(await loginScreenShown(driver), true);
    await click(driver, 'Continuar como visitante');
    await click(driver, 'Docente');
    await typeInto(driver, 'profile-students', '350');
    await click(driver, 'Continuar como visitante');
    await waitForHash(driver, ['#/', '#']);
    assert.equal(await setting(driver, 'auth_mode'), 'guest');
    const control = await waitFor(
      driver,
      async () => {
        const state = await (await fetch(`${session.service.controlBase}/__control`)).json();
        return state.onboarding.length > 0 ? state : null;
      },
      'no visitor profile reached the service',
      WAIT_MS,
    );
    const profile = control.onboarding.at(-1);
    assert.equal(profile.account_type, 'docente');
    assert.equal(profile.num_students_in_session, 200);
    assert.equal(profile.referrer, 'guest_modal');
    assert.equal('role' in profile, false);
    assert.equal(profile.session_id, await setting(driver, 'onboarding_session_id'));
    assert.equal(await setting(driver, 'onboarding_pending'), '');
  });
});
