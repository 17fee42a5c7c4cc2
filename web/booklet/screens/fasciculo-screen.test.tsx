import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { MemoryRouter, Route, Routes, useNavigate, type NavigateFunction } from '../../shared/routing/router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { FasciculoContent } from '../../data/document-types';
import { makeActivity, makeFasciculo, makeSequence } from '../overview/test-fixtures';

const { loadFasciculo, resolveFasciculoMedia } = vi.hoisted(() => ({
  loadFasciculo: vi.fn(),
  resolveFasciculoMedia: vi.fn(),
}));
vi.mock('../../data/documents', () => ({ loadFasciculo }));
vi.mock('../base/media-resolution', () => ({ resolveFasciculoMedia }));

import { fasciculosProgressStore } from '../progress/progress-store';
import { FasciculoScreen } from './fasciculo-screen';

let navigate: NavigateFunction;
function Navigator() {
  navigate = useNavigate();
  return null;
}

function open(path = '/fasciculo/lengua') {
  render(
    <MemoryRouter initialEntries={[path]}>
      <Navigator />
      <Routes>
        <Route path="/" element={<p>Biblioteca de inicio</p>} />
        <Route path="/fasciculo/:slug" element={<FasciculoScreen />} />
        <Route path="/fasciculo" element={<FasciculoScreen />} />
      </Routes>
    </MemoryRouter>,
  );
}

const twelve = () =>
  makeFasciculo([
    makeSequence({
      id: 's1',
      number: 1,
      title: 'Mi nombre',
      activities: Array.from({ length: 12 }, (_, i) => makeActivity({ slug: `a${i + 1}`, number: i + 1 })),
    }),
  ]);

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

const complete = (activitySlug: string, fasciculoSlug = 'lengua') =>
  act(() => fasciculosProgressStore.getState().savePage(fasciculoSlug, activitySlug, 0, 1));

beforeEach(() => {
  localStorage.clear();
  fasciculosProgressStore.setState(fasciculosProgressStore.getInitialState(), true);
  loadFasciculo.mockReset();
  resolveFasciculoMedia.mockReset();
  resolveFasciculoMedia.mockImplementation(async (f: FasciculoContent) => ({
    ...f,
    coverImage: f.coverImage && `asset://localhost/${f.coverImage}`,
  }));
});

