// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const db = vi.hoisted(() => ({ getSetting: vi.fn(), setSetting: vi.fn() }));
vi.mock('./database', () => db);

import { createSqlitePersistStorage } from './sqlite-persist';

let warn: ReturnType<typeof vi.spyOn>;

beforeEach(() => {
  db.getSetting.mockReset();
  db.setSetting.mockReset().mockResolvedValue(undefined);
  warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => vi.restoreAllMocks());

describe('createSqlitePersistStorage', () => {
  it.each<[string, string | null, unknown]>([
    ['no row', null, null],
    ['an envelope', '{"state":{"a":1},"version":2}', { state: { a: 1 }, version: 2 }],
    ['a bare number', '5', 5],
  ])('getItem reads %s', async (_what, stored, expected) => {
    db.getSetting.mockResolvedValue(stored);
    await expect(createSqlitePersistStorage().getItem('store')).resolves.toEqual(expected);
    expect(db.getSetting).toHaveBeenCalledWith('store');
    expect(warn).not.toHaveBeenCalled();
  });

  it.each<[string, () => Promise<unknown>]>([
    ['a database failure', () => Promise.reject(new Error('no database'))],
    ['text that is not JSON', () => Promise.resolve('{broken')],
  ])('getItem warns and gives null on %s', async (_what, answer) => {
    db.getSetting.mockImplementation(answer);
    await expect(createSqlitePersistStorage().getItem('store')).resolves.toBeNull();
    expect(warn).toHaveBeenCalledWith('[sqlite-persist] getItem("store") failed:', expect.any(Error));
  });

  it('setItem writes the envelope as compact JSON, state first', async () => {
    await createSqlitePersistStorage().setItem('store', { state: { b: true, a: 'x' }, version: 4 });
    expect(db.setSetting).toHaveBeenCalledWith('store', '{"state":{"b":true,"a":"x"},"version":4}');
  });

  it('removeItem keeps the row with an empty state', async () => {
    await createSqlitePersistStorage().removeItem('store');
    expect(db.setSetting).toHaveBeenCalledWith('store', '{"state":{}}');
  });

  it.each(['setItem', 'removeItem'] as const)('%s warns instead of rejecting', async (operation) => {
    const failure = new Error('read-only');
    db.setSetting.mockRejectedValue(failure);
    const storage = createSqlitePersistStorage();
    await expect(
      operation === 'setItem' ? storage.setItem('store', { state: {}, version: 1 }) : storage.removeItem('store'),
    ).resolves.toBeUndefined();
    expect(warn).toHaveBeenCalledWith(`[sqlite-persist] ${operation}("store") failed:`, failure);
  });
});
