import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { useEffect, useState } from 'react';
import { Link, MemoryRouter, Outlet, Route, Routes, useNavigate } from '../../shared/routing/router';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { forgetReloadMark } from '../../shared/routing/reload-mark';
import { reloadNotice } from './reload-notice-state';
import { RELOADED_WORDS, RouteFocus } from './route-focus';

const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));
beforeEach(() => {
  spoken.length = 0;
});

/** A screen whose heading comes once its data is in. */
function Late({ title }: { title: string }) {
  const [ready, setReady] = useState(false);
  useEffect(() => {
    const timer = setTimeout(() => setReady(true), 20);
    return () => clearTimeout(timer);
  }, []);
  return <main>{ready ? <h1>{title}</h1> : <p>Cargando…</p>}</main>;
}

function renderApp(at = '/') {
  return render(
    <MemoryRouter initialEntries={[at]}>
      <RouteFocus />
      <nav>
        <Link to="/ajustes">Ajustes</Link>
        <Link to="/ayuda">Ayuda</Link>
        <Link to="/pagina">Página</Link>
      </nav>
      <Routes>
        <Route
          path="/"
          element={
            <main>
              <h1>Inicio</h1>
            </main>
          }
        />
        <Route path="/ajustes" element={<Late title="Ajustes" />} />
        <Route path="/ayuda" element={<Late title="Ayuda" />} />
        <Route
          path="/pagina"
          element={
            <main>
              <h2>Ordena las letras</h2>
            </main>
          }
        />
      </Routes>
    </MemoryRouter>,
  );
}

describe('RouteFocus', () => {
  it('leaves the first screen alone, then focuses each new screen heading once it is drawn', async () => {
    renderApp();
    expect(document.activeElement).toBe(document.body);
    const link = screen.getByRole('link', { name: 'Ajustes' });
    link.focus();
    fireEvent.click(link);
    const heading = await screen.findByRole('heading', { level: 1, name: 'Ajustes' });
    expect(heading).toHaveFocus();
    expect(heading).toHaveAttribute('tabindex', '-1');
    // Said as well, for a screen reader says nothing of a focused heading here.
    expect(spoken).toEqual(['Ajustes']);
  });

  it('gives way to a key the user presses before the heading comes', async () => {
    renderApp();
    const link = screen.getByRole('link', { name: 'Ayuda' });
    link.focus();
    fireEvent.click(link);
    fireEvent.keyDown(link, { key: 'Tab' });
    await screen.findByRole('heading', { level: 1, name: 'Ayuda' });
    await act(() => new Promise((resolve) => setTimeout(resolve, 30)));
    expect(link).toHaveFocus();
    expect(spoken).toEqual([]);
  });

  it('settles for the main area\'s first heading when a screen has no level-one heading', async () => {
    renderApp();
    fireEvent.click(screen.getByRole('link', { name: 'Página' }));
    const heading = screen.getByRole('heading', { level: 2, name: 'Ordena las letras' });
    await waitFor(() => expect(heading).toHaveFocus(), { timeout: 3_000 });
  });

  describe('inside a layout whose title bar stays from screen to screen', () => {
    function Layout() {
      return (
        <main>
          <header>
            <h1 data-layout-title>Título de la sección</h1>
          </header>
          <Outlet />
        </main>
      );
    }

    function Back() {
      const navigate = useNavigate();
      return (
        <button type="button" onClick={() => navigate(-1)}>
          Volver
        </button>
      );
    }

    function renderLayout() {
      return render(
        <MemoryRouter initialEntries={['/']}>
          <RouteFocus />
          <Routes>
            <Route element={<Layout />}>
              <Route
                index
                element={
                  <>
                    <Link to="/libro">Abrir el libro</Link>
                    <Link to="/descargas">Descargas</Link>
                    <h1>¡Hola, Visitante!</h1>
                  </>
                }
              />
              <Route
                path="/libro"
                element={
                  <>
                    <Back />
                    <Late title="El Pollito Pito" />
                  </>
                }
              />
              <Route path="/descargas" element={<h2>Lo que guardaste</h2>} />
            </Route>
          </Routes>
        </MemoryRouter>,
      );
    }

    it.each([
      ['a screen drawn late', () => fireEvent.click(screen.getByRole('link', { name: 'Abrir el libro' })), 'El Pollito Pito'],
      [
        'going back',
        async () => {
          fireEvent.click(screen.getByRole('link', { name: 'Abrir el libro' }));
          await screen.findByRole('heading', { name: 'El Pollito Pito' });
          fireEvent.click(screen.getByRole('button', { name: 'Volver' }));
        },
        '¡Hola, Visitante!',
      ],
    ])('focuses the screen\'s own level-one heading, not the title bar: %s', async (_case, go, wanted) => {
      renderLayout();
      await go();
      await waitFor(() => expect(screen.getByRole('heading', { level: 1, name: wanted })).toHaveFocus());
      expect(screen.getByRole('heading', { name: 'Título de la sección' })).not.toHaveFocus();
    });

    it('settles for the title bar when the screen has no level-one heading of its own', async () => {
      renderLayout();
      fireEvent.click(screen.getByRole('link', { name: 'Descargas' }));
      const title = screen.getByRole('heading', { level: 1, name: 'Título de la sección' });
      await waitFor(() => expect(title).toHaveFocus(), { timeout: 3_000 });
    });
  });

  describe('on a screen loaded again after the page died', () => {
    beforeEach(() => {
      forgetReloadMark();
      reloadNotice.setState({ words: null });
      history.replaceState(null, '', '/?aul-reloaded');
    });

    it('focuses that first screen\'s heading and says it came back, then each new screen as usual', async () => {
      renderApp('/ajustes');
      const heading = await screen.findByRole('heading', { level: 1, name: 'Ajustes' });
      await waitFor(() => expect(heading).toHaveFocus());
      expect(spoken).toEqual([`${RELOADED_WORDS}: Ajustes`]);
      // Shown as well as said, until the child goes to another screen.
      expect(reloadNotice.getState().words).toBe(`${RELOADED_WORDS}: Ajustes`);
      fireEvent.click(screen.getByRole('link', { name: 'Ayuda' }));
      await waitFor(() => expect(screen.getByRole('heading', { level: 1, name: 'Ayuda' })).toHaveFocus());
      expect(spoken).toEqual([`${RELOADED_WORDS}: Ajustes`, 'Ayuda']);
      expect(reloadNotice.getState().words).toBeNull();
    });

    it('gives way to a key pressed before the heading comes, and says no return later', async () => {
      renderApp('/ajustes');
      fireEvent.keyDown(document.body, { key: 'Tab' });
      await screen.findByRole('heading', { level: 1, name: 'Ajustes' });
      await act(() => new Promise((resolve) => setTimeout(resolve, 30)));
      expect(document.activeElement).toBe(document.body);
      fireEvent.click(screen.getByRole('link', { name: 'Ayuda' }));
      await waitFor(() => expect(screen.getByRole('heading', { level: 1, name: 'Ayuda' })).toHaveFocus());
      expect(spoken).toEqual(['Ayuda']);
      expect(reloadNotice.getState().words).toBeNull();
    });
  });
});
