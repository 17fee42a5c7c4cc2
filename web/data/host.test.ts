import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Channel, convertFileSrc, getVersion, invoke } from './host';

const postMessage = vi.fn<(message: unknown) => Promise<unknown>>();

beforeEach(() => {
  postMessage.mockReset();
  window.webkit = { messageHandlers: { aulavera: { postMessage } } };
});

afterEach(() => {
  delete window.webkit;
});

describe('invoke', () => {
  it('posts the command with its arguments and resolves with the answer', async () => {
    postMessage.mockResolvedValue({ ok: 1 });
    await expect(invoke('get_thing', { slug: 'la-yuca', n: 2 })).resolves.toEqual({ ok: 1 });
    expect(postMessage).toHaveBeenCalledWith({ cmd: 'get_thing', args: { slug: 'la-yuca', n: 2 } });
  });

  it('sends an empty object when there are no arguments', async () => {
    postMessage.mockResolvedValue(null);
    await invoke('ping');
    expect(postMessage).toHaveBeenCalledWith({ cmd: 'ping', args: {} });
  });

  it('passes a channel as its id', async () => {
    postMessage.mockResolvedValue(null);
    const channel = new Channel<string>();
    await invoke('download_content', { onEvent: channel });
    expect(postMessage).toHaveBeenCalledWith({
      cmd: 'download_content',
      args: { onEvent: { __aulChannel: channel.id } },
    });
    channel.close();
  });

  it('turns a binary answer into bytes', async () => {
    postMessage.mockResolvedValue(new Uint8Array([1, 2, 3]).buffer);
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

  it('rejects with a text when the bridge is missing', async () => {
    delete window.webkit;
    await expect(invoke('anything')).rejects.toBe('host bridge unavailable');
  });

  it('asks the application plug-in for the version', async () => {
    postMessage.mockResolvedValue('1.1.1');
    await expect(getVersion()).resolves.toBe('1.1.1');
    expect(postMessage).toHaveBeenCalledWith({ cmd: 'plugin:app|version', args: {} });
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
