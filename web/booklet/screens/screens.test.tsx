import { render, screen, waitFor } from '@testing-library/react';
import type { ReactElement } from 'react';
import { MemoryRouter, Route, Routes } from 'react-router';
import { beforeEach, describe, expect, it, vi } from 'vitest';

const { loadFasciculo, saveLastPage } = vi.hoisted(() => ({ loadFasciculo: vi.fn(), saveLastPage: vi.fn() }));
vi.mock('../../data/documents', () => ({ loadFasciculo }));
vi.mock('../../data/progress', () => ({ saveLastPage }));

import { FasciculoActivityScreen } from './fasciculo-activity-screen';

function at(path: string, pattern: string, element: ReactElement) {
  render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route path={pattern} element={element} />
      </Routes>
    </MemoryRouter>,
  );
}

const activity = { slug: 'act-2', title: 'Las vocales' };

beforeEach(() => {
  loadFasciculo.mockReset();
  saveLastPage.mockReset();
  saveLastPage.mockResolvedValue(undefined);
  loadFasciculo.mockResolvedValue({ title: 'Lengua Española G1', activities: [], sequences: [{ activities: [activity] }] });
});

describe('booklet route screens', () => {
  it('an activity names itself and records its opening at page 0', async () => {
    at('/fasciculo/lengua-espanola/act-2', '/fasciculo/:slug/:actividadSlug', <FasciculoActivityScreen />);
    expect(await screen.findByRole('heading', { level: 2, name: 'Las vocales' })).toBeInTheDocument();
    await waitFor(() =>
      expect(saveLastPage).toHaveBeenCalledWith({ page: 0, actividadSlug: 'act-2', fasciculoSlug: 'lengua-espanola' }),
    );
    expect(screen.getByRole('link', { name: 'Volver al fascículo' })).toHaveAttribute('href', '/fasciculo/lengua-espanola');
  });

  it('a booklet that cannot be opened records nothing', async () => {
    loadFasciculo.mockRejectedValueOnce(new Error('Fascículo no descargado: x'));
    at('/fasciculo/x/a', '/fasciculo/:slug/:actividadSlug', <FasciculoActivityScreen />);
    expect(await screen.findByRole('alert')).toHaveTextContent('Fascículo no descargado: x');
    expect(saveLastPage).not.toHaveBeenCalled();
  });

  it.each([<FasciculoActivityScreen />])('without a slug says so', (element) => {
    at('/x', 'x', element);
    expect(screen.getByText('Fascículo no especificado.')).toBeInTheDocument();
  });
});
