// @vitest-environment node
import { describe, expect, it } from 'vitest';
import { calendarCells, calendarWeeks, readCalendar } from './logic';

describe('calendar month logic', () => {
  it.each([
    [30, 3, 3, 2, 35],
    [31, 6, 6, 5, 42],
    [28, 0, 0, 0, 28],
    [1, 6, 6, 0, 7],
  ])('%s days from weekday %s: %s empty before, %s after, %s cells', (days, start, before, after, total) => {
    const cells = calendarCells(days, start);
    expect(cells).toHaveLength(total);
    expect(cells.slice(0, before).every((c) => c === null)).toBe(true);
    expect(cells[before]).toBe(1);
    expect(cells[before + days - 1]).toBe(days);
    expect(cells.slice(before + days)).toEqual(Array(after).fill(null));
  });

  it.each([
    [{ daysInMonth: 30, startDayOfWeek: 3 }, { daysInMonth: 30, startDayOfWeek: 3 }],
    [{ daysInMonth: 32, startDayOfWeek: 3 }, null],
    [{ daysInMonth: 30, startDayOfWeek: 7 }, null],
    [{ daysInMonth: 30 }, null],
    [{ startDayOfWeek: 0 }, null],
  ])('%j gives the month %j', (fields, month) => {
    expect(readCalendar({ type: 'calendar-month', ...fields }).month).toEqual(month);
  });

  it('cuts the cells into whole weeks, Sunday first', () => {
    const weeks = calendarWeeks(calendarCells(31, 6));
    expect(weeks).toHaveLength(6);
    expect(weeks.every((w) => w.length === 7)).toBe(true);
    expect(weeks[0]).toEqual([null, null, null, null, null, null, 1]);
    expect(weeks[5].slice(0, 2)).toEqual([30, 31]);
    expect(calendarWeeks([])).toEqual([]);
  });
});
