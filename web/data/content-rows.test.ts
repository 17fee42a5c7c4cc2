// @vitest-environment node
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeDatabase } from './fake-database';

const state = vi.hoisted(() => ({ db: null as unknown, dbError: null as unknown, purge: null as unknown }));
vi.mock('./database', () => ({
  getDatabase: vi.fn(async () => {
    if (state.dbError) throw state.dbError;
    return state.db;
  }),
}));
vi.mock('./host', () => ({ invoke: vi.fn() }));

import { invoke } from './host';
import {
  DELETE_ASSET_BY_PATH_SQL,
  DELETE_ASSETS_OF_ITEM_SQL,
  DELETE_CONTENT_ROW_SQL,
  INSERT_DOWNLOADING_ROW_SQL,
  RELEASE_DOWNLOADING_ROW_SQL,
  RESET_DOWNLOADING_SQL,
  UPSERT_ASSET_SQL,
  UPSERT_CONTENT_ROW_SQL,
  deleteContentRows,
  insertDownloadingRow,
  purgeIncompleteDownloads,
  releaseDownloadingRow,
  upsertAsset,
  upsertContentRow,
} from './content-rows';

const invokeMock = vi.mocked(invoke);
let fake: ReturnType<typeof createFakeDatabase>;

beforeEach(() => {
  fake = createFakeDatabase();
  state.db = fake.handle;
  state.dbError = null;
  invokeMock.mockReset();
  vi.useFakeTimers({ now: 1_700_000_000_000, toFake: ['Date'] });
});

describe('row writers', () => {
  it.each([
    {
      name: 'insertDownloadingRow',
      run: () => insertDownloadingRow('la-yuca', 'La Yuca', 'book'),
      statements: [[INSERT_DOWNLOADING_ROW_SQL, ['la-yuca', 'La Yuca', 'book', 1_700_000_000_000]]],
    },
    {
      name: 'upsertContentRow with grade and version absent',
      run: () =>
        upsertContentRow({
          slug: 's',
          title: 'T',
          content_type: 'fasciculo',
          data_json: '{"a":1}',
          downloaded_at: 5,
          size_bytes: 7,
          status: 'ready',
        }),
      statements: [[UPSERT_CONTENT_ROW_SQL, ['s', 'T', 'fasciculo', null, null, '{"a":1}', 5, 7, 'ready']]],
    },
    {
      name: 'upsertContentRow with every field',
      run: () =>
        upsertContentRow({
          slug: 's',
          title: 'T',
          content_type: 'fasciculo',
          grado: 2,
          manifest_version: 'v3',
          data_json: '{}',
          downloaded_at: 5,
          size_bytes: 2,
          status: 'online',
        }),
      statements: [[UPSERT_CONTENT_ROW_SQL, ['s', 'T', 'fasciculo', 2, 'v3', '{}', 5, 2, 'online']]],
    },
    {
      name: 'upsertAsset',
      run: () =>
        upsertAsset({
          remote_url: 'https://m/a.png',
          local_path: '/d/book/x/a.png',
          fasciculo_slug: 'x',
          kind: 'image',
          size_bytes: 10,
          downloaded_at: 3,
        }),
      statements: [[UPSERT_ASSET_SQL, ['https://m/a.png', '/d/book/x/a.png', 'x', 'image', 10, 3]]],
    },
    {
      name: 'releaseDownloadingRow touches only a row still downloading',
      run: () => releaseDownloadingRow('x'),
      statements: [[RELEASE_DOWNLOADING_ROW_SQL, ['x']]],
    },
    {
      name: 'deleteContentRows, asset rows first',
      run: () => deleteContentRows('x'),
      statements: [
        [DELETE_ASSETS_OF_ITEM_SQL, ['x']],
        [DELETE_CONTENT_ROW_SQL, ['x']],
      ],
    },
  ])('$name', async ({ run, statements }) => {
    await run();
    expect(fake.log.map((s) => [s.query, s.values])).toEqual(statements);
  });

  it('the start row leaves an existing row alone', () => {
    expect(INSERT_DOWNLOADING_ROW_SQL).toMatch(/^INSERT OR IGNORE INTO fasciculos/);
    expect(INSERT_DOWNLOADING_ROW_SQL).toContain("VALUES ($1, $2, $3, NULL, NULL, '{}', $4, 0, 'downloading')");
  });

  it('deleteContentRows keeps the item row when the asset delete fails', async () => {
    fake.handle.execute.mockRejectedValueOnce(new Error('locked'));
    await expect(deleteContentRows('x')).rejects.toThrow('locked');
    expect(fake.handle.execute).toHaveBeenCalledTimes(1);
  });

  it('every writer fails with the open error', async () => {
    state.dbError = new Error('open failed');
    await expect(upsertAsset({} as never)).rejects.toThrow('open failed');
    await expect(insertDownloadingRow('a', 'b', 'book')).rejects.toThrow('open failed');
  });
});

describe('purgeIncompleteDownloads', () => {
  it('deletes the reported paths in order, then resets unfinished items', async () => {
    invokeMock.mockResolvedValue(['/d/book/a/x.part', '/d/book/a/empty.png']);
    await expect(purgeIncompleteDownloads()).resolves.toEqual({ removedFiles: 2 });
    expect(invokeMock).toHaveBeenCalledWith('purge_empty_assets');
    expect(fake.log.map((s) => [s.query, s.values])).toEqual([
      [DELETE_ASSET_BY_PATH_SQL, ['/d/book/a/x.part']],
      [DELETE_ASSET_BY_PATH_SQL, ['/d/book/a/empty.png']],
      [RESET_DOWNLOADING_SQL, []],
    ]);
  });

  it('goes on with no paths when the command fails', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    invokeMock.mockRejectedValue('disk gone');
    await expect(purgeIncompleteDownloads()).resolves.toEqual({ removedFiles: 0 });
    expect(warn).toHaveBeenCalledWith('[storage] purge_empty_assets failed:', 'disk gone');
    expect(fake.log.map((s) => s.query)).toEqual([RESET_DOWNLOADING_SQL]);
    warn.mockRestore();
  });

  it('fails before invoking the command when the database is unavailable', async () => {
    state.dbError = new Error('open failed');
    await expect(purgeIncompleteDownloads()).rejects.toThrow('open failed');
    expect(invokeMock).not.toHaveBeenCalled();
  });
});
