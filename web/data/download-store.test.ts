import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const host = vi.hoisted(() => ({
  channels: [] as Array<{ onmessage: (m: unknown) => void; closed: boolean }>,
}));
vi.mock('./build-config', () => ({ API_BASE_URL: 'https://api.test', MEDIA_BASE_URL: 'https://media.test/aulavera' }));
vi.mock('./host', () => ({
  invoke: vi.fn(),
  Channel: class {
    onmessage: (m: unknown) => void = () => {};
    closed = false;
    constructor() {
      host.channels.push(this);
    }
    close() {
      this.closed = true;
    }
  },
}));
vi.mock('./database', () => ({ getSetting: vi.fn() }));
vi.mock('./content-rows', () => ({
  insertDownloadingRow: vi.fn(),
  upsertAsset: vi.fn(),
  deleteContentRows: vi.fn(),
  releaseDownloadingRow: vi.fn(async () => {}),
}));
vi.mock('./documents', () => ({ storeDownloadedBook: vi.fn(), storeDownloadedFasciculo: vi.fn() }));

import { deleteContentRows, insertDownloadingRow, releaseDownloadingRow, upsertAsset } from './content-rows';
import { getSetting } from './database';
import { storeDownloadedBook, storeDownloadedFasciculo } from './documents';
import {
  type DownloadEvent,
  type DownloadState,
  assetKindOf,
  downloadStore,
  useDownloads,
} from './download-store';
import { invoke } from './host';
import { REFRESH_UNAVAILABLE_MESSAGE } from './download-records';

const API = 'https://api.test';

const invokeMock = vi.mocked(invoke);
const upsertMock = vi.mocked(upsertAsset);
const BOOKLET = { slug: 'lengua-espanola', kind: 'fasciculo' as const, title: 'Lengua Española G1' };
const BOOK = { slug: 'la-yuca', kind: 'book' as const, title: 'La Yuca' };
const M = 'https://media.test/aulavera/fasciculos/lengua-espanola';
const DIR = '/data/org.aulavera.app/fasciculo/lengua-espanola/aulavera/fasciculos/lengua-espanola';

const flush = () => new Promise((resolve) => setTimeout(resolve, 0));
const record = (slug = BOOKLET.slug): DownloadState | undefined => downloadStore.getState().progress[slug];

// [phase, downloadedBytes, totalBytes, assetsDone, totalAssets, failedAssets]
type Row = [string, number, number | null, number, number, number];
const brief = (r: DownloadState | undefined): Row | undefined =>
  r && [r.phase, r.downloadedBytes, r.totalBytes, r.assetsDone, r.totalAssets, r.failedAssets];

const ev = {
  started: (totalAssets: number, totalBytes: number | null): DownloadEvent => ({
    event: 'started',
    data: { totalAssets, totalBytes },
  }),
  progress: (downloadedBytes: number, totalBytes: number | null, assetsDone: number, totalAssets: number, currentAsset = ''): DownloadEvent => ({
    event: 'progress',
    data: { downloadedBytes, totalBytes, assetsDone, totalAssets, currentAsset },
  }),
  done: (file: string, sizeBytes: number, skipped = false, query = ''): DownloadEvent => ({
    event: 'assetDone',
    data: { url: `${M}/${file}${query}`, localPath: `${DIR}/${file}`, sizeBytes, skipped },
  }),
  failed: (file: string, message: string): DownloadEvent => ({ event: 'assetFailed', data: { url: `${M}/${file}`, message } }),
  complete: (...failed: string[]): DownloadEvent => ({
    event: 'complete',
    data: { slug: BOOKLET.slug, failedAssets: failed.map((f) => `${M}/${f}`) },
  }),
  error: (message: string): DownloadEvent => ({ event: 'error', data: { message } }),
};

/** Starts a download whose host call the test ends by hand. */
async function startDownload(item: { slug: string; kind: 'book' | 'fasciculo'; title: string } = BOOKLET) {
  let reply!: (error?: string) => void;
  invokeMock.mockImplementationOnce(
    () => new Promise((resolve, reject) => (reply = (error) => (error === undefined ? resolve(null) : reject(error)))),
  );
  const settled = downloadStore.getState().downloadContent(item);
  await flush();
  const channel = host.channels[host.channels.length - 1];
  return { settled, reply, send: (event: DownloadEvent) => channel.onmessage(event), channel };
}

