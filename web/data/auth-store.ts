// The sign-in state of the one person using this installation: a signed-in
// account ("user"), a visitor ("guest") or nobody yet. The mode and profile
// live in the settings table; the token pair lives in the system's secret
// store, never in the clear.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { API_BASE_URL, ApiError, apiRequest } from './api-client';
import { failedTo } from './failure-text';
import { getSetting, setSetting } from './database';
import { invoke } from './host';

export const AUTH_SETTING_KEYS = {
  mode: 'auth_mode',
  tokens: 'auth_tokens',
  user: 'auth_user',
  onboardingSessionId: 'onboarding_session_id',
  onboardingPending: 'onboarding_pending',
} as const;

/** Name of the token pair in the secret store. */
export const TOKENS_SECRET_KEY = 'auth_tokens';

export const AUTH_PATHS = {
  token: '/api/auth/token/',
  refresh: '/api/auth/token/refresh/',
  register: '/api/auth/register/',
  onboarding: '/api/auth/onboarding/',
  profile: '/api/auth/profile/',
  logout: '/api/auth/logout/',
} as const;

export type AuthMode = 'guest' | 'user';

export interface AuthTokens {
  access: string;
  refresh: string;
  [extra: string]: unknown;
}

export interface UserProfile {
  first_name?: string;
  last_name?: string;
  email?: string;
  role?: string;
  [extra: string]: unknown;
}

export interface RegisterRequest {
  email: string;
  password: string;
  first_name: string;
  last_name: string;
  role_requested?: string;
  account_type?: string;
  gender?: string;
  birthdate?: string;
}

/** What the registration form hands over; other keys are ignored. */
export interface RegisterValues {
  full_name: string;
  email: string;
  password: string;
  role_requested?: string | null;
  account_type?: string | null;
  gender?: string | null;
  birthdate?: string | null;
  [extra: string]: unknown;
}

/** A visitor's own answers, without role, e-mail or name. */
export interface GuestProfile {
  account_type: string;
  gender?: string;
  birthdate?: string;
  num_students_in_session?: number;
}

export interface OnboardingProfile extends GuestProfile {
  session_id: string;
  referrer: 'guest_modal';
}

export type AccountResult = { ok: true } | { ok: false; error: string };

export const ROLE_LABELS: Readonly<Record<string, string>> = {
  student: 'Estudiante',
  teacher: 'Docente',
  technician: 'Técnico/a',
  parent: 'Madre/Padre',
  admin: 'Administrador/a',
};

export const AUTH_MESSAGES = {
  wrongCredentials: 'Correo o contraseña incorrectos.',
  tooManyAttempts: 'Demasiados intentos. Espera un minuto e inténtalo de nuevo.',
  loginOffline: 'Sin conexión. Revisa tu internet o continúa como visitante.',
  accountOffline: 'Sin conexión. Revisa tu internet.',
  registerFallback: 'No se pudo crear la cuenta',
} as const;

const TOKEN_EXPIRY_MARGIN_MS = 30000;
const NETWORK_FAILURE = /network error|dns|timed out|connect/i;

// ---------------------------------------------------------------------------
// Pure helpers

