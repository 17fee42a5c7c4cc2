// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('./host', () => ({ invoke: vi.fn() }));
vi.mock('./database', () => ({ getSetting: vi.fn(), setSetting: vi.fn() }));
vi.mock('./api-client', async (importOriginal) => {
  const actual = await importOriginal<typeof import('./api-client')>();
  return { ApiError: actual.ApiError, API_BASE_URL: 'https://api.test', apiRequest: vi.fn() };
});

import { ApiError, apiRequest } from './api-client';
import {
  authStore,
  buildOnboardingProfile,
  buildRegisterRequest,
  describeAccountError,
  describeLoginError,
  getDisplayName,
  getRoleLabel,
  isTokenFresh,
  parseStoredJson,
} from './auth-store';
import { getSetting, setSetting } from './database';
import { invoke } from './host';

const apiMock = vi.mocked(apiRequest);
const invokeMock = vi.mocked(invoke);
const settings = new Map<string, string>();
let secrets: Map<string, string> | null = new Map();

const NOW = Date.UTC(2030, 0, 1);

function b64url(text: string): string {
  return Buffer.from(text, 'utf8').toString('base64').replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
}

/** A token whose payload is the given object; `exp` in seconds from NOW. */
function jwt(payload: Record<string, unknown>): string {
  return `${b64url('{"alg":"HS256"}')}.${b64url(JSON.stringify(payload))}.sig`;
}
const expiresIn = (seconds: number) => jwt({ exp: Math.floor(NOW / 1000) + seconds });

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
  settings.clear();
  secrets = new Map();
  apiMock.mockReset();
  vi.mocked(getSetting).mockImplementation(async (key) => settings.get(key) ?? null);
  vi.mocked(setSetting).mockImplementation(async (key, value) => void settings.set(key, value));
  invokeMock.mockReset();
  invokeMock.mockImplementation(async (cmd, args = {}) => {
    if (!secrets) throw 'secret store: no session bus';
    const key = args.key as string;
    if (cmd === 'secret_get') return (secrets.get(key) ?? null) as never;
    if (cmd === 'secret_set') return void secrets.set(key, args.value as string) as never;
    if (cmd === 'secret_delete') return void secrets.delete(key) as never;
    throw `unexpected command ${cmd}`;
  });
  authStore.setState(authStore.getInitialState(), true);
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('isTokenFresh', () => {
  it.each([
    ['missing', null, false],
    ['empty', '', false],
    ['expiring in an hour', expiresIn(3600), true],
    ['expired a minute ago', expiresIn(-60), false],
    ['within 30 s of expiry', expiresIn(20), false],
    ['31 s from expiry', expiresIn(31), true],
    ['without exp', jwt({ sub: 'x' }), true],
    ['exp 0 (not truthy)', jwt({ exp: 0 }), true],
    ['without a second part', 'abc', false],
    ['second part not base64url', 'a.%%%.c', false],
    ['second part not JSON', `a.${b64url('not json')}.c`, false],
    ['padded payload', `a.${b64url(JSON.stringify({ exp: NOW / 1000 + 99 }))}==.c`, true],
  ])('%s -> %s', (_name, token, fresh) => {
    expect(isTokenFresh(token)).toBe(fresh);
  });

  it('decodes payloads whose base64url text holds "-" and "_"', () => {
    // "?>?" and "ÿ" encode with the characters standard base64 writes as "+" and "/".
    const payload = JSON.stringify({ exp: NOW / 1000 + 3600, n: '??>>ÿÿ~~' });
    const encoded = b64url(payload);
    expect(encoded).toMatch(/[-_]/);
    expect(isTokenFresh(`h.${encoded}.s`)).toBe(true);
    expect(isTokenFresh(`h.${encoded.replace(/-/g, '+')}.s`)).toBe(false);
  });
});