let statusEvents: unknown[];
const onStatus = (e: Event) => statusEvents.push((e as CustomEvent).detail);

beforeEach(() => {
  vi.resetAllMocks();
  host.channels.length = 0;
  statusEvents = [];
  window.addEventListener('aul:fasciculo-status-changed', onStatus);
  downloadStore.setState(downloadStore.getInitialState(), true);
  vi.mocked(getSetting).mockResolvedValue(null);
  vi.mocked(insertDownloadingRow).mockResolvedValue(undefined);
  vi.mocked(releaseDownloadingRow).mockResolvedValue(undefined);
  upsertMock.mockResolvedValue(undefined);
  vi.mocked(deleteContentRows).mockResolvedValue(undefined);
  vi.mocked(storeDownloadedFasciculo).mockResolvedValue(undefined);
  vi.mocked(storeDownloadedBook).mockResolvedValue(undefined);
  for (const level of ['log', 'warn', 'error'] as const) vi.spyOn(console, level).mockImplementation(() => {});
});

afterEach(() => {
  window.removeEventListener('aul:fasciculo-status-changed', onStatus);
  vi.restoreAllMocks();
});

describe('assetKindOf', () => {
  it.each([
    ['https://m/a/Narracion.MP3', 'audio'],
    ['https://m/a/x.opus?v=2', 'audio'],
    ['https://m/a/x.webp', 'image'],
    ['https://m/a/x.svg?.mp3', 'image'],
    ['https://m/a/x.webm', 'video'],
    ['https://m/a/x.mov', 'video'],
    ['https://m/a/x.json', 'json'],
    ['https://m/a/x.pdf', 'other'],
    ['https://m/a/mp3', 'other'],
  ])('%s -> %s', (url, kind) => {
    expect(assetKindOf(url)).toBe(kind);
  });
});

