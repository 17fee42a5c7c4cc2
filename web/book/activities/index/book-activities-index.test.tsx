import { fireEvent, render, screen, within } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { BookActivity } from '../../../data/document-types';
import { BookActivitiesIndex, type BookActivitiesIndexProps } from './book-activities-index';
import type { ActivityGroup } from './index-logic';

const activity = (id: number, type: string) => ({ id, type, title: `A${id}`, content: {}, audioSegments: [] }) as BookActivity;
const group = (type: string, ids: number[]): ActivityGroup => ({
  type,
  activities: ids.map((id) => activity(id, type)),
  count: ids.length,
});

function show(props: Partial<BookActivitiesIndexProps> = {}) {
  const handlers = { onChangePage: vi.fn(), onStartSequentialActivities: vi.fn(), onGoToActivityGroup: vi.fn() };
  render(
    <BookActivitiesIndex
      activities={{ title: 'El juego de Pito' }}
      currentPage={1}
      totalPages={2}
      activityGroups={[group('letter_selection', [1, 3]), group('image_word_match', [2])]}
      {...handlers}
      {...props}
    />,
  );
  return handlers;
}

describe('BookActivitiesIndex', () => {
  it('shows the heading without its article, the lead, the start button, one card per group and the totals', () => {
    show();
    expect(screen.getByRole('heading', { level: 2, name: 'juego de Pito' })).toHaveStyle({ fontSize: '26px' });
    expect(screen.getByText('Elige un tipo de actividad o comienza el recorrido completo')).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Iniciemos' })).toBeInTheDocument();
    const items = screen.getAllByRole('listitem');
    const cards = items.map((item) => within(item).getByRole('button'));
    expect(cards).toHaveLength(2);
    // The number and the count badge sit beside the button, outside its name.
    expect(items[0]).toHaveTextContent(/^Selección de Letras.*1\s*2 act\.$/);
    expect(cards[0]).toHaveTextContent('Selección de Letras');
    expect(cards[0]).toHaveTextContent('(2 actividades)');
    expect(cards[0].className).toContain('from-book-blue-600');
    expect(within(cards[0]).getAllByTestId('activity-dot')).toHaveLength(2);
    expect(cards[1]).toHaveTextContent('Actividades');
    expect(within(cards[1]).getByText('Practica con diferentes ejercicios (1 actividad)')).toBeInTheDocument();
    expect(cards[1].className).toContain('from-book-gray-600');
    expect(cards[1]).toHaveAccessibleName('Actividades. Practica con diferentes ejercicios (1 actividad)');
    expect(screen.getByText('Total: 3 actividades en 2 categorías')).toBeInTheDocument();
  });

  it('hands the start, the cards and the arrows to its handlers', () => {
    const handlers = show();
    fireEvent.click(screen.getByRole('button', { name: 'Iniciemos' }));
    expect(handlers.onStartSequentialActivities).toHaveBeenCalledTimes(1);
    fireEvent.click(screen.getByRole('button', { name: /Actividades/ }));
    expect(handlers.onGoToActivityGroup).toHaveBeenCalledWith('image_word_match');
    fireEvent.click(screen.getByRole('button', { name: 'Anterior' }));
    expect(handlers.onChangePage).toHaveBeenCalledWith(0);
    expect(screen.getByRole('button', { name: 'Siguiente' })).toHaveAttribute('aria-disabled', 'true');
  });

  it.each([
    [0, 2, true, false],
    [1, 2, false, true],
    [1, 3, false, false],
  ])('page %i of %i: left disabled %s, right disabled %s', (currentPage, totalPages, leftOff, rightOff) => {
    show({ currentPage, totalPages });
    expect(screen.getByRole('button', { name: 'Anterior' }).getAttribute('aria-disabled') === 'true').toBe(leftOff);
    expect(screen.getByRole('button', { name: 'Siguiente' }).getAttribute('aria-disabled') === 'true').toBe(rightOff);
  });

  it('without groups or a title shows an empty heading, no cards and zero totals', () => {
    show({ activities: undefined, activityGroups: [] });
    expect(screen.getByRole('heading', { level: 2 })).toHaveTextContent('');
    expect(screen.queryAllByRole('listitem')).toHaveLength(0);
    expect(screen.getByText('Total: 0 actividades en 0 categorías')).toBeInTheDocument();
  });

  it('derives its sizes from the text size', () => {
    show({ textSize: 30 });
    expect(screen.getByRole('heading', { level: 2 })).toHaveStyle({ fontSize: '36px' });
    expect(screen.getByRole('button', { name: 'Iniciemos' })).toHaveStyle({ fontSize: '32px' });
  });
});