describe('error sentences', () => {
  const spy = () => vi.spyOn(console, 'error').mockImplementation(() => {});

  it.each([
    [new ApiError(401, 'x'), 'Correo o contraseña incorrectos.'],
    [new ApiError(400, 'x'), 'Correo o contraseña incorrectos.'],
    [new ApiError(429, 'x'), 'Demasiados intentos. Espera un minuto e inténtalo de nuevo.'],
    [new ApiError(503, 'x'), 'No se pudo iniciar sesión (error 503).'],
    ['Could not connect to server', 'Sin conexión. Revisa tu internet o continúa como visitante.'],
    ['request timed out', 'Sin conexión. Revisa tu internet o continúa como visitante.'],
    [new Error('DNS lookup failed'), 'Sin conexión. Revisa tu internet o continúa como visitante.'],
    ['Network Error', 'Sin conexión. Revisa tu internet o continúa como visitante.'],
    ['bad reply', 'No se pudo iniciar sesión: algo no salió bien. Intenta de nuevo.'],
    [new SyntaxError('JSON Parse error: Unexpected EOF'), 'No se pudo iniciar sesión: lo que envió el servidor no se pudo leer. Intenta de nuevo más tarde.'],
  ])('login failure %s', (error, sentence) => {
    const logged = spy();
    expect(describeLoginError(error)).toBe(sentence);
    expect(logged.mock.calls.length > 0).toBe(sentence.startsWith('No se pudo iniciar sesión:'));
  });

  it('logs unexpected login failures under [auth]', () => {
    const logged = spy();
    describeLoginError('bad reply');
    expect(logged).toHaveBeenCalledWith('[auth] login failed:', 'bad reply');
  });

  const F = 'No se pudo crear la cuenta';
  it.each([
    [new ApiError(429, 'x', '{"email":["ya existe"]}'), 'Demasiados intentos. Espera un minuto e inténtalo de nuevo.'],
    [new ApiError(400, 'x', '{"email":["Ya existe una cuenta con este correo."]}'), 'Ya existe una cuenta con este correo.'],
    [new ApiError(400, 'x', '{"detail":"Datos no válidos"}'), 'Datos no válidos'],
    [new ApiError(400, 'x', '{"code":3,"password":[1,"Muy corta"]}'), 'Muy corta'],
    [new ApiError(400, 'x', '{"a":[["hondo"]]}'), `${F} (error 400).`],
    [new ApiError(500, 'x', '<html>oops</html>'), `${F} (error 500).`],
    [new ApiError(400, 'x', '["lista"]'), `${F} (error 400).`],
    ['Could not connect', 'Sin conexión. Revisa tu internet.'],
    [new Error('boom'), `${F}: algo no salió bien. Intenta de nuevo.`],
  ])('account failure %#', (error, sentence) => {
    spy();
    expect(describeAccountError(error, F)).toBe(sentence);
  });
});

describe('names and labels', () => {
  it.each([
    [{ first_name: 'Ana', last_name: 'Ruiz' }, 'user', 'Ana Ruiz'],
    [{ first_name: 'Ana' }, 'user', 'Ana'],
    [{ email: 'a@b.c', first_name: '', last_name: '' }, 'user', 'a@b.c'],
    [{ first_name: 'Ana' }, 'guest', 'Visitante'],
    [null, 'user', 'Visitante'],
  ] as const)('display name of %j in mode %s', (user, mode, name) => {
    expect(getDisplayName(user, mode)).toBe(name);
  });

  it.each([
    [{ role: 'teacher' }, 'user', 'Docente'],
    [{ role: 'parent' }, 'user', 'Madre/Padre'],
    [{ role: 'guest' }, 'user', 'guest'],
    [{}, 'user', 'Usuario'],
    [{ role: 'teacher' }, 'guest', 'Sin cuenta'],
    [null, null, 'Sin cuenta'],
  ] as const)('role label of %j in mode %s', (user, mode, label) => {
    expect(getRoleLabel(user, mode)).toBe(label);
  });

  it('parseStoredJson gives null for empty or broken text', () => {
    expect(parseStoredJson('')).toBeNull();
    expect(parseStoredJson(null)).toBeNull();
    expect(parseStoredJson('{')).toBeNull();
    expect(parseStoredJson('{"a":1}')).toEqual({ a: 1 });
  });
});

describe('payloads', () => {
  it.each([
    ['  Ana  ', 'Ana', ''],
    ['Ana   María  de la   Cruz', 'Ana', 'María de la Cruz'],
  ])('registration of the name %j', (full, first, last) => {
    const request = buildRegisterRequest({ full_name: full, email: ' a@b.c ', password: ' pw ', role_requested: 'student', account_type: 'nina', gender: 'femenino', birthdate: '' });
    expect(request).toEqual({ email: 'a@b.c', password: ' pw ', first_name: first, last_name: last, role_requested: 'student', account_type: 'nina', gender: 'femenino' });
    expect(JSON.stringify(request)).not.toContain('birthdate');
  });

  it('registration leaves out absent values and ignores extra ones', () => {
    const request = buildRegisterRequest({ full_name: 'Luis Pérez', email: 'l@p.do', password: 'secreto12', role_requested: 'teacher', account_type: 'docente', gender: null, birthdate: '1990-05-02', num_students_in_session: 30 });
    expect(request).toEqual({ email: 'l@p.do', password: 'secreto12', first_name: 'Luis', last_name: 'Pérez', role_requested: 'teacher', account_type: 'docente', birthdate: '1990-05-02' });
  });

  it('the visitor profile carries no role', () => {
    const profile = buildOnboardingProfile({ account_type: 'docente', num_students_in_session: 200, role: 'teacher' } as never, 'sid');
    expect(profile).toEqual({ account_type: 'docente', num_students_in_session: 200, session_id: 'sid', referrer: 'guest_modal' });
  });
});