describe('event sequences of one download', () => {
  const failText = (n: number) => `${n} archivo(s) no se pudieron descargar. Reintenta — lo ya descargado no se repite.`;
  const cases: Array<{
    name: string;
    steps: Array<[DownloadEvent, Row]>;
    reply?: string;
    final: { record?: Partial<DownloadState>; rows: string[]; ready: boolean };
  }> = [
    {
      name: 'every file arrives',
      steps: [
        [ev.started(2, 300), ['downloading', 0, 300, 0, 2, 0]],
        [ev.progress(100, 300, 0, 2, `${M}/p1.webp`), ['downloading', 100, 300, 0, 2, 0]],
        [ev.done('p1.webp', 100, false, '?v=3'), ['downloading', 100, 300, 1, 2, 0]],
        [ev.progress(300, 300, 1, 2, `${M}/p1.mp3`), ['downloading', 300, 300, 1, 2, 0]],
        [ev.done('p1.mp3', 200), ['downloading', 300, 300, 2, 2, 0]],
        [ev.progress(300, 300, 2, 2), ['downloading', 300, 300, 2, 2, 0]],
        [ev.complete(), ['downloading', 300, 300, 2, 2, 0]],
      ],
      final: { rows: [`${M}/p1.webp`, `${M}/p1.mp3`], ready: true },
    },
    {
      name: 'some files fail',
      steps: [
        [ev.started(3, null), ['downloading', 0, null, 0, 3, 0]],
        [ev.done('a.webp', 10), ['downloading', 0, null, 1, 3, 0]],
        [ev.failed('b.mp3', '500 Internal Server Error'), ['downloading', 0, null, 1, 3, 1]],
        [ev.failed('c.webm', 'connection reset'), ['downloading', 0, null, 1, 3, 2]],
        [ev.progress(10, null, 1, 3), ['downloading', 10, null, 1, 3, 2]],
        [ev.complete('b.mp3', 'c.webm'), ['downloading', 10, null, 1, 3, 2]],
      ],
      final: { record: { phase: 'error', errorMessage: failText(2), failedAssets: 2 }, rows: [`${M}/a.webp`], ready: false },
    },
    {
      name: 'the host fails before any file',
      steps: [[ev.error('manifest: 404 Not Found'), ['error', 0, null, 0, 0, 0]]],
      reply: 'manifest: 404 Not Found',
      final: { record: { phase: 'error', errorMessage: 'manifest: 404 Not Found' }, rows: [], ready: false },
    },
    {
      name: 'an empty manifest',
      steps: [
        [ev.started(0, null), ['downloading', 0, null, 0, 0, 0]],
        [ev.progress(0, null, 0, 0), ['downloading', 0, null, 0, 0, 0]],
        [ev.complete(), ['downloading', 0, null, 0, 0, 0]],
      ],
      final: { rows: [], ready: true },
    },
  ];

  it.each(cases)('$name', async ({ steps, reply, final }) => {
    const run = await startDownload();
    expect(brief(record())).toEqual(['connecting', 0, null, 0, 0, 0]);
    expect(invokeMock).toHaveBeenCalledWith('download_content', {
      slug: BOOKLET.slug,
      kind: 'fasciculo',
      includeSignLanguage: true,
      onEvent: run.channel,
    });
    for (const [event, after] of steps) {
      run.send(event);
      expect(brief(record()), event.event).toEqual(after);
    }
    run.reply(reply);
    await run.settled;
    await flush();

    expect(upsertMock.mock.calls.map(([row]) => row.remote_url)).toEqual(final.rows);
    if (final.ready) {
      expect(record()).toBeUndefined();
      expect(storeDownloadedFasciculo).toHaveBeenCalledWith(BOOKLET.slug, BOOKLET.title);
      expect(statusEvents).toEqual([{ slug: BOOKLET.slug, status: 'ready' }]);
    } else {
      expect(record()).toMatchObject(final.record!);
      expect(storeDownloadedFasciculo).not.toHaveBeenCalled();
      expect(statusEvents).toEqual([]);
    }
    // A failed attempt leaves no row saying "downloading".
    expect(vi.mocked(releaseDownloadingRow).mock.calls.every(([slug]) => slug === BOOKLET.slug)).toBe(true);
    expect(vi.mocked(releaseDownloadingRow).mock.calls.length > 0).toBe(!final.ready);
    expect(run.channel.closed).toBe(true);
  });

  it('writes each finished file as an assets row of the item', async () => {
    vi.spyOn(Date, 'now').mockReturnValue(1_700_000_000_000);
    const run = await startDownload();
    run.send(ev.started(1, 4096));
    run.send(ev.done('Sena 1.webm', 4096, true, '?token=x'));
    await flush();
    expect(upsertMock).toHaveBeenCalledWith({
      remote_url: `${M}/Sena 1.webm`,
      local_path: `${DIR}/Sena 1.webm`,
      fasciculo_slug: BOOKLET.slug,
      kind: 'video',
      size_bytes: 4096,
      downloaded_at: 1_700_000_000_000,
    });
  });

  it('a retry starts afresh and counts files found on disk like downloaded ones', async () => {
    const first = await startDownload();
    first.send(ev.started(2, null));
    first.send(ev.done('a.webp', 10));
    first.send(ev.failed('b.mp3', 'timeout'));
    first.send(ev.complete('b.mp3'));
    first.reply();
    await first.settled;
    await flush();
    expect(record()?.phase).toBe('error');
    upsertMock.mockClear();

    const retry = await startDownload();
    expect(record()).toEqual({ phase: 'connecting', downloadedBytes: 0, totalBytes: null, assetsDone: 0, totalAssets: 0, failedAssets: 0 });
    const steps: Array<[DownloadEvent, Row]> = [
      [ev.started(2, null), ['downloading', 0, null, 0, 2, 0]],
      // No progress events while the host skips present files.
      [ev.done('a.webp', 10, true), ['downloading', 0, null, 1, 2, 0]],
      [ev.progress(10, null, 1, 2, `${M}/b.mp3`), ['downloading', 10, null, 1, 2, 0]],
      [ev.done('b.mp3', 20), ['downloading', 10, null, 2, 2, 0]],
      [ev.progress(30, null, 2, 2), ['downloading', 30, null, 2, 2, 0]],
      [ev.complete(), ['downloading', 30, null, 2, 2, 0]],
    ];
    for (const [event, after] of steps) {
      retry.send(event);
      expect(brief(record()), event.event).toEqual(after);
    }
    retry.reply();
    await retry.settled;
    await flush();
    expect(upsertMock.mock.calls.map(([row]) => row.remote_url)).toEqual([`${M}/a.webp`, `${M}/b.mp3`]);
    expect(record()).toBeUndefined();
    expect(statusEvents).toEqual([{ slug: BOOKLET.slug, status: 'ready' }]);
  });

  it('a book is ingested as a book', async () => {
    const run = await startDownload(BOOK);
    run.send(ev.started(0, null));
    run.send(ev.complete());
    run.reply();
    await flush();
    expect(storeDownloadedBook).toHaveBeenCalledWith(BOOK.slug, BOOK.title);
    expect(storeDownloadedFasciculo).not.toHaveBeenCalled();
    expect(statusEvents).toEqual([{ slug: BOOK.slug, status: 'ready' }]);
  });
});

