import { render, screen } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { CalendarMonthBlock } from './calendar-month-block';

describe('CalendarMonthBlock', () => {
  it('draws the weekday header, the month name and highlighted days; days outside the month change nothing', () => {
    render(
      <CalendarMonthBlock
        block={{ type: 'calendar-month', monthName: 'Abril', daysInMonth: 30, startDayOfWeek: 3, highlightDays: [5, 12, 31, 0] }}
      />,
    );
    expect(screen.getByRole('heading', { name: 'Abril' })).toHaveClass('text-blk-blue-700');
    expect(screen.getByText('Domingo')).toHaveClass('font-bold', 'bg-blk-blue-50');
    expect(screen.getByText('Sábado')).toBeInTheDocument();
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
});