describe('FasciculoScreen', () => {
  it('loads the booklet, makes its media local and shows its front page', async () => {
    loadFasciculo.mockResolvedValue(makeFasciculo([], { title: 'Lengua Española', description: 'Primer grado', coverImage: 'portada.png' }));
    const { container } = render(
      <MemoryRouter initialEntries={['/fasciculo/lengua']}>
        <Routes>
          <Route path="/fasciculo/:slug" element={<FasciculoScreen />} />
        <Route path="/fasciculo" element={<FasciculoScreen />} />
        </Routes>
      </MemoryRouter>,
    );
    expect(screen.getByRole('status')).toHaveTextContent('Cargando fascículo…');
    expect(await screen.findByRole('heading', { level: 1, name: 'Lengua Española' })).toBeInTheDocument();
    expect(loadFasciculo).toHaveBeenCalledWith('lengua');
    expect(container.firstElementChild).toHaveClass('ds-ui');
    expect(screen.getByRole('link', { name: 'Biblioteca' })).toHaveAttribute('href', '/');
    expect(screen.getByText('Primer grado')).toBeInTheDocument();
    expect(screen.getByRole('heading', { level: 2, name: 'Actividades' })).toBeInTheDocument();
    const cover = container.querySelector('img')!;
    expect(cover).toHaveAttribute('src', 'asset://localhost/portada.png');
    expect(cover).toHaveAttribute('alt', '');
    expect(cover).toHaveAttribute('aria-hidden', 'true');
  });

  it('follows the progress store live: 12 activities, then one completed at 8 %', async () => {
    loadFasciculo.mockResolvedValue(twelve());
    open();
    expect(await screen.findByText('12 actividades')).toBeInTheDocument();
    const bar = screen.getByRole('progressbar', { name: 'Lengua Española: avance' });
    expect(bar).toHaveAttribute('aria-valuenow', '0');
    expect(bar).toHaveAttribute('aria-valuemin', '0');
    expect(bar).toHaveAttribute('aria-valuemax', '100');

    complete('a3');
    // The screen may subscribe to the store only after its first paint, so wait for the re-render.
    expect(await screen.findByText('1 de 12 actividades completadas')).toBeInTheDocument();
    expect(bar).toHaveAttribute('aria-valuenow', '8');
    expect(parseFloat((bar.firstElementChild as HTMLElement).style.width)).toBeCloseTo(100 / 12);
    expect(screen.getByRole('button', { name: 'Secuencia 1: Mi nombre. 1 de 12 actividades' })).toHaveTextContent('1 de 12 actividades');
    expect(screen.getByRole('link', { name: /Actividad a3/ })).toHaveTextContent('¡Completada!');
  });

  it('a booklet without activities shows 0 and no bar', async () => {
    loadFasciculo.mockResolvedValue(makeFasciculo([]));
    open();
    expect(await screen.findByText('0 actividades')).toBeInTheDocument();
    expect(screen.queryByRole('progressbar')).toBeNull();
  });

  it('leaves out sequences numbered 0 but counts their activities', async () => {
    loadFasciculo.mockResolvedValue(
      makeFasciculo([
        makeSequence({ id: 's0', number: 0, title: 'Portada', activities: [makeActivity({ slug: 'intro' })] }),
        makeSequence({ id: 's1', number: 1, title: 'Mi nombre', activities: [makeActivity({ slug: 'a1' })] }),
      ]),
    );
    complete('intro');
    open();
    expect(await screen.findByText('1 de 2 actividades completadas')).toBeInTheDocument();
    expect(screen.getAllByRole('button').map((b) => b.getAttribute('aria-label')?.split('. ')[0])).toEqual(['Secuencia 1: Mi nombre']);
    expect(screen.queryByRole('link', { name: /Actividad intro/ })).toBeNull();
    expect(screen.getByRole('link', { name: /Actividad a1/ })).toBeInTheDocument();
  });

  it('starts with every sequence closed; several may be open at once', async () => {
    loadFasciculo.mockResolvedValue(
      makeFasciculo([
        makeSequence({ id: 's1', number: 1, title: 'Uno', activities: [makeActivity({ slug: 'a1' })] }),
        makeSequence({ id: 's2', number: 2, title: 'Dos', activities: [makeActivity({ slug: 'a2' })] }),
      ]),
    );
    open();
    const one = await screen.findByRole('button', { name: /^Secuencia 1: Uno\. / });
    const two = screen.getByRole('button', { name: /^Secuencia 2: Dos\. / });
    const panelOf = (button: HTMLElement) => document.getElementById(button.getAttribute('aria-controls')!)!;
    const state = () => [one, two].map((b) => [b.getAttribute('aria-expanded'), panelOf(b).style.gridTemplateRows, panelOf(b).hasAttribute('inert')]);

    expect(state()).toEqual([['false', '0fr', true], ['false', '0fr', true]]);
    fireEvent.click(one);
    fireEvent.click(two);
    expect(state()).toEqual([['true', '1fr', false], ['true', '1fr', false]]);
    fireEvent.click(one);
    expect(state()).toEqual([['false', '0fr', true], ['true', '1fr', false]]);
    expect(within(panelOf(two)).getByRole('link')).toHaveAttribute('href', '/fasciculo/lengua/a2');
  });

  it('draws the cards of a sequence group by group, saved pages and colours included', async () => {
    const activities = [
      makeActivity({ slug: 'uno', number: 1, title: 'Uno' }),
      makeActivity({ slug: 'dos', number: 2, title: 'Dos' }),
      makeActivity({ slug: 'uno-b', number: 1, title: 'Uno bis' }),
    ];
    loadFasciculo.mockResolvedValue(makeFasciculo([makeSequence({ id: 's1', number: 1, color: '#be185d', activities })]));
    act(() => fasciculosProgressStore.getState().savePage('lengua', 'dos', 2, 8));
    open();
    await screen.findByRole('heading', { level: 1 });
    const links = screen.getAllByRole('link').filter((l) => l.getAttribute('href') !== '/');
    expect(links.map((l) => l.querySelector('p')!.textContent)).toEqual(['Uno', 'Uno bis', 'Dos']);
    expect(links[2]).toHaveTextContent('Pág 3/8');
    for (const tile of document.querySelectorAll('[data-tile]')) expect(tile).toHaveStyle({ backgroundColor: '#be185d' });
  });

  it.each([
    ['an error', new Error('Fascículo no descargado: lengua'), 'Fascículo no descargado: lengua'],
    ['a cut connection', 'failed to read body of http://h/api/fasciculos/lengua/: Connection reset by peer', 'Sin conexión al servidor (el servidor no responde). Verifica tu internet e intenta de nuevo.'],
    ['anything else', 'boom', 'Algo no salió bien. Intenta de nuevo.'],
  ])('a failed load shows %s and leads back to the library', async (_name, failure, message) => {
    const logged = vi.spyOn(console, 'error').mockImplementation(() => {});
    loadFasciculo.mockRejectedValue(failure);
    open();
    expect(await screen.findByRole('alert')).toHaveTextContent(`No se pudo abrir el fascículo${message}`);
    logged.mockRestore();
    fireEvent.click(screen.getByRole('button', { name: 'Volver a la biblioteca' }));
    expect(screen.getByText('Biblioteca de inicio')).toBeInTheDocument();
  });

  it('without a booklet slug it says so, loads nothing and leads back to the library', () => {
    open('/fasciculo');
    expect(screen.getByRole('alert')).toHaveTextContent('Fascículo no especificado.');
    expect(loadFasciculo).not.toHaveBeenCalled();
    fireEvent.click(screen.getByRole('button', { name: 'Volver a la biblioteca' }));
    expect(screen.getByText('Biblioteca de inicio')).toBeInTheDocument();
  });

  it('drops a load that settles after the slug changed', async () => {
    const first = deferred<FasciculoContent>();
    const second = deferred<FasciculoContent>();
    loadFasciculo.mockReturnValueOnce(first.promise).mockReturnValueOnce(second.promise);
    open('/fasciculo/a');
    act(() => navigate('/fasciculo/b'));
    expect(loadFasciculo.mock.calls).toEqual([['a'], ['b']]);
    await act(async () => first.resolve(makeFasciculo([], { title: 'Fascículo A' })));
    expect(screen.getByRole('status')).toHaveTextContent('Cargando fascículo…');
    await act(async () => second.resolve(makeFasciculo([], { title: 'Fascículo B' })));
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Fascículo B');
  });
});