describe('failures', () => {
  it('a start row that cannot be written stops before the host is called', async () => {
    vi.mocked(insertDownloadingRow).mockRejectedValue(new Error('database is locked'));
    await downloadStore.getState().downloadContent(BOOKLET);
    expect(invokeMock).not.toHaveBeenCalled();
    expect(record()).toMatchObject({ phase: 'error', errorMessage: 'No se pudo preparar la base local: database is locked' });
    expect(releaseDownloadingRow).not.toHaveBeenCalled();
  });

  it.each([
    { name: 'a rejected command keeps the host text', fail: () => invokeMock.mockRejectedValue('failed to resolve app data dir: x'), text: 'failed to resolve app data dir: x' },
    { name: 'an unreadable setting', fail: () => vi.mocked(getSetting).mockRejectedValue(new Error('no such table: settings')), text: 'no such table: settings' },
  ])('$name', async ({ fail, text }) => {
    fail();
    await expect(downloadStore.getState().downloadContent(BOOKLET)).resolves.toBeUndefined();
    expect(record()).toMatchObject({ phase: 'error', errorMessage: text });
    expect(releaseDownloadingRow).toHaveBeenCalledWith(BOOKLET.slug);
    // No event will ever come to close it.
    expect(host.channels.at(-1)?.closed).toBe(true);
  });

  it('a document that cannot be stored leaves the item not ready', async () => {
    vi.mocked(storeDownloadedFasciculo).mockRejectedValue(new Error('HTTP 503'));
    const run = await startDownload();
    run.send(ev.started(1, 5));
    run.send(ev.done('a.webp', 5));
    run.send(ev.complete());
    run.reply();
    await flush();
    expect(record()).toMatchObject({
      phase: 'error',
      assetsDone: 1,
      errorMessage: 'El contenido no se pudo guardar: HTTP 503. Reintenta con conexión.',
    });
    expect(releaseDownloadingRow).toHaveBeenCalledWith(BOOKLET.slug);
    expect(statusEvents).toEqual([]);
  });
});

describe('sign-language switch', () => {
  it.each([
    [null, true],
    ['0', false],
    ['1', true],
    ['', true],
    ['no', true],
  ])('stored %j -> includeSignLanguage %s', async (stored, include) => {
    vi.mocked(getSetting).mockResolvedValue(stored);
    invokeMock.mockResolvedValue(null);
    await downloadStore.getState().downloadContent(BOOKLET);
    expect(getSetting).toHaveBeenCalledWith('download_sign_language');
    expect(invokeMock.mock.calls[0][1]).toMatchObject({ includeSignLanguage: include });
  });
});

