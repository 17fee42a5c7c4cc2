// Sample content service: content API under /api/, media under /aulavera/,
// fault switches on a separate control port (and under /__control while online).
//
//   node tools/sample-service/server.mjs --port 8765 [--host 127.0.0.1]
//        [--control-port 8766] [--public-base http://127.0.0.1:8765] [--settings file]
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { MEDIA_DIR, loadLibrary, withMediaBase } from './library-layout.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const LOOPBACK = new Set(['127.0.0.1', 'localhost', '::1']);
const DEFAULT_PAGE_SIZE = 20;
const MAX_PAGE_SIZE = 100;
const MAX_BODY = 64 * 1024;
const LOG_LIMIT = 500;

const CONTENT_TYPES = {
  '.jpg': 'image/jpeg', '.jpeg': 'image/jpeg', '.png': 'image/png', '.webp': 'image/webp', '.svg': 'image/svg+xml',
  '.mp3': 'audio/mpeg', '.wav': 'audio/wav', '.ogg': 'audio/ogg', '.webm': 'video/webm', '.mp4': 'video/mp4',
  '.json': 'application/json',
};
const ASSET_KINDS = {
  '.jpg': 'image', '.jpeg': 'image', '.png': 'image', '.webp': 'image', '.svg': 'image',
  '.mp3': 'audio', '.wav': 'audio', '.ogg': 'audio', '.webm': 'video', '.mp4': 'video',
};
const FAULT_TYPES = new Set(['slow-head', 'hold', 'trickle', 'drop', 'hangup', 'status', 'empty']);

// ---------- settings and accounts ----------

export function readSettings(file = path.join(here, 'settings.json'), env = process.env) {
  let fromFile = {};
  if (fs.existsSync(file)) fromFile = JSON.parse(fs.readFileSync(file, 'utf8'));
  return {
    email: fromFile.email ?? 'muestra@aulavera.test',
    firstName: fromFile.firstName ?? 'Lucía',
    lastName: fromFile.lastName ?? 'Muestra',
    role: fromFile.role ?? 'teacher',
    password: env.AUL_SAMPLE_PASSWORD || fromFile.password || null,
    accessTtlSeconds: Number(env.AUL_SAMPLE_ACCESS_TTL || fromFile.accessTtlSeconds || 300),
    refreshTtlSeconds: Number(env.AUL_SAMPLE_REFRESH_TTL || fromFile.refreshTtlSeconds || 86400),
  };
}

function hashPassword(password, salt = crypto.randomBytes(16)) {
  return { salt, hash: crypto.scryptSync(password, salt, 32) };
}

function passwordMatches(account, password) {
  if (!account.secret || typeof password !== 'string') return false;
  const { hash } = hashPassword(password, account.secret.salt);
  return crypto.timingSafeEqual(hash, account.secret.hash);
}

const b64url = (data) => Buffer.from(data).toString('base64url');

class Tokens {
  constructor(settings) {
    this.settings = settings;
    this.key = crypto.randomBytes(32);
    this.revoked = new Set();
  }

  issue(userId, type) {
    const now = Math.floor(Date.now() / 1000);
    const ttl = type === 'access' ? this.settings.accessTtlSeconds : this.settings.refreshTtlSeconds;
    const header = b64url(JSON.stringify({ alg: 'HS256', typ: 'JWT' }));
    const payload = b64url(JSON.stringify({
      token_type: type, user_id: userId, iat: now, exp: now + ttl, jti: crypto.randomUUID(),
    }));
    const signature = crypto.createHmac('sha256', this.key).update(`${header}.${payload}`).digest('base64url');
    return `${header}.${payload}.${signature}`;
  }

  // The payload of a valid, unexpired, unrevoked token of the given type, else null.
  verify(token, type) {
    if (typeof token !== 'string') return null;
    const parts = token.split('.');
    if (parts.length !== 3) return null;
    const expected = crypto.createHmac('sha256', this.key).update(`${parts[0]}.${parts[1]}`).digest();
    const given = Buffer.from(parts[2], 'base64url');
    if (given.length !== expected.length || !crypto.timingSafeEqual(given, expected)) return null;
    let payload;
    try {
      payload = JSON.parse(Buffer.from(parts[1], 'base64url').toString('utf8'));
    } catch {
      return null;
    }
    if (payload.token_type !== type || payload.exp * 1000 <= Date.now() || this.revoked.has(payload.jti)) return null;
    return payload;
  }

