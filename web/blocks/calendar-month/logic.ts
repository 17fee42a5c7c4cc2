// One month's calendar page; the week starts on Sunday.
import type { ContentBlock } from '../../data/document-types';
import { optionalText } from '../shared/math-frame/logic';
import { boundedInt } from '../shared/fields';

export const WEEKDAY_NAMES = ['Domingo', 'Lunes', 'Martes', 'Miércoles', 'Jueves', 'Viernes', 'Sábado'] as const;

export interface CalendarRecord {
  /** Null when `daysInMonth` is not 1 to 31 or `startDayOfWeek` not 0 to 6. */
  month: { daysInMonth: number; startDayOfWeek: number } | null;
  monthName?: string;
  highlightDays: ReadonlySet<number>;
}

export function readCalendar(block: ContentBlock): CalendarRecord {
  const days = boundedInt(block.daysInMonth, { min: 1, max: 31 });
  const start = boundedInt(block.startDayOfWeek, { min: 0, max: 6 });
  const highlight = Array.isArray(block.highlightDays) ? block.highlightDays.filter((d): d is number => typeof d === 'number') : [];
  return {
    month: days !== undefined && start !== undefined ? { daysInMonth: days, startDayOfWeek: start } : null,
    monthName: optionalText(block.monthName),
    highlightDays: new Set(highlight),
  };
}

/** Empty cells (null) before day 1, the days, then empty cells up to a whole number of weeks. */
export function calendarCells(daysInMonth: number, startDayOfWeek: number): (number | null)[] {
  const cells: (number | null)[] = Array<null>(startDayOfWeek).fill(null);
  for (let day = 1; day <= daysInMonth; day++) cells.push(day);
  while (cells.length % 7 !== 0) cells.push(null);
  return cells;
}

/** The cells cut into weeks of seven, Sunday first. */
export function calendarWeeks<T>(cells: readonly T[]): T[][] {
  const weeks: T[][] = [];
  for (let at = 0; at < cells.length; at += 7) weeks.push(cells.slice(at, at + 7));
  return weeks;
}
