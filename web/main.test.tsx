import { waitFor } from '@testing-library/react';
import { expect, it, vi } from 'vitest';

// The start-up order, recorded with the host replaced: every host call and
// every service the entry and the root start write one line here.
const record = vi.hoisted(() => {
  const calls: string[] = [];
  let releaseLoad!: (name: string) => void;
  const load = new Promise<string>((resolve) => (releaseLoad = resolve));
  return { calls, load, releaseLoad: (name: string) => releaseLoad(name) };
});

vi.mock('./data/host', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./data/host')>()),
  invoke: vi.fn(async (command: string, args: Record<string, unknown> = {}) => {
    const query = typeof args.query === 'string' ? ` ${args.query.split(' ').slice(0, 2).join(' ')}` : '';
    record.calls.push(`host ${command}${query}`);
    if (command === 'plugin:sql|load') return record.load;
    if (command === 'plugin:sql|select') return [];
    if (command === 'purge_empty_assets') return [];
    return null;
  }),
}));
vi.mock('./shell/diagnostics/log-capture', () => ({
  installLogCapture: () => record.calls.push('installLogCapture'),
}));
vi.mock('./shell/app/image-retry', () => ({
  installImageRetry: () => {
    record.calls.push('installImageRetry');
    return () => {};
  },
}));
// The root stays mounted after the test: a page observer left running would wake once its document is gone.
vi.mock('./shared/focus/focus-rescue', () => ({ installFocusRescue: () => () => {} }));
vi.mock('./shell/routes/app-routes', () => ({ AppRoutes: () => <p>rutas</p> }));
vi.mock('./data/auth-store', async (importOriginal) => {
  const original = await importOriginal<typeof import('./data/auth-store')>();
  original.authStore.setState({
    hydrate: async () => {
      record.calls.push('hydrate');
      original.authStore.setState({ hydrated: true });
    },
    flushPendingProfile: async () => void record.calls.push('flushPendingProfile'),
  });
  return original;
});
vi.mock('./data/content-rows', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./data/content-rows')>()),
  purgeIncompleteDownloads: async () => {
    record.calls.push('purgeIncompleteDownloads');
    return { removedFiles: 0 };
  },
}));

const firstOccurrences = (calls: string[]) => [...new Set(calls)];

it('starts the services in order: settings read, log capture, root, then the follow-ups after the open', async () => {
  document.body.innerHTML = '<div id="root"></div>';
  await import('./main');
  await waitFor(() => expect(record.calls).toContain('host fetch_url'));

  // Before the open answers: one load, started by the settings store's read.
  // (Strict mode mounts the root twice in tests, so first occurrences count.)
  expect(firstOccurrences(record.calls)).toEqual(['host plugin:sql|load', 'installLogCapture', 'installImageRetry', 'host fetch_url']);
  expect(document.getElementById('root')).toHaveTextContent('rutas');

  record.releaseLoad('sqlite:aulavera.db');
  await waitFor(() => expect(record.calls).toContain('flushPendingProfile'));
  await waitFor(() => expect(record.calls).toContain('host plugin:sql|select SELECT value'));

  const later = firstOccurrences(record.calls).slice(4);
  expect(later[0]).toBe('host plugin:sql|execute INSERT OR');
  const followUps = later.filter((c) => !c.startsWith('host '));
  expect(followUps).toEqual(['hydrate', 'purgeIncompleteDownloads', 'flushPendingProfile']);
  // Still one open for the whole page.
  expect(record.calls.filter((c) => c === 'host plugin:sql|load')).toHaveLength(1);
});
