import { render, screen } from '@testing-library/react';
import type { ComponentType } from 'react';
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
