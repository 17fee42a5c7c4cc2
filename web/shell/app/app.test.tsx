import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { AppErrorBoundary, pageReload } from './app-error-boundary';
import { installImageRetry } from './image-retry';

const services = vi.hoisted(() => ({
  open: (): Promise<unknown> => Promise.resolve({}),
  removedFiles: 0,
  order: [] as string[],
}));

vi.mock('../../data/database', () => ({
  getDatabase: () => services.open(),
  getSetting: async () => null,
  setSetting: async () => {},
}));
vi.mock('../../data/connectivity', () => ({ startConnectivityMonitor: () => () => {} }));
vi.mock('../../data/content-rows', () => ({
  purgeIncompleteDownloads: async () => {
    services.order.push('purge');
    return { removedFiles: services.removedFiles };
  },
}));
vi.mock('../../data/auth-store', () => ({
  authStore: {
    getState: () => ({
      hydrate: async () => void services.order.push('hydrate'),
      flushPendingProfile: async () => void services.order.push('flush'),
    }),
  },
}));
vi.mock('../routes/app-routes', () => ({ AppRoutes: () => null }));

const settle = () => new Promise((resolve) => setTimeout(resolve, 0));

beforeEach(() => {
  services.order = [];
  services.removedFiles = 0;
  services.open = () => Promise.resolve({});
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.useRealTimers();
});

describe('startServices', () => {
  it.each([
    { failure: new Error('disk I/O error'), logged: 'disk I/O error' },
    { failure: 'load refused', logged: 'load refused' },
  ])('logs a failed open ($logged) once and goes on', async ({ failure, logged }) => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    services.open = () => Promise.reject(failure);
    const { startServices } = await import('./app');
    startServices()();
    await settle();
    expect(error.mock.calls).toEqual([['[App] DB init failed:', logged]]);
    expect(services.order).toEqual(['hydrate', 'purge', 'flush']);
  });

  it.each([
    { removedFiles: 0, warnings: [] },
    { removedFiles: 3, warnings: [['[App] 3 archivo(s) incompletos eliminados']] },
  ])('reports $removedFiles cleaned-up files', async ({ removedFiles, warnings }) => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    services.removedFiles = removedFiles;
    const { startServices } = await import('./app');
    startServices()();
    await settle();
    expect(warn.mock.calls).toEqual(warnings);
  });

  it('starts nothing of the follow-ups before the open settles', async () => {
    let finish!: (value: unknown) => void;
    services.open = () => new Promise((resolve) => (finish = resolve));
    const { startServices } = await import('./app');
    startServices()();
    await settle();
    expect(services.order).toEqual([]);
    finish({});
    await settle();
    expect(services.order).toEqual(['hydrate', 'purge', 'flush']);
  });
});

describe('App', () => {
  it('shows its notices in the contrast chosen in Ajustes, over any screen', async () => {
    const { App } = await import('./app');
    const { fasciculosAccessibilityStore } = await import('../../data/accessibility-store');
    const { reportStorageProblem, dismissStorageNotice } = await import('../../data/storage-status');
    fasciculosAccessibilityStore.setState({ contrastTheme: 'amarillo' });
    try {
      render(<App />);
      act(() => reportStorageProblem('full'));
      expect((await screen.findByRole('alert')).closest('[data-contrast]')).toHaveAttribute('data-contrast', 'amarillo');
    } finally {
      act(() => dismissStorageNotice());
      fasciculosAccessibilityStore.setState({ contrastTheme: 'normal' });
    }
  });
});

describe('AppErrorBoundary', () => {
  function Broken(): never {
    throw new Error('roto');
  }

  it('replaces the interface by the recovery screen and restarts at "#/"', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    const reload = vi.spyOn(pageReload, 'reload').mockImplementation(() => {});
    window.location.hash = '#/descargas';
    render(
      <AppErrorBoundary>
        <Broken />
      </AppErrorBoundary>,
    );
    expect(screen.getByRole('alert')).toHaveTextContent('Algo salió mal');
    expect(error.mock.calls.find((call) => call[0] === '[ErrorBoundary]')?.slice(0, 2)).toEqual(['[ErrorBoundary]', 'roto']);
    fireEvent.click(screen.getByRole('button', { name: 'Volver a la biblioteca' }));
    expect(window.location.hash).toBe('#/');
    expect(reload).toHaveBeenCalledTimes(1);
  });
});

describe('installImageRetry', () => {
  function failingImage(src: string, attach = true) {
    const image = document.createElement('img');
    image.src = src;
    if (attach) document.body.append(image);
    const sets: string[] = [];
    const descriptor = Object.getOwnPropertyDescriptor(HTMLImageElement.prototype, 'src')!;
    Object.defineProperty(image, 'src', {
      get: () => descriptor.get!.call(image),
      set: (value: string) => {
        sets.push(value);
        descriptor.set!.call(image, value);
      },
    });
    const fail = () => image.dispatchEvent(new Event('error'));
    return { image, sets, fail };
  }

  it('reloads at 400, 800 and 1600 ms, then leaves the image broken', () => {
    vi.useFakeTimers();
    const uninstall = installImageRetry();
    const { sets, fail } = failingImage('http://127.0.0.1/a.png');
    for (const delay of [400, 800, 1600]) {
      fail();
      vi.advanceTimersByTime(delay - 1);
      const before = sets.length;
      vi.advanceTimersByTime(1);
      expect(sets.slice(before)).toEqual(['', 'http://127.0.0.1/a.png']);
    }
    fail();
    vi.advanceTimersByTime(10_000);
    expect(sets).toHaveLength(6);
    uninstall();
  });

  it.each([
    ['a data: address', 'data:image/png;base64,AAAA', true],
    ['a detached image', 'http://127.0.0.1/b.png', false],
  ])('does not touch %s', (_, src, attach) => {
    vi.useFakeTimers();
    const uninstall = installImageRetry();
    const { sets, fail } = failingImage(src, attach);
    fail();
    vi.advanceTimersByTime(2000);
    expect(sets).toEqual([]);
    uninstall();
  });

  it('stops listening once uninstalled', () => {
    vi.useFakeTimers();
    installImageRetry()();
    const { sets, fail } = failingImage('http://127.0.0.1/c.png');
    fail();
    vi.advanceTimersByTime(2000);
    expect(sets).toEqual([]);
  });
});
