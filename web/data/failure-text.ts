// What a failure says on screen. The host's and the web view's own texts name
// addresses, status codes and system errors ("HTTP 404 Not Found fetching
// http://…"): they go to the diagnostic log only, and a child and a family
// read one of these Spanish sentences, each saying what to do.
import { ApiError } from './api-client';

export type FailureKind =
  | 'offline'
  | 'timeout'
  | 'not-found'
  | 'refused'
  | 'busy'
  | 'server'
  | 'http'
  | 'too-large'
  | 'unreadable'
  | 'disk-full'
  | 'storage'
  | 'unknown';

/** Each kind as a reason (to follow "No se pudo …: ") and what to do about it. */
const KINDS: Record<FailureKind, { reason: string; advice: string }> = {
  offline: { reason: 'el servidor no responde', advice: 'Verifica tu internet e intenta de nuevo.' },
  timeout: { reason: 'el servidor tarda demasiado en responder', advice: 'Verifica tu internet e intenta de nuevo.' },
  'not-found': { reason: 'este contenido no está en el servidor', advice: 'Intenta de nuevo más tarde.' },
  refused: { reason: 'el servidor no dejó abrir este contenido', advice: 'Intenta de nuevo más tarde.' },
  busy: { reason: 'el servidor está muy ocupado', advice: 'Espera un minuto e intenta de nuevo.' },
  server: { reason: 'el servidor tiene un problema', advice: 'Intenta de nuevo en unos minutos.' },
  http: { reason: 'el servidor no entregó este contenido', advice: 'Intenta de nuevo más tarde.' },
  'too-large': { reason: 'este contenido es demasiado grande para abrirlo', advice: 'Intenta de nuevo más tarde.' },
  unreadable: { reason: 'lo que envió el servidor no se pudo leer', advice: 'Intenta de nuevo más tarde.' },
  'disk-full': { reason: 'no queda espacio en el disco', advice: 'Libera espacio e intenta de nuevo.' },
  storage: {
    reason: 'Aulavera no puede escribir en su carpeta de datos',
    advice: 'Cierra Aulavera, vuelve a abrirla e intenta de nuevo.',
  },
  unknown: { reason: 'algo no salió bien', advice: 'Intenta de nuevo.' },
};

/** The host's own sentence for a server it cannot reach, the one kept for every such failure. */
export const OFFLINE_MESSAGE =
  'Sin conexión al servidor (el servidor no responde). Verifica tu internet e intenta de nuevo.';

// Texts of the program's own that already speak to the user: shown as they
// are, less any technical detail in parentheses after them.
const KEPT: RegExp[] = [
  /^No queda espacio en el disco: la descarga (se detuvo|no pudo empezar)\. Libera espacio e intenta de nuevo\./,
  /^No se pudo actualizar: el servidor no responde\. .*$/s,
  /^\d+ archivo\(s\) no se pudieron descargar\. Reintenta — lo ya descargado no se repite\.$/,
  /^Fascículo no descargado: .*$/s,
];

// Sentences of the program's own around a failure's text: the text becomes a reason.
const WRAPPED: Array<{ pattern: RegExp; render: (reason: string, advice: string) => string }> = [
  {
    pattern: /^El contenido no se pudo guardar: (.*)\. Reintenta con conexión\.$/s,
    render: (reason) => `El contenido no se pudo guardar: ${reason}. Reintenta con conexión.`,
  },
  {
    pattern: /^No se pudo preparar la base local: (.*)$/s,
    render: (reason, advice) => `No se pudo preparar la base local: ${reason}. ${advice}`,
  },
];

