import type { ContentBlock } from '../../data/document-types';
import { WEEKDAY_NAMES, calendarCells, readCalendar } from './logic';
import { BlockHeading } from '../shared/heading-level';

const COLUMNS = 'grid grid-cols-[repeat(7,minmax(64px,1fr))]';

/** "calendar-month": a fixed calendar page with some days highlighted. */
export function CalendarMonthBlock({ block }: { block: ContentBlock }) {
  const record = readCalendar(block);
  const { month } = record;
  return (
    <div className="flex flex-col gap-2">
      {record.monthName !== undefined && <BlockHeading className="text-center font-bold text-blk-blue-700">{record.monthName}</BlockHeading>}
      {month !== null && (
        <div className="overflow-x-auto">
          <div className="mx-auto w-fit overflow-hidden rounded-xl border-2 border-blk-blue-200">
            <div className={`${COLUMNS} gap-px border-b-2 border-blk-blue-200 bg-blk-blue-200`}>
              {WEEKDAY_NAMES.map((name) => (
                // Seven columns keep to the page: with large letters a long day name breaks rather than hides.
                <div key={name} className="bg-blk-blue-50 px-1 py-2 text-center font-bold text-blk-blue-700 [overflow-wrap:anywhere]">
                  {name}
                </div>
              ))}
            </div>
            <div className={`${COLUMNS} gap-px bg-blk-blue-100`}>
              {calendarCells(month.daysInMonth, month.startDayOfWeek).map((day, i) =>
                day === null ? (
                  <div key={i} data-testid="empty-day" className="min-h-[56px] bg-blk-surface-sunken" />
                ) : (
                  <div
                    key={i}
                    data-testid="day"
                    className={`flex min-h-[56px] items-center justify-center ${
                      record.highlightDays.has(day) ? 'bg-blk-yellow-100 font-bold text-blk-blue-900' : 'bg-white text-blk-text'
                    }`}
                  >
                    {day}
                  </div>
                ),
              )}
            </div>
          </div>
        </div>
      )}
    </div>
  );
}
