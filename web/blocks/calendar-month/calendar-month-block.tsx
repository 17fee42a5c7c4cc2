import { useRef } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { WEEKDAY_NAMES, calendarCells, calendarWeeks, readCalendar } from './logic';
import { BlockHeading } from '../shared/heading-level';
import { SideScroll, sideScrollName } from '../shared/side-scroll';
import { useMeasuredLayout } from '../shared/use-measured-layout';

const COLUMNS = 'grid grid-cols-[repeat(7,minmax(64px,1fr))]';
const NAME = 'bg-blk-blue-50 px-1 py-2 text-center font-bold text-blk-blue-700';

/**
 * Whether the week fits across the space as a row of seven columns under
 * whole day names; measured again whenever the space or the letters change.
 */
function useWeekFitsAcross() {
  const probe = useRef<HTMLDivElement>(null);
  const [space, across] = useMeasuredLayout(true, (box: HTMLDivElement) => {
    const row = probe.current;
    return {
      boxes: row ? [box, row] : [],
      decide: () => (row && box.clientWidth > 0 ? row.offsetWidth <= box.clientWidth : undefined),
    };
  });
  return { space, probe, across };
}

/** "calendar-month": a fixed calendar page with some days highlighted. */
export function CalendarMonthBlock({ block }: { block: ContentBlock }) {
  const record = readCalendar(block);
  const { month } = record;
  const { space, probe, across } = useWeekFitsAcross();
  const cells = month ? calendarCells(month.daysInMonth, month.startDayOfWeek) : [];
  // Across, a day is at least 64 px wide; down the side at least 56 px, and as wide as its week's
  // widest number, which needs no padding of its own there: the square's room is round it.
  const day = (value: number | null, i: number, width = 'min-w-[64px] px-1') =>
    value === null ? (
      <div key={i} data-testid="empty-day" className={`min-h-[56px] ${width} bg-blk-surface-sunken`} />
    ) : (
      <div
        key={i}
        data-testid="day"
        className={`flex min-h-[56px] ${width} items-center justify-center ${
          record.highlightDays.has(value) ? 'bg-blk-yellow-100 font-bold text-blk-blue-900' : 'bg-white text-blk-text'
        }`}
      >
        {value}
      </div>
    );
  return (
    <div className="flex flex-col gap-2">
      {record.monthName !== undefined && <BlockHeading className="text-center font-bold text-blk-blue-700">{record.monthName}</BlockHeading>}
      {month !== null && (
        <div ref={space}>
          {/* The header row at its natural width, unseen: when the whole day names do not fit across, the week runs down the side.
              Its names are drawn from an attribute, not text: unseen text counts in WebKit's text for screen
              readers but not in its positions, and say-all read the days in pieces and stopped halfway. */}
          <div aria-hidden="true" className="invisible h-0 overflow-hidden">
            <div ref={probe} className={`${COLUMNS} w-max gap-px border-x-2`}>
              {WEEKDAY_NAMES.map((name) => (
                <div key={name} data-name={name} className={`${NAME} before:content-[attr(data-name)]`} />
              ))}
            </div>
          </div>
          {/* Even down the side the weeks may be wider than a very narrow page. */}
          <SideScroll name={sideScrollName('Calendario', record.monthName)}>
            <div className="mx-auto w-fit overflow-hidden rounded-xl border-2 border-blk-blue-200">
              {across ? (
                <>
                  <div className={`${COLUMNS} gap-px border-b-2 border-blk-blue-200 bg-blk-blue-200`}>
                    {WEEKDAY_NAMES.map((name) => (
                      <div key={name} className={NAME}>
                        {name}
                      </div>
                    ))}
                  </div>
                  <div className={`${COLUMNS} gap-px bg-blk-blue-100`}>{cells.map((value, i) => day(value, i))}</div>
                </>
              ) : (
                <div data-testid="weekdays-down" className="grid grid-cols-[auto_1fr] bg-blk-blue-200">
                  {WEEKDAY_NAMES.map((name, weekday) => (
                    <div key={name} className="contents">
                      <div className={`${NAME} flex items-center justify-center border-r-2 border-blk-blue-200 ${weekday > 0 ? 'mt-px' : ''}`}>
                        {name}
                      </div>
                      {/* Square days at the least, as tall as they are wide, so that a week still holds its
                          number whole with the largest letters; the same columns in every row, each as wide
                          as its widest number, which the zoomed largest letters make wider than the square. */}
                      <div className={`grid auto-cols-[minmax(min-content,1fr)] grid-flow-col gap-px bg-blk-blue-100 ${weekday > 0 ? 'mt-px' : ''}`}>
                        {calendarWeeks(cells).map((week, w) => day(week[weekday], w, 'min-w-[56px]'))}
                      </div>
                    </div>
                  ))}
                </div>
              )}
            </div>
          </SideScroll>
        </div>
      )}
    </div>
  );
}
