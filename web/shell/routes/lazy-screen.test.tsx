import { fireEvent, render, screen } from '@testing-library/react';
import { useState, type ComponentType } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { AppErrorBoundary } from '../app/app-error-boundary';
import { lazyScreen } from './app-routes';

describe('a screen loaded on first use', () => {
  it('shows the loading status, then the screen', async () => {
    let resolve: (module: { Screen: ComponentType }) => void = () => {};
    const Screen = lazyScreen(() => new Promise<{ Screen: ComponentType }>((r) => (resolve = r)), 'Screen');
    render(<Screen />);
    expect(screen.getByRole('status').textContent).toContain('Cargando…');
    resolve({ Screen: () => <h1>Ajustes</h1> });
    expect(await screen.findByRole('heading', { name: 'Ajustes' })).toBeTruthy();
    expect(screen.queryByRole('status')).toBeNull();
  });

  it('whose script was loaded ahead draws in the first render, with no loading status; the script loads once', async () => {
    const load = vi.fn(async () => ({ Screen: () => <h1>Ayuda</h1> }));
    const Screen = lazyScreen(load, 'Screen');
    await Screen.preload();
    render(<Screen />);
    expect(screen.getByRole('heading', { name: 'Ayuda' })).toBeTruthy();
    expect(screen.queryByRole('status')).toBeNull();
    expect(load).toHaveBeenCalledTimes(1);
  });

  it('keeps a screen shown through its loading status when it draws again', async () => {
    let resolve: (module: { Screen: ComponentType }) => void = () => {};
    const Screen = lazyScreen(() => new Promise<{ Screen: ComponentType }>((r) => (resolve = r)), 'Screen');
    function Counter() {
      const [count, setCount] = useState(0);
      return <button onClick={() => setCount(count + 1)}>{count}</button>;
    }
    const { rerender } = render(<Screen key="a" />);
    resolve({ Screen: Counter });
    fireEvent.click(await screen.findByRole('button', { name: '0' }));
    rerender(<Screen key="a" />);
    // The same screen, its state kept: not mounted anew once the script is in.
    expect(screen.getByRole('button', { name: '1' })).toBeTruthy();
  });

  it('whose script fails to load shows the recovery screen, not a blank page', async () => {
    const quiet = vi.spyOn(console, 'error').mockImplementation(() => {});
    const Screen = lazyScreen(() => Promise.reject(new TypeError('Importing a module script failed.')), 'Screen');
    render(
      <AppErrorBoundary>
        <Screen />
      </AppErrorBoundary>,
    );
    expect((await screen.findByRole('alert')).textContent).toContain('Algo salió mal');
    expect(screen.getByRole('button', { name: 'Volver a la biblioteca' })).toBeTruthy();
    quiet.mockRestore();
  });
});
