import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import type { BookActivity } from '../../../data/document-types';
import type { BookActivityComponentProps } from '../framework/types';
import { groupActivitiesByType } from './activities-logic';

const mounts = vi.hoisted(() => ({ count: 0 }));

vi.mock('./activity-components', async () => {
  const { useEffect } = await import('react');
  function stub(name: string) {
    return function Stub(props: BookActivityComponentProps) {
      useEffect(() => {
        mounts.count += 1;
      }, []);
      return (
        <div data-testid="type-component">
          <p>{`${name} ${props.activity.id} at ${props.currentPage}/${props.totalPages} size ${props.textSize} scale ${props.imageScale} narration ${String(props.activityNarrationOn)} index ${props.activitiesIndexPage}`}</p>
          <button type="button" onClick={() => props.onComplete?.(true, 'p')}>right</button>
          <button type="button" onClick={() => props.onComplete?.(false, 'm')}>wrong</button>
          <button type="button" onClick={() => props.onChangePage(props.activitiesIndexPage)}>Salir</button>
        </div>
      );
    };
  }
  const table: Record<string, unknown> = { letter_selection: stub('Letters'), sequence_ordering: stub('Sequence') };
  return { activityComponent: (type: string) => (Object.hasOwn(table, type) ? table[type] : undefined) };
});

import { BookActivityRenderer } from './book-activity-renderer';

const activity = (id: number, type: string) => ({ id, type, title: `A${id}`, content: {}, audioSegments: [] }) as BookActivity;

afterEach(() => {
  vi.useRealTimers();
});

describe('BookActivityRenderer', () => {
  it('hands its inputs to the type component with their defaults', () => {
    render(<BookActivityRenderer activity={activity(4, 'letter_selection')} currentPage={1} totalPages={3} onChangePage={vi.fn()} />);
    expect(screen.getByText('Letters 4 at 1/3 size 20 scale 1 narration false index -1')).toBeInTheDocument();
  });

  it('reports each answer with the activity id, the verdict and the detail', () => {
    const onComplete = vi.fn();
    render(
      <BookActivityRenderer activity={activity(4, 'letter_selection')} currentPage={0} totalPages={1} onChangePage={vi.fn()} onComplete={onComplete} />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'right' }));
    fireEvent.click(screen.getByRole('button', { name: 'wrong' }));
    expect(onComplete.mock.calls).toEqual([
      [4, true, 'p'],
      [4, false, 'm'],
    ]);
  });

  it('keeps the component of the same type across activities and replaces one of another type', () => {
    mounts.count = 0;
    const props = { currentPage: 0, totalPages: 3, onChangePage: vi.fn() };
    const { rerender } = render(<BookActivityRenderer activity={activity(1, 'letter_selection')} {...props} />);
    rerender(<BookActivityRenderer activity={activity(2, 'letter_selection')} {...props} />);
    expect(mounts.count).toBe(1);
    rerender(<BookActivityRenderer activity={activity(3, 'sequence_ordering')} {...props} />);
    expect(mounts.count).toBe(2);
    expect(screen.getByText(/^Sequence 3/)).toBeInTheDocument();
  });

  it.each(['dibujo_libre', 'constructor'])('shows the unknown-type panel for %s', (type) => {
    render(<BookActivityRenderer activity={activity(5, type)} currentPage={0} totalPages={1} onChangePage={vi.fn()} />);
    expect(screen.getByRole('heading', { level: 2, name: 'Tipo de Actividad Desconocido' })).toBeInTheDocument();
    expect(screen.getByText(`Tipo: ${type}`)).toBeInTheDocument();
    expect(screen.getByText('Este tipo de actividad no está implementado')).toBeInTheDocument();
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('moves on by itself only in the guided tour, and only after a right answer', () => {
    vi.useFakeTimers();
    const items = [activity(1, 'letter_selection'), activity(2, 'letter_selection'), activity(3, 'sequence_ordering')];
    const group = groupActivitiesByType(items)[0];
    const onChangePage = vi.fn();
    const { rerender } = render(
      <BookActivityRenderer activity={items[0]} currentPage={0} totalPages={3} onChangePage={onChangePage} />,
    );
    fireEvent.click(screen.getByRole('button', { name: 'right' }));
    act(() => vi.advanceTimersByTime(5000));
    expect(onChangePage).not.toHaveBeenCalled();

    rerender(
      <BookActivityRenderer
        activity={items[1]}
        currentPage={1}
        totalPages={3}
        onChangePage={onChangePage}
        isSequentialMode
        currentActivityGroup={{ group, indexInGroup: 1 }}
      />,
    );
    expect(screen.getByRole('progressbar')).toHaveAttribute('aria-valuetext', '2 de 2');
    fireEvent.click(screen.getByRole('button', { name: 'wrong' }));
    act(() => vi.advanceTimersByTime(5000));
    expect(onChangePage).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'right' }));
    act(() => vi.advanceTimersByTime(2499));
    expect(onChangePage).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onChangePage).toHaveBeenCalledWith(2);
  });
});
