import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useLocation } from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fasciculosProgressStore } from '../progress/progress-store';
import { ActivityMenu, MENU_CLOSE_MS, type ActivityMenuProps } from './activity-menu';
import { activity, sequence } from './test-fixtures';

const cover = sequence('s0', 0, [activity('portada', 0, { title: 'Portada del fascículo' })]);
const first = sequence('s1', 1, [
  activity('a1', 1, { title: 'Leemos' }),
  activity('a2', 2, { title: 'Escribimos' }),
  activity('a3', 2, { title: 'Jugamos' }),
  activity('a4', 0, { title: 'Inicio de secuencia' }),
  activity('a5', 3, { title: 'Repasamos' }),
]);
const second = sequence('s2', 2, [activity('b1', 1, { title: 'Contamos' })], { color: undefined, title: 'Secuencia 2: Números' });
const ACTIVITIES = [...cover.activities, ...first.activities, ...second.activities];

function Location() {
  return <output data-testid="location">{useLocation().pathname}</output>;
}

function renderMenu(props: Partial<ActivityMenuProps> = {}) {
  const onClose = vi.fn();
  const all: ActivityMenuProps = {
    fasciculoSlug: 'lengua',
    activities: ACTIVITIES,
    sequences: [cover, first, second],
    currentActivitySlug: 'a2',
    onClose,
    ...props,
  };
  const view = render(
    <MemoryRouter initialEntries={['/fasciculo/lengua/a2']}>
      <Routes>
        <Route path="*" element={<><ActivityMenu {...all} /><Location /></>} />
      </Routes>
    </MemoryRouter>,
  );
  const rerender = (next: Partial<ActivityMenuProps>) =>
    view.rerender(
      <MemoryRouter initialEntries={['/fasciculo/lengua/a2']}>
        <Routes>
          <Route path="*" element={<><ActivityMenu {...all} {...next} /><Location /></>} />
        </Routes>
      </MemoryRouter>,
    );
  return { onClose, rerender };
}

const header = (n: number) => screen.getByRole('button', { name: new RegExp(`Secuencia ${n}`) });
const row = (title: string) => screen.getByRole('link', { name: new RegExp(title) });
const badge = (title: string) => within(row(title)).getByTestId('activity-badge');

beforeEach(() => {
  localStorage.clear();
  fasciculosProgressStore.setState(fasciculosProgressStore.getInitialState(), true);
});
afterEach(() => vi.useRealTimers());

describe('ActivityMenu listing', () => {
  it('lists the sequences numbered above 0 with their activities', () => {
    renderMenu();
    const nav = screen.getByRole('navigation', { name: 'Índice de actividades' });
    expect(within(nav).getAllByRole('button').map((b) => b.id)).toEqual(['seq-header-s1', 'seq-header-s2']);
    expect(screen.queryByText('Portada del fascículo')).toBeNull();
    expect(screen.getByText('Contenido')).toBeInTheDocument();
    expect(row('Leemos')).toHaveAttribute('href', '/fasciculo/lengua/a1');
    expect(
      within(screen.getByRole('region', { name: /Secuencia 1/ }))
        .getAllByRole('link')
        .map((link) => within(link).getByTestId('activity-badge').textContent),
    ).toEqual(['1', '2A', '2B', '★', '3']);
    expect(row('Inicio de secuencia')).toHaveTextContent('Portada');
    expect(row('Jugamos')).toHaveTextContent('Actividad 2B');
  });

  it('marks the current row and outlines its sequence', () => {
    renderMenu();
    expect(row('Escribimos')).toHaveAttribute('aria-current', 'page');
    expect(row('Leemos')).not.toHaveAttribute('aria-current');
    expect(row('Escribimos')).toHaveStyle({ backgroundColor: '#2563EB' });
    expect(header(1).closest('section')!.style.outline).toContain('color-mix(in srgb, #2563EB 20%, transparent)');
    expect(header(2).closest('section')!.style.outline).toBe('');
  });

  it('draws a sequence without colour in the neutral grey', () => {
    renderMenu({ currentActivitySlug: 'b1' });
    expect(row('Contamos')).toHaveStyle({ backgroundColor: 'var(--color-blk-text-muted)' });
    expect(within(header(2)).getByText('2')).toHaveStyle({ backgroundColor: 'var(--color-blk-text-muted)' });
  });

  it('shows progress: check marks, counts, and the badge text on the current row', () => {
    const { savePage } = fasciculosProgressStore.getState();
    savePage('lengua', 'a1', 2, 3);
    savePage('lengua', 'a2', 2, 3);
    savePage('lengua', 'a3', 1, 3);
    savePage('otro', 'a5', 2, 3);
    renderMenu();
    expect(within(header(1)).getByTestId('sequence-count')).toHaveTextContent('2/5');
    expect(within(header(2)).getByTestId('sequence-count')).toHaveTextContent('0/1');
    expect(within(badge('Leemos')).getByTestId('check-mark')).toBeInTheDocument();
    expect(badge('Escribimos')).toHaveTextContent('2A');
    expect(within(badge('Escribimos')).queryByTestId('check-mark')).toBeNull();
    expect(badge('Jugamos')).toHaveTextContent('2B');
    expect(badge('Jugamos').getAttribute('style')).toBe('background-color: color-mix(in srgb, rgb(37, 99, 235) 15%, transparent); color: rgb(37, 99, 235);');

    act(() => fasciculosProgressStore.getState().savePage('lengua', 'a5', 2, 3));
    expect(within(header(1)).getByTestId('sequence-count')).toHaveTextContent('3/5');
    expect(within(badge('Repasamos')).getByTestId('check-mark')).toBeInTheDocument();
  });
});