function base64UrlDecode(text: string): Uint8Array {
  if (!/^[A-Za-z0-9_-]*={0,2}$/.test(text)) throw new Error('not base64url');
  const plain = text.replace(/=+$/, '').replace(/-/g, '+').replace(/_/g, '/');
  if (plain.length % 4 === 1) throw new Error('not base64url');
  const binary = atob(plain + '='.repeat((4 - (plain.length % 4)) % 4));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

/** True while a JSON Web Token is more than 30 s from its `exp`; no `exp` counts as fresh. */
export function isTokenFresh(token: string | null | undefined, now = Date.now()): boolean {
  if (!token) return false;
  const parts = token.split('.');
  if (parts.length < 2) return false;
  try {
    const json = new TextDecoder('utf-8', { fatal: true }).decode(base64UrlDecode(parts[1]));
    const payload = JSON.parse(json) as { exp?: unknown } | null;
    const exp = payload?.exp;
    if (!exp) return true;
    return Number(exp) * 1000 > now + TOKEN_EXPIRY_MARGIN_MS;
  } catch {
    return false;
  }
}

export function parseStoredJson<T = unknown>(text: string | null | undefined): T | null {
  if (!text) return null;
  try {
    return JSON.parse(text) as T;
  } catch {
    return null;
  }
}

function failureText(error: unknown): string {
  if (error instanceof Error) return error.message;
  return String(error);
}

export function describeLoginError(error: unknown): string {
  if (error instanceof ApiError) {
    if (error.status === 401 || error.status === 400) return AUTH_MESSAGES.wrongCredentials;
    if (error.status === 429) return AUTH_MESSAGES.tooManyAttempts;
    return `No se pudo iniciar sesión (error ${error.status}).`;
  }
  const message = failureText(error);
  if (NETWORK_FAILURE.test(message)) return AUTH_MESSAGES.loginOffline;
  console.error('[auth] login failed:', message);
  return failedTo('No se pudo iniciar sesión', error);
}

function firstText(body: string): string | null {
  let parsed: unknown;
  try {
    parsed = JSON.parse(body);
  } catch {
    return null;
  }
  if (!parsed || typeof parsed !== 'object' || Array.isArray(parsed)) return null;
  for (const value of Object.values(parsed)) {
    for (const item of Array.isArray(value) ? value : [value]) {
      if (typeof item === 'string') return item;
    }
  }
  return null;
}

export function describeAccountError(error: unknown, fallback: string): string {
  if (error instanceof ApiError) {
    if (error.status === 429) return AUTH_MESSAGES.tooManyAttempts;
    return firstText(error.body) ?? `${fallback} (error ${error.status}).`;
  }
  const message = failureText(error);
  if (NETWORK_FAILURE.test(message)) return AUTH_MESSAGES.accountOffline;
  console.error('[auth] account call failed:', message);
  return failedTo(fallback, error);
}

export function getDisplayName(user: UserProfile | null | undefined, mode: AuthMode | null): string {
  if (mode === 'user' && user) {
    const name = `${user.first_name ?? ''} ${user.last_name ?? ''}`.trim();
    return name || String(user.email ?? '');
  }
  return 'Visitante';
}

export function getRoleLabel(user: UserProfile | null | undefined, mode: AuthMode | null): string {
  if (mode !== 'user' || !user) return 'Sin cuenta';
  const role = user.role;
  if (role && Object.prototype.hasOwnProperty.call(ROLE_LABELS, role)) return ROLE_LABELS[role];
  return role || 'Usuario';
}

/** The request body of a registration; absent values are left out. */
export function buildRegisterRequest(values: RegisterValues): RegisterRequest {
  const [first = '', ...rest] = values.full_name.trim().split(/\s+/);
  const request: RegisterRequest = {
    email: values.email.trim(),
    password: values.password,
    first_name: first,
    last_name: rest.join(' '),
  };
  if (values.role_requested != null) request.role_requested = values.role_requested;
  if (values.account_type != null) request.account_type = values.account_type;
  if (values.gender != null) request.gender = values.gender;
  if (values.birthdate) request.birthdate = values.birthdate;
  return request;
}

/** The visitor profile as sent; picks its fields so a role can never slip in. */
export function buildOnboardingProfile(profile: GuestProfile, sessionId: string): OnboardingProfile {
  const out: OnboardingProfile = { account_type: profile.account_type, session_id: sessionId, referrer: 'guest_modal' };
  if (profile.gender != null) out.gender = profile.gender;
  if (profile.birthdate) out.birthdate = profile.birthdate;
  if (profile.num_students_in_session != null) out.num_students_in_session = profile.num_students_in_session;
  return out;
}

// ---------------------------------------------------------------------------
// The secret store, through the host. Where the system offers none, the host
// keeps the tokens in its own memory until the program closes (never on
// disk), so a page loaded again after its process died is still signed in.

let noSecretStoreLogged = false;

function noteNoSecretStore(error: unknown): void {
  if (noSecretStoreLogged) return;
  noSecretStoreLogged = true;
  console.warn('[auth] no secret store, the sign-in is kept in memory until the program closes:', failureText(error));
}

/** The host's answer to secret_set when the store did not take the secret and it holds it itself. */
interface KeptInMemory {
  kept: 'memory';
  reason?: string;
}

const keptInMemory = (answer: unknown): answer is KeptInMemory =>
  typeof answer === 'object' && answer !== null && (answer as KeptInMemory).kept === 'memory';

async function readSecretTokens(): Promise<AuthTokens | null> {
  try {
    return parseStoredJson<AuthTokens>(await invoke<string | null>('secret_get', { key: TOKENS_SECRET_KEY }));
  } catch (error) {
    noteNoSecretStore(error);
    return null;
  }
}

async function writeSecretTokens(tokens: AuthTokens): Promise<void> {
  try {
    const answer = await invoke<unknown>('secret_set', { key: TOKENS_SECRET_KEY, value: JSON.stringify(tokens) });
    if (keptInMemory(answer)) noteNoSecretStore(answer.reason ?? 'secret store unavailable');
  } catch (error) {
    noteNoSecretStore(error);
  }
}

async function deleteSecretTokens(): Promise<void> {
  try {
    await invoke('secret_delete', { key: TOKENS_SECRET_KEY });
  } catch (error) {
    noteNoSecretStore(error);
  }
}

// ---------------------------------------------------------------------------
// The store

export interface AuthState {
  mode: AuthMode | null;
  user: UserProfile | null;
  tokens: AuthTokens | null;
  hydrated: boolean;
  busy: boolean;
  hydrate: () => Promise<void>;
  login: (email: string, password: string) => Promise<AccountResult>;
  register: (values: RegisterValues) => Promise<AccountResult>;
  continueAsGuest: () => Promise<void>;
  saveGuestProfile: (profile: GuestProfile) => Promise<void>;
  flushPendingProfile: () => Promise<void>;
  logout: () => Promise<void>;
  getAccessToken: () => Promise<string | null>;
}

const url = (path: string) => `${API_BASE_URL}${path}`;

export const authStore = createStore<AuthState>()((set, get) => ({
  mode: null,
  user: null,
  tokens: null,
  hydrated: false,
  busy: false,

  async hydrate() {
    try {
      const [storedMode, storedUser] = await Promise.all([
        getSetting(AUTH_SETTING_KEYS.mode),
        getSetting(AUTH_SETTING_KEYS.user),
      ]);
      if (storedMode === 'guest') {
        set({ mode: 'guest', tokens: null, user: null, hydrated: true });
        return;
      }
      // The secret store is asked only when there is a sign-in to restore.
      const tokens = storedMode === 'user' ? await readSecretTokens() : null;
      const valid = tokens !== null && (isTokenFresh(tokens.access) || isTokenFresh(tokens.refresh));
      if (valid) {
        set({ mode: 'user', tokens, user: parseStoredJson<UserProfile>(storedUser), hydrated: true });
      } else {
        set({ mode: null, tokens: null, user: null, hydrated: true });
      }
    } catch {
      set({ hydrated: true });
    }
  },

  async login(email, password) {
    set({ busy: true });
    try {
      const tokens = await apiRequest<AuthTokens>('POST', url(AUTH_PATHS.token), { email: email.trim(), password });
      if (!tokens || typeof tokens.access !== 'string') throw new Error('respuesta sin token');
      const user = await apiRequest<UserProfile>('GET', url(AUTH_PATHS.profile), undefined, tokens.access);
      await Promise.all([
        setSetting(AUTH_SETTING_KEYS.mode, 'user'),
        // Cleared so no copy of a token is ever left in the settings table.
        setSetting(AUTH_SETTING_KEYS.tokens, ''),
        setSetting(AUTH_SETTING_KEYS.user, JSON.stringify(user)),
        writeSecretTokens(tokens),
      ]);
      set({ mode: 'user', tokens, user, busy: false });
      return { ok: true };
    } catch (error) {
      set({ busy: false });
      return { ok: false, error: describeLoginError(error) };
    }
  },

  async register(values) {
    set({ busy: true });
    try {
      await apiRequest('POST', url(AUTH_PATHS.register), buildRegisterRequest(values));
    } catch (error) {
      set({ busy: false });
      return { ok: false, error: describeAccountError(error, AUTH_MESSAGES.registerFallback) };
    }
    set({ busy: false });
    return get().login(values.email, values.password);
  },

  async continueAsGuest() {
    await Promise.all([
      setSetting(AUTH_SETTING_KEYS.mode, 'guest'),
      setSetting(AUTH_SETTING_KEYS.tokens, ''),
      setSetting(AUTH_SETTING_KEYS.user, ''),
      deleteSecretTokens(),
    ]);
    set({ mode: 'guest', tokens: null, user: null });
  },

  async saveGuestProfile(profile) {
    let sessionId = await getSetting(AUTH_SETTING_KEYS.onboardingSessionId);
    if (!sessionId) {
      sessionId = crypto.randomUUID();
      await setSetting(AUTH_SETTING_KEYS.onboardingSessionId, sessionId);
    }
    const onboarding = buildOnboardingProfile(profile, sessionId);
    try {
      await apiRequest('POST', url(AUTH_PATHS.onboarding), onboarding);
      await setSetting(AUTH_SETTING_KEYS.onboardingPending, '');
    } catch {
      await setSetting(AUTH_SETTING_KEYS.onboardingPending, JSON.stringify(onboarding));
    }
  },

  async flushPendingProfile() {
    const pending = await getSetting(AUTH_SETTING_KEYS.onboardingPending);
    if (!pending) return;
    const profile = parseStoredJson(pending);
    try {
      await apiRequest('POST', url(AUTH_PATHS.onboarding), profile);
    } catch (error) {
      // Refused for good: a 4xx other than 429. Anything else waits for the next start.
      const refused = error instanceof ApiError && error.status >= 400 && error.status <= 499 && error.status !== 429;
      if (!refused) return;
    }
    await setSetting(AUTH_SETTING_KEYS.onboardingPending, '');
  },

  async logout() {
    const refresh = get().tokens?.refresh;
    if (refresh) {
      try {
        await apiRequest('POST', url(AUTH_PATHS.logout), { refresh });
      } catch {
        // Best effort: the local sign-in is cleared whatever the server says.
      }
    }
    await Promise.all([
      setSetting(AUTH_SETTING_KEYS.mode, ''),
      setSetting(AUTH_SETTING_KEYS.tokens, ''),
      setSetting(AUTH_SETTING_KEYS.user, ''),
      deleteSecretTokens(),
    ]);
    set({ mode: null, tokens: null, user: null });
  },

  async getAccessToken() {
    const tokens = get().tokens;
    if (!tokens) return null;
    if (isTokenFresh(tokens.access)) return tokens.access;
    if (!isTokenFresh(tokens.refresh)) return null;
    try {
      const answer = await apiRequest<{ access: string; refresh?: string }>('POST', url(AUTH_PATHS.refresh), {
        refresh: tokens.refresh,
      });
      if (!answer || typeof answer.access !== 'string') throw new Error('respuesta sin token');
      const next: AuthTokens = { access: answer.access, refresh: answer.refresh ?? tokens.refresh };
      await writeSecretTokens(next);
      set({ tokens: next });
      return next.access;
    } catch (error) {
      if (error instanceof ApiError && error.status === 401) await get().logout();
      return null;
    }
  },
}));

/** One field of the account store, for components. */
export function useAuth<T>(selector: (state: AuthState) => T): T {
  return useStore(authStore, selector);
}
