import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Channel, MAX_ARGUMENT_DEPTH, convertFileSrc, getVersion, invoke } from './host';

const postMessage = vi.fn<(message: unknown) => Promise<unknown>>();

beforeEach(() => {
  postMessage.mockReset();
  window.webkit = { messageHandlers: { aulavera: { postMessage } } };
  window.__aulBridgeKey = 'k3y';
});

afterEach(() => {
  delete window.webkit;
  delete window.__aulBridgeKey;
});

describe('invoke', () => {
  it('posts the command with its arguments and resolves with the answer', async () => {
    postMessage.mockResolvedValue('{"ok":1}');
    await expect(invoke('get_thing', { slug: 'la-yuca', n: 2 })).resolves.toEqual({ ok: 1 });
    expect(postMessage).toHaveBeenCalledWith({ cmd: 'get_thing', args: { slug: 'la-yuca', n: 2 }, key: 'k3y' });
  });

  it('sends an empty object when there are no arguments', async () => {
    postMessage.mockResolvedValue('null');
    await invoke('ping');
    expect(postMessage).toHaveBeenCalledWith({ cmd: 'ping', args: {}, key: 'k3y' });
  });

  it('passes a channel as its id', async () => {
    postMessage.mockResolvedValue('null');
    const channel = new Channel<string>();
    await invoke('download_content', { onEvent: channel });
    expect(postMessage).toHaveBeenCalledWith({
      cmd: 'download_content',
      args: { onEvent: { __aulChannel: channel.id } },
      key: 'k3y',
    });
    channel.close();
  });

  it.each([
    ['a buffer', () => new Uint8Array([1, 2, 3]).buffer],
    ['the bridge form', () => JSON.stringify({ __aulBytes: btoa(String.fromCharCode(1, 2, 3)) })],
  ])('turns a binary answer (%s) into bytes', async (_name, answer) => {
    postMessage.mockResolvedValue(answer());
    const bytes = await invoke<Uint8Array>('read_file');
    expect(bytes).toBeInstanceOf(Uint8Array);
    expect(Array.from(bytes)).toEqual([1, 2, 3]);
  });

  it.each([
    ['an error object', new Error('http_json: URL not allowed: x'), 'http_json: URL not allowed: x'],
    ['a plain text', 'invalid slug', 'invalid slug'],
    ['a text with spaces and accents', ' falló la descarga ', ' falló la descarga '],
  ])('rejects with the exact host text when the host answers %s', async (_label, rejection, text) => {
    postMessage.mockRejectedValue(rejection);
    const failure = await invoke('anything').catch((e: unknown) => e);
    expect(failure).toBe(text);
  });

  const nested = (depth: number): unknown => {
    let value: unknown = 1;
    for (let i = 0; i < depth; i++) value = [value];
    return value;
  };
  it.each<[string, Record<string, unknown>, string]>([
    ['a function', { values: [() => 1] }, 'argumento no válido "0": una función no puede enviarse al programa'],
    ['a Symbol', { db: Symbol('x') }, 'argumento no válido "db": una Symbol no puede enviarse al programa'],
    ['nesting 100,000 deep', { values: nested(100_000) }, `argumentos anidados a más de ${MAX_ARGUMENT_DEPTH} niveles`],
    ['nesting one past the limit', { v: nested(MAX_ARGUMENT_DEPTH) }, `argumentos anidados a más de ${MAX_ARGUMENT_DEPTH} niveles`],
  ])('rejects %s before posting anything', async (_name, args, text) => {
    await expect(invoke('plugin:sql|select', args)).rejects.toBe(text);
    expect(postMessage).not.toHaveBeenCalled();
  });

  it('posts nesting up to the limit', async () => {
    postMessage.mockResolvedValue('null');
    await invoke('x', { v: nested(MAX_ARGUMENT_DEPTH - 1) });
    expect(postMessage).toHaveBeenCalledTimes(1);
  });

  it('rejects with a text when the bridge is missing', async () => {
    delete window.webkit;
    await expect(invoke('anything')).rejects.toBe('host bridge unavailable');
  });

  it('asks the application plug-in for the version', async () => {
    postMessage.mockResolvedValue('"1.1.1"');
    await expect(getVersion()).resolves.toBe('1.1.1');
    expect(postMessage).toHaveBeenCalledWith({ cmd: 'plugin:app|version', args: {}, key: 'k3y' });
  });
});