describe('write queue', () => {
  it('writes rows one at a time in event order and turns ingesting only when the last is written', async () => {
    const pending: Array<(fail?: boolean) => void> = [];
    upsertMock.mockImplementation(
      () => new Promise<void>((resolve, reject) => pending.push((fail) => (fail ? reject(new Error('disk full')) : resolve()))),
    );
    const run = await startDownload();
    run.send(ev.started(3, null));
    run.send(ev.done('1.webp', 1));
    run.send(ev.done('2.mp3', 1));
    run.send(ev.done('3.webm', 1));
    run.send(ev.complete());
    run.reply();
    await run.settled;

    await flush();
    expect(upsertMock).toHaveBeenCalledTimes(1);
    pending[0](true); // a failed row is logged and the queue goes on
    await flush();
    expect(upsertMock).toHaveBeenCalledTimes(2);
    pending[1]();
    await flush();
    expect(upsertMock).toHaveBeenCalledTimes(3);
    expect(record()?.phase).toBe('downloading');
    expect(storeDownloadedFasciculo).not.toHaveBeenCalled();
    pending[2]();
    await flush();

    expect(upsertMock.mock.calls.map(([row]) => row.remote_url)).toEqual([`${M}/1.webp`, `${M}/2.mp3`, `${M}/3.webm`]);
    expect(console.error).toHaveBeenCalledWith('[downloadStore] upsertAsset failed', `${M}/1.webp`, expect.any(Error));
    expect(storeDownloadedFasciculo).toHaveBeenCalled();
    expect(record()).toBeUndefined();
  });

  it('the promise settles while the ingestion still runs', async () => {
    let ingest!: () => void;
    vi.mocked(storeDownloadedFasciculo).mockReturnValue(new Promise<void>((resolve) => (ingest = resolve)));
    const run = await startDownload();
    run.send(ev.started(0, null));
    run.send(ev.complete());
    run.reply();
    await run.settled;
    await flush();
    expect(record()?.phase).toBe('ingesting');
    ingest();
    await flush();
    expect(record()).toBeUndefined();
    expect(statusEvents).toEqual([{ slug: BOOKLET.slug, status: 'ready' }]);
  });
});

describe('a second download of a running item', () => {
  it.each(['connecting', 'downloading', 'ingesting'] as const)('is ignored while %s', async (phase) => {
    const running: DownloadState = { phase, downloadedBytes: 5, totalBytes: 10, assetsDone: 1, totalAssets: 2, failedAssets: 0 };
    downloadStore.setState({ progress: { [BOOKLET.slug]: running } });
    await downloadStore.getState().downloadContent(BOOKLET);
    expect(insertDownloadingRow).not.toHaveBeenCalled();
    expect(invokeMock).not.toHaveBeenCalled();
    expect(record()).toBe(running);
  });

  it('is ignored when asked twice at once, and allowed again after an error', async () => {
    const run = await startDownload();
    await downloadStore.getState().downloadContent(BOOKLET);
    expect(invokeMock).toHaveBeenCalledTimes(1);
    run.send(ev.error('manifest: 500 Internal Server Error'));
    run.reply('manifest: 500 Internal Server Error');
    await run.settled;

    invokeMock.mockResolvedValue(null);
    await downloadStore.getState().downloadContent(BOOKLET);
    expect(invokeMock).toHaveBeenCalledTimes(2);
  });
});

