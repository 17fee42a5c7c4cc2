// @vitest-environment node
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createFakeDatabase } from './fake-database';

const state = vi.hoisted(() => ({ db: null as unknown, rows: [] as unknown[] }));
vi.mock('./database', () => ({ getDatabase: vi.fn(async () => state.db) }));
vi.mock('./device-id', () => ({ getDeviceId: vi.fn(async () => 'device-1') }));

import { getDeviceId } from './device-id';
import {
  DAY_MS,
  MARK_COMPLETED_SQL,
  PROGRESS_ROWS_SQL,
  SAVE_LAST_PAGE_SQL,
  completes,
  loadProgressStats,
  localDayNumber,
  recordCompletion,
  saveLastPage,
  type ReadingMark,
} from './progress';

// Noon local time on a fixed date keeps "today" and "yesterday" unambiguous.
const NOW = new Date(2024, 4, 15, 12, 0, 0).getTime();
let fake: ReturnType<typeof createFakeDatabase>;

beforeEach(() => {
  fake = createFakeDatabase(() => state.rows);
  state.db = fake.handle;
  state.rows = [];
  vi.useFakeTimers({ now: NOW, toFake: ['Date'] });
});

afterEach(() => {
  vi.useRealTimers();
});

const row = (f: string, a: string, completedAt: number | null, updatedAt = NOW) => ({
  fasciculo_slug: f,
  actividad_slug: a,
  completed_at: completedAt,
  updated_at: updatedAt,
});
const local = (daysAgo: number, hour = 12, minute = 0) =>
  new Date(2024, 4, 15 - daysAgo, hour, minute, 0).getTime();

describe('saveLastPage', () => {
  it('writes the position of this device', async () => {
    await saveLastPage({ page: 3, actividadSlug: 'la-yuca', fasciculoSlug: 'la-yuca' });
    expect(fake.log).toEqual([
      { op: 'execute', query: SAVE_LAST_PAGE_SQL, values: ['device-1', 'la-yuca', 'la-yuca', '{"lastPage":3}', NOW] },
    ]);
    // completed_at, answers_json and synced_at are never named: an update keeps them.
    expect(SAVE_LAST_PAGE_SQL).not.toMatch(/completed_at|answers_json|synced_at/);
  });

  it('fails when the device id cannot be had', async () => {
    vi.mocked(getDeviceId).mockRejectedValueOnce(new Error('no settings'));
    await expect(saveLastPage({ page: 0, actividadSlug: 'a', fasciculoSlug: 'f' })).rejects.toThrow('no settings');
    expect(fake.log).toEqual([]);
  });
});

describe('the completion rule', () => {
  const BOOK = { actividadSlug: 'el-pollito-pito', fasciculoSlug: 'el-pollito-pito' };
  const ACTIVITY = { actividadSlug: 'las-vocales', fasciculoSlug: 'lengua' };
  const QUIZ = { actividadSlug: 'evaluacion', fasciculoSlug: 'lengua' };
  const read = (pageCount: number, ...pages: number[]): ReadingMark[] => pages.map((page) => ({ page, pageCount }));

  it.each([
    { name: 'a book, read to its last page', place: BOOK, shown: read(4, 0, 1, 2, 3), completing: [3] },
    { name: 'a book opened on its last page', place: BOOK, shown: read(4, 3), completing: [3] },
    { name: 'a booklet activity, on its last page', place: ACTIVITY, shown: read(3, 0, 1, 2), completing: [2] },
    { name: 'a one-page activity, when shown', place: ACTIVITY, shown: read(1, 0), completing: [0] },
    // The quiz reports its end as the last question of its count.
    { name: 'an evaluation, when its quiz is finished', place: QUIZ, shown: read(4, 3), completing: [3] },
    { name: 'a completed item read again', place: BOOK, shown: read(4, 3, 0, 3), completing: [3, 3] },
    { name: 'nothing, with a page count of 0', place: ACTIVITY, shown: read(0, 0, -1), completing: [] },
    { name: 'nothing, past the last page', place: ACTIVITY, shown: read(2, 2), completing: [] },
  ])('completes $name', async ({ place, shown, completing }) => {
    const written: number[] = [];
    for (const [i, mark] of shown.entries()) {
      vi.setSystemTime(NOW + i);
      const done = await recordCompletion(place, mark);
      expect(done).toBe(completes(mark));
      if (done) written.push(mark.page);
    }
    expect(written).toEqual(completing);
    // One statement per completing page; pages that complete nothing touch nothing.
    expect(fake.log).toEqual(
      shown.flatMap((mark, i) =>
        completes(mark)
          ? [{ op: 'execute', query: MARK_COMPLETED_SQL, values: ['device-1', place.actividadSlug, place.fasciculoSlug, NOW + i] }]
          : [],
      ),
    );
  });

  it('a completion that cannot be written fails to the caller', async () => {
    fake.handle.execute.mockRejectedValueOnce(new Error('disk full'));
    await expect(recordCompletion(BOOK, { page: 3, pageCount: 4 })).rejects.toThrow('disk full');
  });
});

describe('loadProgressStats', () => {
  it('a device without rows', async () => {
    await expect(loadProgressStats()).resolves.toEqual({ done: 0, week: 0, streak: 0, by: {}, last: null });
    expect(fake.log).toEqual([{ op: 'select', query: PROGRESS_ROWS_SQL, values: ['device-1'] }]);
  });

  it.each([
    { name: 'today, yesterday and the day before', days: [0, 1, 2], streak: 3 },
    { name: 'yesterday and the day before', days: [1, 2], streak: 2 },
    { name: 'latest two days ago', days: [2, 3], streak: 0 },
    { name: 'two on the same date count once', days: [0, 0, 1], streak: 2 },
    { name: 'a gap stops the run', days: [0, 1, 3, 4], streak: 2 },
  ])('streak: $name -> $streak', async ({ days, streak }) => {
    state.rows = days.map((d, i) => row('f', `a${i}`, local(d)));
    expect((await loadProgressStats()).streak).toBe(streak);
  });

  it('a completion late at night and one just after midnight are consecutive days', async () => {
    state.rows = [row('f', 'a', local(0, 0, 30)), row('f', 'b', local(1, 23, 30))];
    expect((await loadProgressStats()).streak).toBe(2);
    expect(localDayNumber(local(0, 0, 30)) - localDayNumber(local(1, 23, 30))).toBe(1);
  });

  it.each([
    { name: '7 days minus 1 ms ago counts', completedAt: NOW - 7 * DAY_MS + 1, week: 1 },
    { name: 'exactly 7 days ago does not', completedAt: NOW - 7 * DAY_MS, week: 0 },
  ])('week: $name', async ({ completedAt, week }) => {
    state.rows = [row('f', 'a', completedAt)];
    expect((await loadProgressStats()).week).toBe(week);
  });

  it('counts per booklet and names the latest row even when not completed', async () => {
    state.rows = [
      row('la-yuca', 'la-yuca', null, NOW),
      row('lengua', 'a1', local(0), NOW - 1),
      row('lengua', 'a2', local(3), NOW - 2),
      row('otro', 'b1', local(10), NOW - 3),
    ];
    await expect(loadProgressStats()).resolves.toEqual({
      done: 3,
      week: 2,
      streak: 1,
      by: { lengua: 2, otro: 1 },
      last: { f: 'la-yuca', a: 'la-yuca' },
    });
  });
});