const tokensOf = (access: string, refresh: string) => ({ access, refresh });

describe('hydrate', () => {
  const user = { first_name: 'Ana', email: 'a@b.c' };
  it.each([
    ['fresh access', expiresIn(600), expiresIn(9000), 'user'],
    ['expired access, fresh refresh', expiresIn(-60), expiresIn(9000), 'user'],
    ['both expired', expiresIn(-60), expiresIn(-1), null],
  ])('a stored sign-in with %s -> mode %s', async (_n, access, refresh, mode) => {
    settings.set('auth_mode', 'user').set('auth_user', JSON.stringify(user)).set('auth_tokens', '');
    secrets!.set('auth_tokens', JSON.stringify(tokensOf(access, refresh)));
    await authStore.getState().hydrate();
    const state = authStore.getState();
    expect(state).toMatchObject({ hydrated: true, mode });
    expect(state.user).toEqual(mode ? user : null);
    // Nothing is cleared at start-up.
    expect(secrets!.has('auth_tokens')).toBe(true);
    expect(settings.get('auth_mode')).toBe('user');
  });

  it.each([['guest', 'guest'], ['', null], ['admin', null], [null, null]])('stored mode %j -> %s', async (stored, mode) => {
    if (stored !== null) settings.set('auth_mode', stored);
    await authStore.getState().hydrate();
    expect(authStore.getState()).toMatchObject({ hydrated: true, mode, tokens: null, user: null });
  });

  it('a failing read leaves the state empty but hydrated', async () => {
    vi.mocked(getSetting).mockRejectedValue('disk I/O error');
    await authStore.getState().hydrate();
    expect(authStore.getState()).toMatchObject({ hydrated: true, mode: null });
  });

  it('without a secret store a stored sign-in is not restored, and that is logged once', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    settings.set('auth_mode', 'user');
    secrets = null;
    await authStore.getState().hydrate();
    expect(authStore.getState()).toMatchObject({ hydrated: true, mode: null });
    expect(warn.mock.calls.filter((c) => String(c[0]).startsWith('[auth]'))).toHaveLength(1);
  });
});