  pair(userId) {
    return { access: this.issue(userId, 'access'), refresh: this.issue(userId, 'refresh') };
  }
}

const ROLES = new Set(['student', 'teacher', 'technician', 'parent']);
const TOKEN_INVALID = { detail: 'El token no es válido o ha caducado.', code: 'token_not_valid' };
const REQUIRED = 'Este campo es obligatorio.';

// ---------- faults ----------

function mulberry32(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

function checkFault(f) {
  if (!f || typeof f !== 'object' || !FAULT_TYPES.has(f.type)) throw new Error(`unknown fault type: ${f?.type}`);
  if (f.path === undefined && f.prefix === undefined) throw new Error('a fault needs "path" or "prefix"');
  return { ...f };
}

function faultMatches(f, method, pathname) {
  if (f.method && f.method.toUpperCase() !== method) return false;
  if (f.path !== undefined) return f.path === pathname;
  return pathname.startsWith(f.prefix);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---------- the service ----------

export async function startServer(options = {}) {
  const host = options.host ?? '127.0.0.1';
  if (!LOOPBACK.has(host)) throw new Error(`refusing to bind ${host}: loopback addresses only`);
  const settings = options.settings ?? readSettings(options.settingsFile);
  const library = loadLibrary();
  // Booklets served by their slug but absent from the catalogue (benches build their own pages).
  for (const doc of options.extraFasciculos ?? []) library.fasciculoDocs.set(doc.slug, doc);
  for (const doc of options.extraBooks ?? []) library.bookDocs.set(doc.detail.slug, doc);
  const urlHost = host.includes(':') ? `[${host}]` : host;

  const api = http.createServer((req, res) => handle(req, res, false));
  const control = http.createServer((req, res) => handle(req, res, true));
  let apiPort = options.port ?? 8765;
  let publicBase;
  let mediaBase;

  let state;
  function resetState() {
    const tokens = new Tokens(settings);
    const accounts = new Map();
    if (settings.password) {
      accounts.set(settings.email.toLowerCase(), {
        id: 1, email: settings.email, first_name: settings.firstName, last_name: settings.lastName,
        role: settings.role, secret: hashPassword(settings.password),
      });
    }
    state = { offline: false, faults: [], held: [], random: null, rng: Math.random, log: [], onboarding: [], tokens, accounts, nextUserId: 2, portalPages: {}, declaredSizes: {} };
  }
  resetState();

  // ----- replies -----

  const json = (status, value) => ({
    status, headers: { 'Content-Type': 'application/json; charset=utf-8' }, body: Buffer.from(JSON.stringify(value)),
  });
  const notFound = () => json(404, { detail: 'No encontrado.' });

  function page(req, url, items) {
    const limit = Math.min(Math.max(parseInt(url.searchParams.get('limit') ?? '', 10) || DEFAULT_PAGE_SIZE, 1), MAX_PAGE_SIZE);
    const offset = Math.max(parseInt(url.searchParams.get('offset') ?? '', 10) || 0, 0);
    const next = offset + limit < items.length ? `${publicBase}${url.pathname}?limit=${limit}&offset=${offset + limit}` : null;
    const previous = offset > 0 ? `${publicBase}${url.pathname}?limit=${limit}&offset=${Math.max(offset - limit, 0)}` : null;
    return json(200, { count: items.length, next, previous, results: withMediaBase(items.slice(offset, offset + limit), mediaBase) });
  }

  function manifest(plural, slug) {
    const root = path.join(MEDIA_DIR, plural, slug);
    const files = [];
    const walk = (dir) => {
      for (const entry of fs.readdirSync(dir, { withFileTypes: true }).sort((a, b) => a.name.localeCompare(b.name))) {
        const full = path.join(dir, entry.name);
        if (entry.isDirectory()) walk(full);
        else if (entry.isFile()) files.push(full);
      }
    };
    if (fs.existsSync(root)) walk(root);
    const assets = files.map((file) => {
      const rel = path.relative(MEDIA_DIR, file).split(path.sep).map(encodeURIComponent).join('/');
      const url = `${mediaBase}/${rel}`;
      const declared = state.declaredSizes[new URL(url).pathname];
      return { url, kind: ASSET_KINDS[path.extname(file).toLowerCase()] ?? 'other', size_bytes: declared !== undefined ? declared : fs.statSync(file).size };
    });
    return json(200, { slug, version: library.version, assets });
  }

  function profileOf(account) {
    return { id: account.id, email: account.email, first_name: account.first_name, last_name: account.last_name, role: account.role };
  }

  function accountById(id) {
    for (const a of state.accounts.values()) if (a.id === id) return a;
    return null;
  }

  function authRoute(method, route, body, req) {
    const { tokens } = state;
    if (route === 'profile') {
      if (method !== 'GET') return json(405, { detail: 'Método no permitido.' });
      const auth = req.headers.authorization ?? '';
      if (!auth.startsWith('Bearer ')) return json(401, { detail: 'No se proporcionaron credenciales de autenticación.' });
      const payload = tokens.verify(auth.slice(7), 'access');
      const account = payload && accountById(payload.user_id);
      return account ? json(200, profileOf(account)) : json(401, TOKEN_INVALID);
    }
    if (method !== 'POST') return json(405, { detail: 'Método no permitido.' });
    if (body === undefined) return json(400, { detail: 'El cuerpo de la petición no es JSON válido.' });
    const b = body && typeof body === 'object' ? body : {};
    switch (route) {
      case 'token': {
        const errors = {};
        if (!b.email) errors.email = [REQUIRED];
        if (!b.password) errors.password = [REQUIRED];
        if (Object.keys(errors).length) return json(400, errors);
        const account = state.accounts.get(String(b.email).trim().toLowerCase());
        if (!account || !passwordMatches(account, b.password)) {
          return json(401, { detail: 'No hay ninguna cuenta activa con estas credenciales.' });
        }
        return json(200, tokens.pair(account.id));
      }
      case 'token/refresh': {
        if (!b.refresh) return json(400, { refresh: [REQUIRED] });
        const payload = tokens.verify(b.refresh, 'refresh');
        if (!payload || !accountById(payload.user_id)) return json(401, TOKEN_INVALID);
        tokens.revoked.add(payload.jti);
        return json(200, tokens.pair(payload.user_id));
      }
      case 'logout': {
        if (!b.refresh) return json(400, { refresh: [REQUIRED] });
        const payload = tokens.verify(b.refresh, 'refresh');
        if (!payload) return json(401, TOKEN_INVALID);
        tokens.revoked.add(payload.jti);
        return json(200, { detail: 'Sesión cerrada.' });
      }
      case 'register': {
        const errors = {};
        const email = typeof b.email === 'string' ? b.email.trim() : '';
        if (!email) errors.email = [REQUIRED];
        else if (!/^[^\s@]+@[^\s@]+\.[^\s@]+$/.test(email)) errors.email = ['Introduce una dirección de correo válida.'];
        else if (state.accounts.has(email.toLowerCase())) errors.email = ['Ya existe una cuenta con este correo.'];
        if (typeof b.password !== 'string' || !b.password) errors.password = [REQUIRED];
        else if (b.password.length < 8) errors.password = ['La contraseña debe tener al menos 8 caracteres.'];
        if (!b.first_name) errors.first_name = [REQUIRED];
        if (Object.keys(errors).length) return json(400, errors);
        const account = {
          id: state.nextUserId++, email, first_name: String(b.first_name), last_name: String(b.last_name ?? ''),
          role: ROLES.has(b.role_requested) ? b.role_requested : 'student', secret: hashPassword(b.password),
        };
        state.accounts.set(email.toLowerCase(), account);
        return json(201, profileOf(account));
      }
      case 'onboarding': {
        const errors = {};
        if (!b.account_type) errors.account_type = [REQUIRED];
        if (!b.session_id) errors.session_id = [REQUIRED];
        if (Object.keys(errors).length) return json(400, errors);
        const record = { id: state.onboarding.length + 1, ...b };
        state.onboarding.push(record);
        return json(201, { id: record.id, session_id: b.session_id });
      }
      default:
        return notFound();
    }
  }

  function apiRoute(method, url, body, req) {
    const p = url.pathname;
    let m;
    if ((m = /^\/api\/auth\/(token|token\/refresh|register|onboarding|profile|logout)\/$/.exec(p))) {
      return authRoute(method, m[1], body, req);
    }
    if (method !== 'GET' && method !== 'HEAD') return json(405, { detail: 'Método no permitido.' });
    if (p === '/api/books/') return page(req, url, library.books);
    if (p === '/api/fasciculos/') return page(req, url, library.fasciculos);
    if ((m = /^\/api\/books\/([^/]+)\/(|pages\/|glossary\/|manifest\/)$/.exec(p))) {
      const doc = library.bookDocs.get(m[1]);
      if (!doc) return notFound();
      if (m[2] === '') return json(200, withMediaBase(doc.detail, mediaBase));
      if (m[2] === 'pages/') return page(req, url, doc.pages);
      if (m[2] === 'glossary/') return page(req, url, doc.glossary);
      return manifest('books', m[1]);
    }
    if ((m = /^\/api\/fasciculos\/([^/]+)\/(|manifest\/)$/.exec(p))) {
      const doc = library.fasciculoDocs.get(m[1]);
      if (!doc) return notFound();
      if (m[2] === '') return json(200, withMediaBase(doc, mediaBase));
      return manifest('fasciculos', m[1]);
    }
    return notFound();
  }

  function mediaRoute(method, url, req) {
    if (method !== 'GET' && method !== 'HEAD') return { status: 405, headers: {}, body: Buffer.alloc(0) };
    let rel;
    try {
      rel = decodeURIComponent(url.pathname.slice('/aulavera/'.length));
    } catch {
      return textReply(400, 'bad path');
    }
    const file = path.resolve(MEDIA_DIR, rel);
    if (rel.includes('\0') || !file.startsWith(MEDIA_DIR + path.sep)) return textReply(404, 'not found');
    let stat;
    try {
      stat = fs.statSync(file);
    } catch {
      return textReply(404, 'not found');
    }
    if (!stat.isFile()) return textReply(404, 'not found');
    const data = fs.readFileSync(file);
    const headers = {
      'Content-Type': CONTENT_TYPES[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
      'Accept-Ranges': 'bytes',
    };
    const range = req.headers.range;
    if (range) {
      const r = parseRange(range, data.length);
      if (r === 'unsatisfiable') {
        return { status: 416, headers: { ...headers, 'Content-Range': `bytes */${data.length}` }, body: Buffer.alloc(0) };
      }
      if (r) {
        return {
          status: 206,
          headers: { ...headers, 'Content-Range': `bytes ${r.start}-${r.end}/${data.length}` },
          body: data.subarray(r.start, r.end + 1),
        };
      }
    }
    return { status: 200, headers, body: data };
  }

  // ----- book portal -----

  // A book's page on the portal: cover, title, a few lines and a clip that
  // plays by itself (the app's frame allows autoplay and full screen). Tests
  // may put their own page in a book's place through the control switches.
  function portalRoute(method, url) {
    if (method !== 'GET' && method !== 'HEAD') return textReply(405, 'method not allowed');
    const m = /^\/books\/([^/]+)\/$/.exec(url.pathname);
    let slug;
    try {
      slug = m && decodeURIComponent(m[1]);
    } catch {
      slug = null;
    }
    if (!slug) return textReply(404, 'not found');
    if (Object.hasOwn(state.portalPages, slug)) return htmlReply(state.portalPages[slug]);
    const doc = library.bookDocs.get(slug);
    return doc ? htmlReply(portalPage(withMediaBase(doc, mediaBase))) : textReply(404, 'not found');
  }

  // ----- control -----

  function controlState() {
    return {
      offline: state.offline,
      faults: state.faults,
      held: state.held.map((h) => h.path),
      random: state.random,
      onboarding: state.onboarding,
      portalPages: Object.keys(state.portalPages),
      declaredSizes: state.declaredSizes,
      requests: state.log,
      apiPort,
      controlPort: control.address()?.port ?? null,
    };
  }

  async function applyControl(body) {
    if (body.release || body.reset) {
      // Held requests go on as if never held.
      for (const h of state.held.splice(0)) h.release();
    }
    if (body.reset) {
      // The port's real state must survive the reset, or going online would find nothing to reopen.
      const wasOffline = state.offline;
      resetState();
      state.offline = wasOffline;
      await setOffline(false);
    }
    if (body.faults !== undefined) {
      if (!Array.isArray(body.faults)) throw new Error('"faults" must be a list');
      state.faults = body.faults.map(checkFault);
    }
    if (body.random !== undefined) {
      if (body.random === null) {
        state.random = null;
      } else {
        if (typeof body.random !== 'object' || Array.isArray(body.random)) throw new Error('"random" must be an object or null');
        const r = { probability: 0.1, types: ['slow-head', 'trickle', 'drop', 'status'], prefix: '/', ...body.random };
        if (!(r.probability >= 0 && r.probability <= 1)) throw new Error('"probability" must be between 0 and 1');
        if (!Array.isArray(r.types) || r.types.length === 0) throw new Error('"types" must be a non-empty list');
        for (const t of r.types) if (!FAULT_TYPES.has(t)) throw new Error(`unknown fault type: ${t}`);
        state.random = r;
        state.rng = r.seed === undefined ? Math.random : mulberry32(Number(r.seed));
      }
    }
    if (body.portalPages !== undefined) {
      const pages = body.portalPages ?? {};
      if (typeof pages !== 'object' || Array.isArray(pages) || !Object.values(pages).every((v) => typeof v === 'string')) {
        throw new Error('"portalPages" must map book slugs to HTML texts');
      }
      state.portalPages = { ...pages };
    }
    if (body.declaredSizes !== undefined) {
      const sizes = body.declaredSizes ?? {};
      const size = (v) => v === null || (Number.isSafeInteger(v) && v >= 0);
      if (typeof sizes !== 'object' || Array.isArray(sizes) || !Object.values(sizes).every(size)) {
        throw new Error('"declaredSizes" must map media paths to sizes in bytes or null');
      }
      state.declaredSizes = { ...sizes };
    }
    if (body.offline !== undefined) await setOffline(Boolean(body.offline));
  }

  async function controlRoute(method, url, body) {
    if (url.pathname !== '/__control' && url.pathname !== '/__control/') return notFound();
    if (method === 'GET') return json(200, controlState());
    if (method !== 'POST') return json(405, { detail: 'Método no permitido.' });
    if (body === undefined || body === null || typeof body !== 'object') return json(400, { detail: 'El cuerpo debe ser un objeto JSON.' });
    try {
      await applyControl(body);
    } catch (e) {
      return json(400, { detail: e.message });
    }
    return json(200, controlState());
  }

  // Offline closes the API port itself, so that connections are refused as they
  // would be with no network; the control port stays up to switch it back.
  async function setOffline(offline) {
    if (offline === state.offline) return;
    state.offline = offline;
    if (offline) {
      await new Promise((resolve) => {
        api.close(() => resolve());
        api.closeAllConnections();
      });
    } else {
      await listen(api, apiPort, host);
    }
  }

  // ----- request handling -----

  function pickFault(method, pathname) {
    for (let i = 0; i < state.faults.length; i++) {
      const f = state.faults[i];
      if (!faultMatches(f, method, pathname)) continue;
      if (f.times !== undefined) {
        f.times -= 1;
        if (f.times <= 0) state.faults.splice(i, 1);
      }
      return f;
    }
    const r = state.random;
    if (r && pathname.startsWith(r.prefix) && state.rng() < r.probability) {
      const type = r.types[Math.floor(state.rng() * r.types.length)];
      return { type, random: true, status: r.status ?? 500, delayMs: r.delayMs, intervalMs: r.intervalMs, chunkBytes: r.chunkBytes };
    }
    return null;
  }

  async function handle(req, res, isControl) {
    const url = new URL(req.url, 'http://localhost');
    const method = req.method.toUpperCase();
    let body;
    try {
      body = await readBody(req);
    } catch {
      res.writeHead(413).end();
      return;
    }
    if (url.pathname.startsWith('/__control')) {
      send(res, method, await controlRoute(method, url, body), null);
      return;
    }
    if (isControl) {
      send(res, method, notFound(), null);
      return;
    }
    const fault = pickFault(method, url.pathname);
    const entry = { method, path: url.pathname + url.search, status: 0, fault: fault?.type ?? null };
    state.log.push(entry);
    if (state.log.length > LOG_LIMIT) state.log.shift();

    if (fault?.type === 'hangup') {
      req.socket.destroy();
      return;
    }
    if (fault?.type === 'slow-head') await sleep(fault.delayMs ?? 3000);
    if (fault?.type === 'hold') {
      // Until the control releases it: a test holds a busy state for as long as it looks at it.
      await new Promise((release) => state.held.push({ path: url.pathname, release }));
    }
    let reply;
    if (fault?.type === 'status') {
      const status = fault.status ?? 500;
      reply = url.pathname.startsWith('/api/') ? json(status, { detail: `Fallo simulado (${status}).` }) : textReply(status, `simulated ${status}`);
    } else if (url.pathname.startsWith('/api/')) {
      reply = apiRoute(method, url, body, req);
    } else if (url.pathname.startsWith('/aulavera/')) {
      reply = mediaRoute(method, url, req);
    } else if (url.pathname.startsWith('/books/')) {
      reply = portalRoute(method, url);
    } else {
      reply = notFound();
    }
    if (fault?.type === 'empty') reply = { status: 200, headers: { 'Content-Type': reply.headers['Content-Type'] ?? 'application/octet-stream' }, body: Buffer.alloc(0) };
    entry.status = reply.status;
    await send(res, method, reply, fault);
  }

  async function send(res, method, reply, fault) {
    const headers = { ...reply.headers, 'Content-Length': reply.body.length, 'Access-Control-Allow-Origin': '*' };
    if (res.destroyed) return;
    res.writeHead(reply.status, headers);
    if (method === 'HEAD' || reply.body.length === 0) {
      res.end();
      return;
    }
    if (fault?.type === 'drop') {
      const after = Math.min(fault.afterBytes ?? Math.floor(reply.body.length / 2), reply.body.length - 1);
      res.write(reply.body.subarray(0, after), () => res.socket?.destroy());
      return;
    }
    if (fault?.type === 'trickle') {
      const chunk = Math.max(1, fault.chunkBytes ?? 1024);
      const interval = fault.intervalMs ?? 250;
      for (let off = 0; off < reply.body.length; off += chunk) {
        if (res.destroyed) return;
        if (off > 0) await sleep(interval);
        if (res.destroyed) return;
        res.write(reply.body.subarray(off, off + chunk));
      }
      res.end();
      return;
    }
    res.end(reply.body);
  }

  await listen(api, apiPort, host);
  apiPort = api.address().port;
  publicBase = (options.publicBase ?? `http://${urlHost}:${apiPort}`).replace(/\/+$/, '');
  mediaBase = `${publicBase}/aulavera`;
  const controlPort = options.controlPort === undefined ? apiPort + 1 : options.controlPort;
  if (controlPort !== null) await listen(control, controlPort, host);

  return {
    apiBase: publicBase,
    mediaBase,
    apiPort,
    controlBase: controlPort === null ? null : `http://${urlHost}:${control.address().port}`,
    control: (body) => applyControl(body).then(controlState),
    state: controlState,
    async close() {
      for (const h of state.held.splice(0)) h.release();
      await Promise.all([api, control].map((s) => new Promise((resolve) => {
        if (!s.listening) return resolve();
        s.close(() => resolve());
        s.closeAllConnections();
      })));
    },
  };
}

function textReply(status, text) {
  return { status, headers: { 'Content-Type': 'text/plain; charset=utf-8' }, body: Buffer.from(text) };
}

function htmlReply(html) {
  return { status: 200, headers: { 'Content-Type': 'text/html; charset=utf-8' }, body: Buffer.from(html) };
}

const escapeHtml = (text) =>
  String(text ?? '').replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' })[c]);

// `book` is a stored book document with its media addresses filled in.
function portalPage(book) {
  const { detail, pages } = book;
  const title = escapeHtml(detail.title);
  const cover = escapeHtml(detail.metadata?.cover_image ?? '');
  const clip = pages?.[0]?.content?.videoSegments?.[0];
  const lines = [detail.description, detail.metadata?.longDescription].filter(Boolean).map((t) => `<p>${escapeHtml(t)}</p>`);
  return `<!doctype html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${title}</title>
<style>
  body { margin: 0; font: 18px/1.5 sans-serif; color: #1f2937; background: #fffbeb; }
  main { max-width: 48rem; margin: 0 auto; padding: 1.5rem; display: grid; gap: 1rem; grid-template-columns: 12rem 1fr; align-items: start; }
  img { width: 12rem; border-radius: 0.75rem; box-shadow: 0 4px 12px rgba(0, 0, 0, 0.2); }
  h1 { margin: 0 0 0.5rem; font-size: 2rem; }
  video { grid-column: 1 / -1; width: 100%; max-height: 20rem; background: #000; border-radius: 0.75rem; }
</style>
</head>
<body>
<main>
<img src="${cover}" alt="Portada de ${title}">
<div><h1>${title}</h1>${lines.join('')}</div>
${clip ? `<video controls autoplay loop playsinline aria-label="Vídeo de ${title}" src="${escapeHtml(clip.webmUrl ?? clip.mp4Url)}"></video>` : ''}
</main>
</body>
</html>
`;
}

// One range "a-b", "a-" or "-n"; several ranges are answered with the whole file.
function parseRange(header, size) {
  const m = /^bytes=(\d*)-(\d*)$/.exec(header.trim());
  if (!m || (m[1] === '' && m[2] === '')) return null;
  let start;
  let end;
  if (m[1] === '') {
    const n = Number(m[2]);
    if (n === 0) return 'unsatisfiable';
    start = Math.max(size - n, 0);
    end = size - 1;
  } else {
    start = Number(m[1]);
    end = m[2] === '' ? size - 1 : Math.min(Number(m[2]), size - 1);
    if (start >= size || end < start) return 'unsatisfiable';
  }
  return { start, end };
}

function readBody(req) {
  return new Promise((resolve, reject) => {
    const chunks = [];
    let size = 0;
    req.on('data', (c) => {
      size += c.length;
      if (size > MAX_BODY) {
        reject(new Error('too large'));
        req.destroy();
      } else {
        chunks.push(c);
      }
    });
    req.on('end', () => {
      if (size === 0) return resolve(null);
      try {
        resolve(JSON.parse(Buffer.concat(chunks).toString('utf8')));
      } catch {
        resolve(undefined); // present but not JSON
      }
    });
    req.on('error', reject);
  });
}

function listen(server, port, host) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      resolve();
    });
  });
}