describe('ActivityMenu expansion', () => {
  it('opens on the current sequence; headers expand one at a time and collapse again', () => {
    renderMenu();
    expect(header(1)).toHaveAttribute('aria-expanded', 'true');
    expect(header(1)).toHaveAttribute('aria-controls', 'seq-panel-s1');
    expect(header(2)).toHaveAttribute('aria-expanded', 'false');

    fireEvent.click(header(1));
    expect(header(1)).toHaveAttribute('aria-expanded', 'false');
    fireEvent.click(header(2));
    expect(header(2)).toHaveAttribute('aria-expanded', 'true');
    expect(document.getElementById('seq-panel-s2')!.style.gridTemplateRows).toBe('1fr');
    fireEvent.click(header(1));
    expect(header(1)).toHaveAttribute('aria-expanded', 'true');
    expect(header(2)).toHaveAttribute('aria-expanded', 'false');
    expect(document.getElementById('seq-panel-s2')!.style.gridTemplateRows).toBe('0fr');
  });

  it('follows the current activity into another sequence', () => {
    const { rerender } = renderMenu();
    fireEvent.click(header(1));
    rerender({ currentActivitySlug: 'a5' });
    expect(header(1)).toHaveAttribute('aria-expanded', 'false');
    rerender({ currentActivitySlug: 'b1' });
    expect(header(2)).toHaveAttribute('aria-expanded', 'true');
    expect(header(1)).toHaveAttribute('aria-expanded', 'false');
  });

  it('expands nothing when the current activity is in no listed sequence', () => {
    renderMenu({ currentActivitySlug: 'portada' });
    expect(header(1)).toHaveAttribute('aria-expanded', 'false');
    expect(header(2)).toHaveAttribute('aria-expanded', 'false');
  });
});

describe('ActivityMenu closing', () => {
  beforeEach(() => vi.useFakeTimers());

  it('a row navigates at once and the menu closes after its animation', () => {
    const { onClose } = renderMenu();
    fireEvent.click(row('Repasamos'));
    expect(screen.getByTestId('location')).toHaveTextContent('/fasciculo/lengua/a5');
    expect(screen.getByTestId('menu-panel').style.animation).toContain('slide-out-left');
    expect(screen.getByTestId('menu-backdrop').style.animation).toContain('fade-out');
    act(() => vi.advanceTimersByTime(MENU_CLOSE_MS - 1));
    expect(onClose).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['the close button', () => screen.getByRole('button', { name: 'Cerrar menú' })],
    ['the backdrop', () => screen.getByTestId('menu-backdrop')],
  ])('%s closes; a second request does not restart the timer', (_name, target) => {
    const { onClose } = renderMenu();
    expect(screen.getByTestId('menu-backdrop')).toHaveAttribute('aria-hidden', 'true');
    fireEvent.click(target());
    act(() => vi.advanceTimersByTime(150));
    fireEvent.click(target());
    fireEvent.click(row('Leemos'));
    act(() => vi.advanceTimersByTime(MENU_CLOSE_MS - 150));
    expect(onClose).toHaveBeenCalledTimes(1);
    act(() => vi.advanceTimersByTime(MENU_CLOSE_MS * 2));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('calls nothing once removed before the animation ends', () => {
    const onClose = vi.fn();
    const view = render(
      <MemoryRouter>
        <ActivityMenu fasciculoSlug="lengua" activities={ACTIVITIES} sequences={[first]} currentActivitySlug="a1" onClose={onClose} />
      </MemoryRouter>,
    );
    fireEvent.click(screen.getByRole('button', { name: 'Cerrar menú' }));
    view.unmount();
    act(() => vi.advanceTimersByTime(MENU_CLOSE_MS));
    expect(onClose).not.toHaveBeenCalled();
  });
});
