import { render, screen } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';

const loadBook = vi.hoisted(() => vi.fn());
vi.mock('../../data/documents', () => ({ loadBook }));

import { BookActivitiesScreen } from './book-activities-screen';

function at(path: string, pattern: string, element: ReactElement) {
  render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path={pattern} element={element} />
      </Routes>
    </MemoryRouter>,
  );
}

beforeEach(() => {
  loadBook.mockReset();
  loadBook.mockImplementation(async (slug: string) => ({ title: slug === 'la-yuca' ? 'La Yuca' : '' }));
});

describe('book route screens', () => {
  it.each([
    ['activities', '/leer/la-yuca/actividades', 'leer/:bookSlug/actividades', <BookActivitiesScreen />],
    ['one activity', '/leer/la-yuca/actividades/3', 'leer/:bookSlug/actividades/:actId', <BookActivitiesScreen />],
  ])('%s names the stored book of its slug', async (_name, path, pattern, element) => {
    at(path, pattern, element);
    expect(await screen.findByRole('heading', { level: 1, name: 'La Yuca' })).toBeInTheDocument();
    expect(loadBook).toHaveBeenCalledWith('la-yuca');
    expect(screen.getByRole('link', { name: 'Volver a la biblioteca' })).toHaveAttribute('href', '/');
  });

  it('tells the one activity from the list', async () => {
    at('/leer/la-yuca/actividades/3', 'leer/:bookSlug/actividades/:actId', <BookActivitiesScreen />);
    expect(await screen.findByText('Actividad 3')).toBeInTheDocument();
  });

  it.each([<BookActivitiesScreen />])(
    'without a slug says so',
    (element) => {
      at('/x', 'x', element);
      expect(screen.getByText('Slug del libro no especificado.')).toBeInTheDocument();
      expect(loadBook).not.toHaveBeenCalled();
    },
  );
});