describe('login and register', () => {
  const tokens = { access: expiresIn(600), refresh: expiresIn(9000), extra: 1 };
  const profile = { first_name: 'Ana', last_name: 'Ruiz', email: 'a@b.c', role: 'teacher' };

  it('signs in, keeps the tokens in the secret store and nothing secret in settings', async () => {
    apiMock.mockResolvedValueOnce(tokens).mockResolvedValueOnce(profile);
    const pending = authStore.getState().login('  a@b.c ', ' pw');
    expect(authStore.getState().busy).toBe(true);
    await expect(pending).resolves.toEqual({ ok: true });
    expect(apiMock.mock.calls).toEqual([
      ['POST', 'https://api.test/api/auth/token/', { email: 'a@b.c', password: ' pw' }],
      ['GET', 'https://api.test/api/auth/profile/', undefined, tokens.access],
    ]);
    expect(Object.fromEntries(settings)).toEqual({ auth_mode: 'user', auth_tokens: '', auth_user: JSON.stringify(profile) });
    expect(JSON.parse(secrets!.get('auth_tokens')!)).toEqual(tokens);
    expect(authStore.getState()).toMatchObject({ mode: 'user', busy: false, tokens, user: profile });
  });

  it('keeps the sign-in in memory when there is no secret store', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    secrets = null;
    apiMock.mockResolvedValueOnce(tokens).mockResolvedValueOnce(profile);
    await expect(authStore.getState().login('a@b.c', 'pw')).resolves.toEqual({ ok: true });
    expect(authStore.getState().tokens).toEqual(tokens);
    expect([...settings.values()].join()).not.toContain(tokens.access);
  });

  it('a page loaded again finds the sign-in the host held in memory for want of a secret store', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    // The host's answers without a store: what it was given stays in its memory.
    const held = new Map<string, string>();
    invokeMock.mockImplementation(async (cmd, args = {}) => {
      const key = args.key as string;
      if (cmd === 'secret_set') {
        held.set(key, args.value as string);
        return { kept: 'memory', reason: 'secret store: no session bus' } as never;
      }
      if (cmd === 'secret_get') {
        if (held.has(key)) return held.get(key) as never;
        throw 'secret store: no session bus';
      }
      throw `unexpected command ${cmd}`;
    });
    apiMock.mockResolvedValueOnce(tokens).mockResolvedValueOnce(profile);
    await expect(authStore.getState().login('a@b.c', 'pw')).resolves.toEqual({ ok: true });
    expect([...settings.values()].join()).not.toContain(tokens.access);

    authStore.setState(authStore.getInitialState(), true);
    await authStore.getState().hydrate();
    expect(authStore.getState()).toMatchObject({ mode: 'user', hydrated: true, tokens, user: profile });
  });

  it('a refused login writes nothing and gives its sentence', async () => {
    apiMock.mockRejectedValueOnce(new ApiError(401, 'No active account'));
    await expect(authStore.getState().login('a@b.c', 'bad')).resolves.toEqual({ ok: false, error: 'Correo o contraseña incorrectos.' });
    expect(settings.size).toBe(0);
    expect(authStore.getState()).toMatchObject({ busy: false, mode: null });
  });

  it('registers, then signs in with the password as typed', async () => {
    apiMock.mockResolvedValueOnce(null).mockResolvedValueOnce(tokens).mockResolvedValueOnce(profile);
    const result = await authStore.getState().register({ full_name: ' Ana  Ruiz ', email: ' a@b.c', password: 'pw pw pw', role_requested: 'teacher', account_type: 'docente', gender: 'femenino', birthdate: '' });
    expect(result).toEqual({ ok: true });
    expect(apiMock.mock.calls[0]).toEqual(['POST', 'https://api.test/api/auth/register/', {
      email: 'a@b.c', password: 'pw pw pw', first_name: 'Ana', last_name: 'Ruiz', role_requested: 'teacher', account_type: 'docente', gender: 'femenino',
    }]);
    expect(apiMock.mock.calls[1][2]).toEqual({ email: 'a@b.c', password: 'pw pw pw' });
  });

  it('a refused registration gives the field message', async () => {
    apiMock.mockRejectedValueOnce(new ApiError(400, 'HTTP 400', '{"email":["Ese correo ya está registrado."]}'));
    const result = await authStore.getState().register({ full_name: 'Ana', email: 'a@b.c', password: '12345678' });
    expect(result).toEqual({ ok: false, error: 'Ese correo ya está registrado.' });
    expect(authStore.getState().busy).toBe(false);
  });
});