describe('deletion and refresh', () => {
  it('removes files, then rows, then the record, then announces it', async () => {
    const order: string[] = [];
    invokeMock.mockImplementation(async (cmd) => void order.push(cmd));
    vi.mocked(deleteContentRows).mockImplementation(async () => void order.push('rows'));
    downloadStore.setState({ progress: { [BOOKLET.slug]: { phase: 'error', downloadedBytes: 0, totalBytes: null, assetsDone: 0, totalAssets: 0, failedAssets: 1, errorMessage: 'x' } } });
    window.addEventListener('aul:fasciculo-status-changed', () => order.push(record() ? 'event with record' : 'event'), { once: true });

    await downloadStore.getState().deleteDownload(BOOKLET);
    expect(invokeMock).toHaveBeenCalledWith('delete_download', { kind: 'fasciculo', slug: BOOKLET.slug });
    expect(deleteContentRows).toHaveBeenCalledWith(BOOKLET.slug);
    expect(order).toEqual(['delete_download', 'rows', 'event']);
    expect(statusEvents).toEqual([{ slug: BOOKLET.slug, status: null }]);
  });

  it.each([
    { name: 'the folder', fail: () => invokeMock.mockRejectedValue('failed to remove folder: busy'), error: 'failed to remove folder: busy', rowsDeleted: false },
    { name: 'the rows', fail: () => vi.mocked(deleteContentRows).mockRejectedValue(new Error('database is locked')), error: new Error('database is locked'), rowsDeleted: true },
  ])('a failure to delete $name rejects and keeps the record', async ({ fail, error, rowsDeleted }) => {
    invokeMock.mockResolvedValue(null);
    fail();
    const failedRecord: DownloadState = { phase: 'error', downloadedBytes: 0, totalBytes: null, assetsDone: 0, totalAssets: 0, failedAssets: 0, errorMessage: 'x' };
    downloadStore.setState({ progress: { [BOOKLET.slug]: failedRecord } });
    await expect(downloadStore.getState().deleteDownload(BOOKLET)).rejects.toEqual(error);
    expect(vi.mocked(deleteContentRows).mock.calls.length > 0).toBe(rowsDeleted);
    expect(record()).toBe(failedRecord);
    expect(statusEvents).toEqual([]);
  });

  it('refresh asks the server for the item, then deletes and downloads again', async () => {
    invokeMock.mockResolvedValue('{}');
    await downloadStore.getState().refreshDownload(BOOK);
    expect(invokeMock.mock.calls.map(([cmd]) => cmd)).toEqual(['fetch_url', 'delete_download', 'download_content']);
    expect(invokeMock.mock.calls[0][1]).toEqual({ url: `${API}/api/books/${BOOK.slug}/manifest/` });
    expect(statusEvents).toEqual([{ slug: BOOK.slug, status: null }]);
    expect(insertDownloadingRow).toHaveBeenCalledWith(BOOK.slug, BOOK.title, 'book');
  });

  it.each([
    { fails: 'fetch_url', what: 'the server does not answer', rejection: { message: REFRESH_UNAVAILABLE_MESSAGE }, deletions: 0 },
    { fails: 'delete_download', what: 'the deletion fails', rejection: 'failed to remove folder: denied', deletions: 1 },
  ])('refresh rejects and downloads nothing when $what', async ({ fails, rejection, deletions }) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    invokeMock.mockImplementation(async (cmd) => {
      if (cmd === fails) throw cmd === 'fetch_url' ? 'Could not connect to server' : rejection;
      return '{}';
    });
    const refreshed = downloadStore.getState().refreshDownload(BOOK);
    await (typeof rejection === 'string' ? expect(refreshed).rejects.toBe(rejection) : expect(refreshed).rejects.toMatchObject(rejection));
    // A silent server deletes nothing: the copy stays usable.
    expect(invokeMock.mock.calls.filter(([cmd]) => cmd === 'delete_download')).toHaveLength(deletions);
    expect(invokeMock.mock.calls.some(([cmd]) => cmd === 'download_content')).toBe(false);
    expect(insertDownloadingRow).not.toHaveBeenCalled();
  });

  it('clearError removes the record whatever its phase', () => {
    downloadStore.setState({ progress: { a: { phase: 'downloading', downloadedBytes: 0, totalBytes: null, assetsDone: 0, totalAssets: 0, failedAssets: 0 } } });
    downloadStore.getState().clearError('a');
    expect(downloadStore.getState().progress).toEqual({});
  });
});

describe('useDownloads', () => {
  it('renders again whenever the progress map is replaced', async () => {
    const { result } = renderHook(() => useDownloads());
    expect(result.current.progress).toEqual({});
    const before = result.current.progress;
    let run!: Awaited<ReturnType<typeof startDownload>>;
    await act(async () => {
      run = await startDownload();
    });
    expect(result.current.progress).not.toBe(before);
    act(() => run.send(ev.started(4, 40)));
    expect(result.current.progress[BOOKLET.slug]).toMatchObject({ phase: 'downloading', totalAssets: 4, totalBytes: 40 });
    expect(result.current.downloadContent).toBe(downloadStore.getState().downloadContent);
  });
});