// Tried in this order: a text can match several (a manifest read that timed out).
const KIND_TEXTS: Array<[RegExp, FailureKind]> = [
  [/no queda espacio|no space left|disk is full|disk quota|enospc/, 'disk-full'],
  [
    /readonly database|read-only file system|permission denied|database (table )?is locked|disk image is malformed|not a database|newer version of aulavera|failed to create base dir|app data dir|app_data_dir|no se pudo reparar el diario|failed to delete|no se pudo apartar/,
    'storage',
  ],
  [/larger than|too large|supera \d+ mib|demasiado larga|demasiadas páginas|over the limit/, 'too-large'],
  [/timed out|timeout|time-out/, 'timeout'],
  [
    /sin conexión|network error|error de red|resolve|connect|dns|empty reply|recv failure|send failure|failed to read body|no response|load failed|networkerror/,
    'offline',
  ],
  [
    /json|unexpected (token|end|eof|character|identifier)|invalid type|missing field|no se pudo leer|no es una lista|página vacía|is not an object|is not a function|undefined is not|cannot read/,
    'unreadable',
  ],
];

/** A failure's own text, for the diagnostic log: an error's message, else the value as text. */
export function failureDetail(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

function statusKind(status: number): FailureKind {
  if (status === 404 || status === 410) return 'not-found';
  if (status === 401 || status === 403) return 'refused';
  if (status === 429 || status === 503) return 'busy';
  if (status >= 500) return 'server';
  return 'http';
}

// A text these rules already made (a message shown once, and stored again) reads as its own kind.
const OWN_KINDS = (Object.keys(KINDS) as FailureKind[]).filter((kind) => kind !== 'unknown');

function ownEnding(text: string): boolean {
  return text === OFFLINE_MESSAGE || OWN_KINDS.some((kind) => text.endsWith(`${KINDS[kind].reason}. ${KINDS[kind].advice}`));
}

export function failureKind(error: unknown): FailureKind {
  if (error instanceof ApiError) return statusKind(error.status);
  const text = failureDetail(error).toLowerCase();
  const own = OWN_KINDS.find((kind) => text.includes(KINDS[kind].reason.toLowerCase()));
  if (own) return own;
  for (const [pattern, kind] of KIND_TEXTS.slice(0, 4)) if (pattern.test(text)) return kind;
  // "HTTP 404 Not Found fetching …", "manifest HTTP 503 Service Unavailable para …".
  const status = /\bhttp (\d{3})\b/.exec(text);
  if (status) return statusKind(Number(status[1]));
  for (const [pattern, kind] of KIND_TEXTS.slice(4)) if (pattern.test(text)) return kind;
  return 'unknown';
}

/**
 * Whether the connection may be what failed: only then is checking the internet,
 * or downloading for reading without it, worth suggesting (never for content the
 * server says it does not have or will not give).
 */
export function mayBeTheConnection(error: unknown): boolean {
  const kind = failureKind(error);
  return kind === 'offline' || kind === 'timeout' || kind === 'unknown';
}

/** The reason and the advice of a failure, for a sentence that says what could not be done. */
export function failureReason(error: unknown): { reason: string; advice: string } {
  return KINDS[failureKind(error)];
}

const sentence = (text: string) => text.charAt(0).toUpperCase() + text.slice(1);

/**
 * What the screen says of a failure: the program's own sentences as they are,
 * anything else as the Spanish sentence of its kind.
 */
export function failureMessage(error: unknown): string {
  const text = failureDetail(error).trim();
  if (ownEnding(text)) return text;
  for (const pattern of KEPT) {
    const kept = pattern.exec(text);
    if (kept) return kept[0];
  }
  for (const { pattern, render } of WRAPPED) {
    const wrapped = pattern.exec(text);
    if (wrapped) {
      const { reason, advice } = failureReason(wrapped[1]);
      return render(reason, advice);
    }
  }
  const kind = failureKind(error);
  if (kind === 'offline') return OFFLINE_MESSAGE;
  return `${sentence(KINDS[kind].reason)}. ${KINDS[kind].advice}`;
}

/** "{what}: {reason}. {advice}", e.g. "No se pudo iniciar sesión: el servidor tiene un problema. Intenta…". */
export function failedTo(what: string, error: unknown): string {
  const { reason, advice } = failureReason(error);
  return `${what}: ${reason}. ${advice}`;
}

/** Logs a failure's whole detail under `tag` and gives the words the screen shows of it. */
export function reportFailure(tag: string, error: unknown): string {
  console.error(tag, failureDetail(error));
  return failureMessage(error);
}