function parseArgs(argv) {
  const opts = {};
  for (let i = 0; i < argv.length; i++) {
    const a = argv[i];
    const value = () => {
      if (i + 1 >= argv.length) throw new Error(`${a} needs a value`);
      return argv[++i];
    };
    if (a === '--port') opts.port = Number(value());
    else if (a === '--host') opts.host = value();
    else if (a === '--control-port') opts.controlPort = Number(value());
    else if (a === '--public-base') opts.publicBase = value();
    else if (a === '--settings') opts.settingsFile = value();
    else throw new Error(`unknown option: ${a}`);
  }
  return opts;
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  try {
    const opts = parseArgs(process.argv.slice(2));
    const settings = readSettings(opts.settingsFile);
    const server = await startServer({ ...opts, settings });
    console.log(`content API  ${server.apiBase}/api/`);
    console.log(`media        ${server.mediaBase}/`);
    console.log(`control      ${server.controlBase}/__control`);
    console.log(settings.password
      ? `sample account ${settings.email} (password from the service settings)`
      : 'sample account disabled: set AUL_SAMPLE_PASSWORD or "password" in tools/sample-service/settings.json');
    const stop = () => server.close().then(() => process.exit(0));
    process.on('SIGINT', stop);
    process.on('SIGTERM', stop);
  } catch (e) {
    console.error(`sample-service: ${e.message}`);
    process.exit(1);
  }
}
