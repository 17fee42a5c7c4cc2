import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fasciculosProgressStore, progressKey, recordActivityPage, type FasciculoProgressEntry } from './progress-store';

const recordCompletion = vi.hoisted(() => vi.fn());
vi.mock('../../data/progress', async (original) => ({ ...(await original<object>()), recordCompletion }));

const KEY = 'fasciculos-progress';
const NOW = new Date('2026-03-04T05:06:07.089Z');

beforeEach(() => {
  localStorage.clear();
  fasciculosProgressStore.setState(fasciculosProgressStore.getInitialState(), true);
  vi.useFakeTimers({ toFake: ['Date'] });
  vi.setSystemTime(NOW);
  recordCompletion.mockReset().mockResolvedValue(true);
});

afterEach(() => vi.useRealTimers());

const save = (...steps: Array<[page: number, total: number]>) => {
  for (const [page, total] of steps) fasciculosProgressStore.getState().savePage('lengua', 'act-1', page, total);
  return fasciculosProgressStore.getState().getActivity('lengua', 'act-1');
};

describe('savePage', () => {
  const cases: Array<{ name: string; steps: Array<[number, number]>; expected: Omit<FasciculoProgressEntry, 'lastAccessedAt'> }> = [
    { name: 'a middle page', steps: [[1, 4]], expected: { currentPage: 1, totalPages: 4, completed: false } },
    { name: 'the last page completes', steps: [[3, 4]], expected: { currentPage: 3, totalPages: 4, completed: true } },
    { name: 'page 0 of a single page completes', steps: [[0, 1]], expected: { currentPage: 0, totalPages: 1, completed: true } },
    { name: 'going back keeps completed', steps: [[3, 4], [0, 4]], expected: { currentPage: 0, totalPages: 4, completed: true } },
    { name: 'a count of 0 never completes', steps: [[0, 0], [-1, 0], [1, 0]], expected: { currentPage: 1, totalPages: 0, completed: false } },
    { name: 'a page beyond the last does not complete', steps: [[7, 4]], expected: { currentPage: 7, totalPages: 4, completed: false } },
    { name: 'odd numbers are stored unchanged', steps: [[2.5, -3]], expected: { currentPage: 2.5, totalPages: -3, completed: false } },
  ];
  it.each(cases)('$name', ({ steps, expected }) => {
    expect(save(...steps)).toEqual({ ...expected, lastAccessedAt: '2026-03-04T05:06:07.089Z' });
  });

  it('keys by booklet and activity, so the same activity slug in two booklets is two entries', () => {
    const { savePage } = fasciculosProgressStore.getState();
    savePage('lengua', 'act-1', 2, 3);
    savePage('matematica', 'act-1', 0, 3);
    const { entries, getActivity } = fasciculosProgressStore.getState();
    expect(Object.keys(entries).sort()).toEqual(['lengua/act-1', 'matematica/act-1']);
    expect(getActivity('lengua', 'act-1')?.completed).toBe(true);
    expect(getActivity('matematica', 'act-1')?.completed).toBe(false);
    expect(getActivity('lengua', 'other')).toBeNull();
    expect(progressKey('lengua', 'act-1')).toBe('lengua/act-1');
  });

  it('replaces the entries map so subscribers see a change', () => {
    const before = fasciculosProgressStore.getState().entries;
    const seen = vi.fn();
    const unsubscribe = fasciculosProgressStore.subscribe(seen);
    save([0, 2]);
    unsubscribe();
    expect(seen).toHaveBeenCalledTimes(1);
    expect(fasciculosProgressStore.getState().entries).not.toBe(before);
  });
});

describe('persistence', () => {
  it('writes the envelope with the entries only', () => {
    save([1, 2]);
    expect(JSON.parse(localStorage.getItem(KEY)!)).toEqual({
      state: {
        entries: {
          'lengua/act-1': { currentPage: 1, totalPages: 2, completed: true, lastAccessedAt: '2026-03-04T05:06:07.089Z' },
        },
      },
      version: 0,
    });
  });

  it('reads the entries back when the program starts again', async () => {
    save([2, 3], [0, 3]);
    vi.resetModules();
    const fresh = await import('./progress-store');
    expect(fresh.fasciculosProgressStore).not.toBe(fasciculosProgressStore);
    expect(fresh.fasciculosProgressStore.getState().getActivity('lengua', 'act-1')).toEqual({
      currentPage: 0,
      totalPages: 3,
      completed: true,
      lastAccessedAt: '2026-03-04T05:06:07.089Z',
    });
  });

  it('starts empty without a stored copy', async () => {
    vi.resetModules();
    const fresh = await import('./progress-store');
    expect(fresh.fasciculosProgressStore.getState().entries).toEqual({});
  });
});

describe('recordActivityPage', () => {
  it('gives the page store and the database the same completion', () => {
    for (const [page, count] of [[0, 3], [1, 3], [2, 3], [0, 3]]) {
      recordActivityPage('lengua', 'act-1', page, count);
      const entry = fasciculosProgressStore.getState().getActivity('lengua', 'act-1');
      expect(entry).toMatchObject({ currentPage: page, totalPages: count });
      expect(recordCompletion).toHaveBeenLastCalledWith(
        { fasciculoSlug: 'lengua', actividadSlug: 'act-1' },
        { page, pageCount: count },
      );
    }
    expect(fasciculosProgressStore.getState().getActivity('lengua', 'act-1')?.completed).toBe(true);
  });

  it('a completion the database refuses is only logged; the page store keeps it', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    recordCompletion.mockRejectedValue(new Error('disk full'));
    recordActivityPage('lengua', 'solo', 0, 1);
    expect(fasciculosProgressStore.getState().getActivity('lengua', 'solo')?.completed).toBe(true);
    await vi.waitFor(() => expect(warn).toHaveBeenCalledWith('[fasciculo-progress] completion not recorded:', expect.any(Error)));
    warn.mockRestore();
  });
});