describe('Channel', () => {
  it('receives the host batches addressed to it, in order', () => {
    const got: unknown[] = [];
    const other: unknown[] = [];
    const a = new Channel<unknown>((m) => got.push(m));
    const b = new Channel<unknown>((m) => other.push(m));
    window.__aulHost!.deliver([
      [a.id, { type: 'started' }],
      [b.id, 'x'],
      [9999, 'nobody'],
      [a.id, [1, 2]],
    ]);
    expect(got).toEqual([{ type: 'started' }, [1, 2]]);
    expect(other).toEqual(['x']);
    a.close();
    b.close();
  });

  it('drops messages after close', () => {
    const listener = vi.fn();
    const channel = new Channel(listener);
    channel.close();
    window.__aulHost!.deliver([[channel.id, 'late']]);
    expect(listener).not.toHaveBeenCalled();
  });

  it('keeps delivering when one listener throws', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const after = vi.fn();
    const bad = new Channel(() => {
      throw new Error('listener bug');
    });
    const good = new Channel(after);
    window.__aulHost!.deliver([
      [bad.id, 1],
      [good.id, 2],
    ]);
    expect(after).toHaveBeenCalledWith(2);
    expect(error).toHaveBeenCalled();
    error.mockRestore();
    bad.close();
    good.close();
  });

  it('gives every channel its own id', () => {
    const a = new Channel();
    const b = new Channel();
    expect(a.id).not.toBe(b.id);
    a.close();
    b.close();
  });
});

describe('convertFileSrc', () => {
  it.each([
    ['/home/ana/.local/share/org.aulavera.app/book/la-yuca/p1.webp', undefined,
      'asset://localhost/%2Fhome%2Fana%2F.local%2Fshare%2Forg.aulavera.app%2Fbook%2Fla-yuca%2Fp1.webp'],
    ['/data/mi libro/canción #1.mp3', 'stream', 'stream://localhost/%2Fdata%2Fmi%20libro%2Fcanci%C3%B3n%20%231.mp3'],
    ['/a?b=c&d', 'asset', 'asset://localhost/%2Fa%3Fb%3Dc%26d'],
  ])('encodes %s as one component', (path, protocol, expected) => {
    expect(convertFileSrc(path, protocol)).toBe(expected);
  });
});

describe('convertFileSrc with the host\'s key for local files', () => {
  afterEach(() => {
    delete window.__aulFileKey;
    delete window.__aulMediaEndpoint;
  });

  it('puts the key before the encoded path, on either scheme', () => {
    window.__aulFileKey = 'k3y';
    expect(convertFileSrc('/d/book/la-yuca/p1.webp')).toBe('asset://localhost/k3y/%2Fd%2Fbook%2Fla-yuca%2Fp1.webp');
    expect(convertFileSrc('/d/x/clip.webm', 'stream')).toBe('stream://localhost/k3y/%2Fd%2Fx%2Fclip.webm');
    // The media endpoint has a token of its own.
    window.__aulMediaEndpoint = 'http://127.0.0.1:41234/t0k';
    expect(convertFileSrc('/d/x/clip.webm', 'stream')).toBe('http://127.0.0.1:41234/t0k/%2Fd%2Fx%2Fclip.webm');
  });
});

describe('convertFileSrc with the media endpoint', () => {
  const endpoint = 'http://127.0.0.1:41234/0123456789abcdef0123456789abcdef';

  beforeEach(() => {
    window.__aulMediaEndpoint = endpoint;
  });

  afterEach(() => {
    delete window.__aulMediaEndpoint;
  });

  it.each([
    ['/d/book/la-yuca/v/clip.webm', 'stream'],
    ['/d/book/la-yuca/v/clip.mp4', 'stream'],
    ['/d/book/la-yuca/v/CLIP.MOV', 'asset'],
    ['/d/book/la-yuca/a/narración 1.mp3', 'asset'],
    ['/d/fasciculo/f/a/x.m4a', 'asset'],
    ['/d/fasciculo/f/a/x.aac', undefined],
    ['/d/fasciculo/f/a/x.ogg', 'asset'],
    ['/d/fasciculo/f/a/x.oga', 'asset'],
    ['/d/fasciculo/f/a/x.Opus', 'asset'],
    ['/d/fasciculo/f/a/x.wav', 'stream'],
  ])('sends %s (%s form) to the endpoint', (path, protocol) => {
    expect(convertFileSrc(path, protocol)).toBe(`${endpoint}/${encodeURIComponent(path)}`);
  });

  it.each([
    ['/d/book/la-yuca/p1.webp', 'asset', 'asset://localhost/%2Fd%2Fbook%2Fla-yuca%2Fp1.webp'],
    ['/d/book/la-yuca/p1.png', 'stream', 'stream://localhost/%2Fd%2Fbook%2Fla-yuca%2Fp1.png'],
    ['/d/book/mp4', 'stream', 'stream://localhost/%2Fd%2Fbook%2Fmp4'],
    ['/d/book.webm/cover', 'asset', 'asset://localhost/%2Fd%2Fbook.webm%2Fcover'],
    ['/d/book/clip.webm.part', 'stream', 'stream://localhost/%2Fd%2Fbook%2Fclip.webm.part'],
  ])('keeps %s on its own scheme', (path, protocol, expected) => {
    expect(convertFileSrc(path, protocol)).toBe(expected);
  });

  it('keeps the scheme forms when the host gives no endpoint', () => {
    delete window.__aulMediaEndpoint;
    expect(convertFileSrc('/d/book/x/clip.webm', 'stream')).toBe('stream://localhost/%2Fd%2Fbook%2Fx%2Fclip.webm');
    expect(convertFileSrc('/d/book/x/a.mp3')).toBe('asset://localhost/%2Fd%2Fbook%2Fx%2Fa.mp3');
  });
});
