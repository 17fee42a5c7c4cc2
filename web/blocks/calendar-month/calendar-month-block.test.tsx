import { render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CalendarMonthBlock } from './calendar-month-block';
import { stubResizeObserver } from '../shared/test-resize-observer';

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

// The day names as shown, not those of the unseen row that measures them.
const shown = (name: string) => screen.getAllByText(name).find((e) => !e.closest('[aria-hidden="true"]'));
const APRIL = { type: 'calendar-month', monthName: 'Abril', daysInMonth: 30, startDayOfWeek: 3, highlightDays: [5, 12, 31, 0] };

describe('CalendarMonthBlock', () => {
  it('draws the weekday header, the month name and highlighted days; days outside the month change nothing', () => {
    render(<CalendarMonthBlock block={APRIL} />);
    expect(screen.getByRole('heading', { name: 'Abril' })).toHaveClass('text-blk-blue-700');
    expect(shown('Domingo')).toHaveClass('font-bold', 'bg-blk-blue-50');
    expect(shown('Sábado')).toBeInTheDocument();
    expect(screen.queryByTestId('weekdays-down')).toBeNull();
    expect(screen.getAllByTestId('empty-day')).toHaveLength(5);
    const days = screen.getAllByTestId('day');
    expect(days.map((d) => d.textContent)).toEqual(Array.from({ length: 30 }, (_, i) => String(i + 1)));
    const highlighted = days.filter((d) => d.classList.contains('bg-blk-yellow-100')).map((d) => d.textContent);
    expect(highlighted).toEqual(['5', '12']);
    expect(days[0]).toHaveClass('bg-white', 'text-blk-text');
  });

  it('without a usable month it shows only its name', () => {
    const { container } = render(<CalendarMonthBlock block={{ type: 'calendar-month', monthName: 'Mayo', startDayOfWeek: 2 }} />);
    expect(container.textContent).toBe('Mayo');
  });

  it('runs the week down the side when the whole day names do not fit across', async () => {
    const { report } = stubResizeObserver();
    const room = vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockReturnValue(500);
    vi.spyOn(HTMLElement.prototype, 'offsetWidth', 'get').mockReturnValue(700);
    render(<CalendarMonthBlock block={APRIL} />);
    await report();
    const down = screen.getByTestId('weekdays-down');
    const row = (name: string) => {
      const label = within(down).getByText(name);
      return [...(label.nextElementSibling?.children ?? [])].map((c) => c.textContent);
    };
    expect(row('Domingo')).toEqual(['', '5', '12', '19', '26']);
    expect(row('Miércoles')).toEqual(['1', '8', '15', '22', '29']);
    expect(row('Sábado')).toEqual(['4', '11', '18', '25', '']);
    expect(screen.getAllByTestId('day').filter((d) => d.classList.contains('bg-blk-yellow-100')).map((d) => d.textContent)).toEqual(['5', '12']);
    // Room again: back across.
    room.mockReturnValue(800);
    await report();
    expect(screen.queryByTestId('weekdays-down')).toBeNull();
  });
});
