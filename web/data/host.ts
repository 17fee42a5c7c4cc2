// The one module through which the interface reaches the host: commands,
// plug-in calls, channels and file addresses. Components never touch the
// bridge; tests replace this module.

type ReplyHandler = { postMessage(message: unknown): Promise<unknown> };

declare global {
  interface Window {
    webkit?: { messageHandlers?: Record<string, ReplyHandler | undefined> };
    __aulHost?: { deliver(batch: Array<[number, unknown]>): void };
    __aulMediaEndpoint?: string;
    __aulFileKey?: string;
    /** Given by the host to its own top-level document only; every call carries it. */
    __aulBridgeKey?: string;
  }
}

const HANDLER = 'aulavera';

/** Rejection value of a host call: the host's error text, unchanged. */
export type HostErrorText = string;

function bridge(): ReplyHandler {
  const handler = typeof window !== 'undefined' ? window.webkit?.messageHandlers?.[HANDLER] : undefined;
  if (!handler) throw 'host bridge unavailable';
  return handler;
}

// Byte replies cross the bridge as {"__aulBytes": base64}: WebKitGTK turns
// typed arrays in a reply into plain objects.
function toBytes(value: unknown): unknown {
  if (value && typeof value === 'object' && typeof (value as { __aulBytes?: unknown }).__aulBytes === 'string') {
    return Uint8Array.from(atob((value as { __aulBytes: string }).__aulBytes), (c) => c.charCodeAt(0));
  }
  if (value instanceof ArrayBuffer) return new Uint8Array(value);
  if (ArrayBuffer.isView(value)) return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
  return value;
}

/** Deepest nesting of arguments the host accepts; real calls stay far below it. */
export const MAX_ARGUMENT_DEPTH = 64;

// A JSON.stringify replacer that refuses what cannot cross to the host: a
// function or a Symbol (JSON would drop it silently) and nesting past the
// limit (the bridge would never answer).
function bridgeValue() {
  const depths = new WeakMap<object, number>();
  return function (this: unknown, key: string, value: unknown): unknown {
    if (typeof value === 'function' || typeof value === 'symbol') {
      throw new TypeError(`argumento no válido "${key}": una ${typeof value === 'function' ? 'función' : 'Symbol'} no puede enviarse al programa`);
    }
    if (value !== null && typeof value === 'object') {
      const depth = (typeof this === 'object' && this !== null ? (depths.get(this) ?? 0) : 0) + 1;
      if (depth > MAX_ARGUMENT_DEPTH) throw new RangeError(`argumentos anidados a más de ${MAX_ARGUMENT_DEPTH} niveles`);
      depths.set(value, depth);
    }
    return value;
  };
}

/**
 * Calls a host command (or "plugin:<name>|<command>") with a JSON object of
 * arguments. Resolves with its result; rejects with exactly the host's text.
 */
export async function invoke<T>(command: string, args: Record<string, unknown> = {}): Promise<T> {
  let handler: ReplyHandler;
  try {
    handler = bridge();
  } catch (e) {
    return Promise.reject(e);
  }
  try {
    // Channels serialise themselves through toJSON.
    const payload = JSON.parse(JSON.stringify(args ?? {}, bridgeValue()));
    // Answers arrive as JSON text.
    const answer = await handler.postMessage({ cmd: command, args: payload, key: window.__aulBridgeKey });
    return toBytes(typeof answer === 'string' ? JSON.parse(answer) : answer) as T;
  } catch (e) {
    throw e instanceof Error ? e.message : String(e);
  }
}

const channels = new Map<number, Channel<unknown>>();
let nextChannelId = 1;

/** Host-to-page event stream passed as a command argument. */
export class Channel<T> {
  readonly id: number;
  onmessage: (message: T) => void;

  constructor(onmessage: (message: T) => void = () => {}) {
    this.id = nextChannelId++;
    this.onmessage = onmessage;
    channels.set(this.id, this as Channel<unknown>);
  }

  /** Stops delivery; the host's later sends are dropped. */
  close(): void {
    channels.delete(this.id);
  }

  toJSON(): { __aulChannel: number } {
    return { __aulChannel: this.id };
  }
}

if (typeof window !== 'undefined') {
  window.__aulHost = {
    deliver(batch) {
      for (const [id, message] of batch) {
        const channel = channels.get(id);
        if (!channel) continue;
        try {
          channel.onmessage(message);
        } catch (e) {
          console.error('[host] channel listener failed:', e);
        }
      }
    },
  };
}

// The webview's media player loads only http addresses, so downloaded audio
// and video go through the host's loopback endpoint whichever form was asked.
const MEDIA_EXTENSIONS = new Set(['mp3', 'm4a', 'aac', 'ogg', 'oga', 'opus', 'wav', 'webm', 'mp4', 'mov']);

function isMediaFile(filePath: string): boolean {
  const name = filePath.slice(Math.max(filePath.lastIndexOf('/'), filePath.lastIndexOf('\\')) + 1);
  const dot = name.lastIndexOf('.');
  return dot >= 0 && MEDIA_EXTENSIONS.has(name.slice(dot + 1).toLowerCase());
}

/**
 * Address of a local file for the webview: "<protocol>://localhost/" + the
 * host's key for the document, when it gives one, + "/" + the encoded path
 * (the host answers no other frame); audio and video files get the media
 * endpoint + "/" + the encoded path when the host provides one.
 */
export function convertFileSrc(filePath: string, protocol = 'asset'): string {
  const endpoint = typeof window !== 'undefined' ? window.__aulMediaEndpoint : undefined;
  if (endpoint && isMediaFile(filePath)) return `${endpoint}/${encodeURIComponent(filePath)}`;
  const key = typeof window !== 'undefined' ? window.__aulFileKey : undefined;
  return `${protocol}://localhost/${key ? `${key}/` : ''}${encodeURIComponent(filePath)}`;
}

/** Whether an address is a file served by the host's loopback media endpoint. */
export function isMediaEndpointAddress(url: string): boolean {
  const endpoint = typeof window !== 'undefined' ? window.__aulMediaEndpoint : undefined;
  return !!endpoint && url.startsWith(`${endpoint}/`);
}

/** The application's version, from the host's application-version query. */
export function getVersion(): Promise<string> {
  return invoke<string>('plugin:app|version');
}