describe('visitor', () => {
  it('continueAsGuest clears the sign-in and asks nothing of the network', async () => {
    secrets!.set('auth_tokens', '{"access":"x","refresh":"y"}');
    await authStore.getState().continueAsGuest();
    expect(Object.fromEntries(settings)).toEqual({ auth_mode: 'guest', auth_tokens: '', auth_user: '' });
    expect(secrets!.size).toBe(0);
    expect(apiMock).not.toHaveBeenCalled();
    expect(authStore.getState()).toMatchObject({ mode: 'guest', tokens: null, user: null });
  });

  it('continueAsGuest rejects when a settings write fails', async () => {
    vi.mocked(setSetting).mockRejectedValue('database is locked');
    await expect(authStore.getState().continueAsGuest()).rejects.toBe('database is locked');
  });

  it('the first profile creates the session id, later ones reuse it', async () => {
    apiMock.mockResolvedValue(null);
    await authStore.getState().saveGuestProfile({ account_type: 'nina', gender: 'femenino' });
    const sid = settings.get('onboarding_session_id')!;
    expect(sid).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/);
    await authStore.getState().saveGuestProfile({ account_type: 'otro' });
    expect(apiMock.mock.calls.map((c) => c[2])).toEqual([
      { account_type: 'nina', gender: 'femenino', session_id: sid, referrer: 'guest_modal' },
      { account_type: 'otro', session_id: sid, referrer: 'guest_modal' },
    ]);
    expect(settings.get('onboarding_pending')).toBe('');
  });

  it('a profile that cannot be sent is kept for later', async () => {
    apiMock.mockRejectedValue('Could not connect');
    await authStore.getState().saveGuestProfile({ account_type: 'docente', num_students_in_session: 12 });
    expect(JSON.parse(settings.get('onboarding_pending')!)).toMatchObject({ account_type: 'docente', num_students_in_session: 12, referrer: 'guest_modal' });
  });

  it.each([
    ['accepted', null, ''],
    ['refused with 400', new ApiError(400, 'x'), ''],
    ['refused with 404', new ApiError(404, 'x'), ''],
    ['refused with 429', new ApiError(429, 'x'), 'kept'],
    ['refused with 503', new ApiError(503, 'x'), 'kept'],
    ['network away', 'Could not connect', 'kept'],
  ])('a pending profile %s', async (_name, failure, after) => {
    const pending = '{"account_type":"otro","session_id":"s1","referrer":"guest_modal"}';
    settings.set('onboarding_pending', pending);
    if (failure === null) apiMock.mockResolvedValueOnce(null);
    else apiMock.mockRejectedValueOnce(failure);
    await authStore.getState().flushPendingProfile();
    expect(apiMock).toHaveBeenCalledWith('POST', 'https://api.test/api/auth/onboarding/', JSON.parse(pending));
    expect(settings.get('onboarding_pending')).toBe(after === 'kept' ? pending : '');
  });

  it('nothing pending sends nothing', async () => {
    settings.set('onboarding_pending', '');
    await authStore.getState().flushPendingProfile();
    expect(apiMock).not.toHaveBeenCalled();
  });
});

describe('logout and access token', () => {
  const signIn = (access: string, refresh: string) => {
    authStore.setState({ mode: 'user', tokens: tokensOf(access, refresh), user: { email: 'a@b.c' } });
    secrets!.set('auth_tokens', JSON.stringify(tokensOf(access, refresh)));
  };

  it('logout tells the server, forgets the tokens and keeps the visitor session id', async () => {
    signIn('a', 'r1');
    settings.set('onboarding_session_id', 'sid').set('onboarding_pending', 'p');
    apiMock.mockRejectedValueOnce('Could not connect');
    await authStore.getState().logout();
    expect(apiMock).toHaveBeenCalledWith('POST', 'https://api.test/api/auth/logout/', { refresh: 'r1' });
    expect(Object.fromEntries(settings)).toEqual({ auth_mode: '', auth_tokens: '', auth_user: '', onboarding_session_id: 'sid', onboarding_pending: 'p' });
    expect(secrets!.size).toBe(0);
    expect(authStore.getState()).toMatchObject({ mode: null, tokens: null, user: null });
  });

  it('gives a fresh access token as it is', async () => {
    const access = expiresIn(600);
    signIn(access, expiresIn(9000));
    await expect(authStore.getState().getAccessToken()).resolves.toBe(access);
    expect(apiMock).not.toHaveBeenCalled();
  });

  it('refreshes an expired access token and stores the new pair secretly', async () => {
    const refresh = expiresIn(9000);
    signIn(expiresIn(-5), refresh);
    const fresh = expiresIn(600);
    apiMock.mockResolvedValueOnce({ access: fresh });
    await expect(authStore.getState().getAccessToken()).resolves.toBe(fresh);
    expect(apiMock).toHaveBeenCalledWith('POST', 'https://api.test/api/auth/token/refresh/', { refresh });
    expect(JSON.parse(secrets!.get('auth_tokens')!)).toEqual({ access: fresh, refresh });
    expect(authStore.getState().tokens).toEqual({ access: fresh, refresh });
    expect(settings.has('auth_tokens')).toBe(false);
  });

  it('with both tokens expired gives null and changes nothing', async () => {
    signIn(expiresIn(-5), expiresIn(-5));
    await expect(authStore.getState().getAccessToken()).resolves.toBeNull();
    expect(apiMock).not.toHaveBeenCalled();
    expect(authStore.getState().mode).toBe('user');
  });

  it.each([
    [401, null],
    [500, 'user'],
  ])('a refresh refused with %s -> null, mode %s', async (status, mode) => {
    signIn(expiresIn(-5), expiresIn(9000));
    apiMock.mockRejectedValueOnce(new ApiError(status, 'x')).mockResolvedValue(null);
    await expect(authStore.getState().getAccessToken()).resolves.toBeNull();
    expect(authStore.getState().mode).toBe(mode);
  });
});
