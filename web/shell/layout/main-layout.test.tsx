import { render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { MemoryRouter, Route, Routes } from '../../shared/routing/router';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { authStore } from '../../data/auth-store';
import { connectivityStore } from '../../data/connectivity';
import { MainLayout } from './main-layout';
import { MENU_COLLAPSED_KEY, initialMenuCollapsed, isNavTargetActive, routeTitle } from './navigation';

function setWindow(width: number, height: number) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
  Object.defineProperty(window, 'innerHeight', { configurable: true, value: height });
}

function renderAt(path: string) {
  return render(
    <MemoryRouter initialEntries={[path]}>
      <Routes>
        <Route element={<MainLayout />}>
          <Route index element={<p>inicio</p>} />
          <Route path="descargas" element={<p>descargas</p>} />
          <Route path="ajustes" element={<p>ajustes</p>} />
          <Route path="privacidad" element={<p>privacidad</p>} />
          <Route path="libros/:bookSlug" element={<p>detalles</p>} />
        </Route>
      </Routes>
    </MemoryRouter>,
  );
}

beforeEach(() => {
  localStorage.clear();
  setWindow(1024, 768);
  connectivityStore.setState({ online: true, checking: false });
  authStore.setState({ mode: 'guest', user: null, hydrated: true });
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('initialMenuCollapsed', () => {
  it.each([
    { stored: null, width: 1024, height: 768, collapsed: false },
    { stored: null, width: 768, height: 1024, collapsed: true },
    { stored: '1', width: 1024, height: 768, collapsed: true },
    { stored: '0', width: 768, height: 1024, collapsed: false },
    { stored: 'true', width: 768, height: 1024, collapsed: false },
  ])('stored $stored in a $width×$height window -> $collapsed', ({ stored, width, height, collapsed }) => {
    setWindow(width, height);
    if (stored !== null) localStorage.setItem(MENU_COLLAPSED_KEY, stored);
    expect(initialMenuCollapsed()).toBe(collapsed);
  });

  it('falls back to the window shape when storage throws', () => {
    setWindow(600, 900);
    vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new Error('denied');
    });
    expect(initialMenuCollapsed()).toBe(true);
  });
});

describe('titles and active entries', () => {
  it.each([
    ['/', 'Biblioteca'],
    ['/descargas', 'Descargas'],
    ['/privacidad', 'Política de privacidad'],
    ['/libros/la-yuca', 'Detalles del libro'],
    ['/descargas/', 'Aulavera'],
    ['/Descargas', 'Aulavera'],
  ])('%s is titled %s', (path, title) => {
    expect(routeTitle(path)).toBe(title);
  });

  it.each([
    ['/', '/', true],
    ['/', '/descargas', false],
    ['/descargas', '/Descargas', true],
    ['/descargas', '/descargas/', true],
    ['/ajustes', '/ajustesx', false],
    ['/ayuda', '/privacidad', false],
  ])('entry %s on %s active: %s', (target, path, active) => {
    expect(isNavTargetActive(target, path)).toBe(active);
  });
});

describe('MainLayout', () => {
  it('toggles the menu and remembers the choice', async () => {
    renderAt('/descargas');
    const toggle = screen.getByRole('button', { name: 'Cerrar menú' });
    expect(toggle).toHaveAttribute('aria-expanded', 'true');
    expect(toggle).toHaveAttribute('aria-controls', 'app-menu');
    expect(screen.getByText('Aulavera Digital')).toBeInTheDocument();

    await userEvent.click(toggle);
    expect(localStorage.getItem(MENU_COLLAPSED_KEY)).toBe('1');
    expect(screen.getByRole('button', { name: 'Abrir menú' })).toHaveAttribute('aria-expanded', 'false');
    expect(screen.queryByText('Aulavera Digital')).toBeNull();
    expect(screen.getByRole('link', { name: 'Descargas' })).toHaveAttribute('title', 'Descargas');

    await userEvent.click(screen.getByRole('button', { name: 'Abrir menú' }));
    expect(localStorage.getItem(MENU_COLLAPSED_KEY)).toBe('0');
  });

  it('shows the screen title, the active entry and the visitor account', () => {
    renderAt('/descargas');
    expect(screen.getByRole('heading', { level: 1, name: 'Descargas' })).toBeInTheDocument();
    const nav = screen.getByRole('navigation', { name: 'Principal' });
    expect(within(nav).getByRole('link', { name: 'Descargas' })).toHaveAttribute('aria-current', 'page');
    expect(within(nav).getByRole('link', { name: 'Biblioteca' })).not.toHaveAttribute('aria-current');
    const account = screen.getByRole('link', { name: /^Visitante\s*Sin cuenta\s*Abrir ajustes de la cuenta$/ });
    expect(account).toHaveTextContent('V');
    expect(account).toHaveTextContent('Sin cuenta');
    expect(screen.getByRole('status')).toHaveTextContent('En línea');
  });

  it('marks no entry on the book details and names a signed-in user', () => {
    authStore.setState({ mode: 'user', user: { email: 'ana@example.org' } as never });
    renderAt('/libros/la-yuca');
    expect(screen.getByRole('heading', { level: 1, name: 'Detalles del libro' })).toBeInTheDocument();
    const nav = screen.getByRole('navigation', { name: 'Principal' });
    expect(within(nav).queryAllByRole('link', { current: 'page' })).toHaveLength(0);
    expect(screen.getByRole('link', { name: /^ana@example.org\s*Usuario\s*Abrir ajustes de la cuenta$/ })).toHaveTextContent('A');
  });

  it('shows the checking chip before the first answer', () => {
    connectivityStore.setState({ online: null, checking: true });
    renderAt('/');
    expect(screen.getByRole('status')).toHaveTextContent('Comprobando conexión…');
  });
});
