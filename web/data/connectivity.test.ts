import { act, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

vi.mock('./build-config', () => ({ API_BASE_URL: 'https://api.test', MEDIA_BASE_URL: 'https://media.test/aulavera' }));
vi.mock('./host', () => ({ invoke: vi.fn() }));

import {
  CONNECTION_STATUS_LABELS,
  CONNECTIVITY_INTERVAL_MS,
  CONNECTIVITY_PROBE_URL,
  connectivityStore,
  startConnectivityMonitor,
  useConnectivity,
} from './connectivity';
import { invoke } from './host';

const invokeMock = vi.mocked(invoke);
let navigatorOnline = true;

// A probe that the test settles by hand.
function pendingProbe() {
  let settle!: (ok: boolean) => void;
  invokeMock.mockImplementationOnce(
    () => new Promise((resolve, reject) => (settle = (ok) => (ok ? resolve('[]') : reject('500 Internal Server Error')))),
  );
  return (ok: boolean) => settle(ok);
}

beforeEach(() => {
  invokeMock.mockReset();
  navigatorOnline = true;
  vi.spyOn(navigator, 'onLine', 'get').mockImplementation(() => navigatorOnline);
  connectivityStore.setState(connectivityStore.getInitialState(), true);
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('labels', () => {
  it('are the texts shown for each status', () => {
    expect(CONNECTION_STATUS_LABELS).toEqual({
      online: 'En línea',
      offline: 'Sin conexión',
      checking: 'Comprobando conexión\u2026',
    });
    expect(CONNECTIVITY_PROBE_URL).toBe('https://api.test/api/fasciculos/');
  });
});

describe('check', () => {
  it.each([
    { name: 'a 200 reply with any body', answer: () => Promise.resolve('not json'), online: true },
    { name: 'a 500 reply', answer: () => Promise.reject('500 Internal Server Error'), online: false },
    { name: 'a 404 reply', answer: () => Promise.reject('404 Not Found'), online: false },
    { name: 'a network failure', answer: () => Promise.reject('Could not connect'), online: false },
  ])('$name -> online $online', async ({ answer, online }) => {
    invokeMock.mockImplementation(answer);
    await connectivityStore.getState().check();
    expect(connectivityStore.getState()).toMatchObject({ online, checking: false });
    expect(invokeMock).toHaveBeenCalledWith('fetch_url', { url: 'https://api.test/api/fasciculos/' });
  });

  it('with the webview offline, is offline at once without a request', async () => {
    navigatorOnline = false;
    await connectivityStore.getState().check();
    expect(connectivityStore.getState()).toMatchObject({ online: false, checking: false });
    expect(invokeMock).not.toHaveBeenCalled();
  });

  it('starts no second probe while one runs', async () => {
    const settle = pendingProbe();
    const first = connectivityStore.getState().check();
    expect(connectivityStore.getState().checking).toBe(true);
    await connectivityStore.getState().check();
    settle(true);
    await first;
    expect(invokeMock).toHaveBeenCalledTimes(1);
    expect(connectivityStore.getState().online).toBe(true);
  });
});

describe('startConnectivityMonitor', () => {
  it('checks now, on the interval, on network events and when the page becomes visible', async () => {
    vi.useFakeTimers();
    invokeMock.mockResolvedValue('[]');
    const stop = startConnectivityMonitor();
    await vi.advanceTimersByTimeAsync(0);
    expect(invokeMock).toHaveBeenCalledTimes(1);

    await vi.advanceTimersByTimeAsync(CONNECTIVITY_INTERVAL_MS);
    expect(invokeMock).toHaveBeenCalledTimes(2);

    window.dispatchEvent(new Event('online'));
    await vi.advanceTimersByTimeAsync(0);
    window.dispatchEvent(new Event('offline'));
    await vi.advanceTimersByTimeAsync(0);
    expect(invokeMock).toHaveBeenCalledTimes(4);

    const visibility = vi.spyOn(document, 'visibilityState', 'get').mockReturnValue('hidden');
    document.dispatchEvent(new Event('visibilitychange'));
    await vi.advanceTimersByTimeAsync(0);
    expect(invokeMock).toHaveBeenCalledTimes(4);
    visibility.mockReturnValue('visible');
    document.dispatchEvent(new Event('visibilitychange'));
    await vi.advanceTimersByTimeAsync(0);
    expect(invokeMock).toHaveBeenCalledTimes(5);

    stop();
    window.dispatchEvent(new Event('online'));
    await vi.advanceTimersByTimeAsync(CONNECTIVITY_INTERVAL_MS * 2);
    expect(invokeMock).toHaveBeenCalledTimes(5);
  });

  it('installs once; after stopping, installs afresh', async () => {
    invokeMock.mockResolvedValue('[]');
    const stop = startConnectivityMonitor();
    await Promise.resolve();
    const second = startConnectivityMonitor();
    second();
    await Promise.resolve();
    expect(invokeMock).toHaveBeenCalledTimes(1);
    stop();
    const again = startConnectivityMonitor();
    await Promise.resolve();
    expect(invokeMock).toHaveBeenCalledTimes(2);
    again();
  });
});

describe('useConnectivity', () => {
  it('before the first check: status checking, online from the webview, and starts a check', async () => {
    navigatorOnline = true;
    const settle = pendingProbe();
    const { result } = renderHook(() => useConnectivity());
    expect(result.current.status).toBe('checking');
    expect(result.current.online).toBe(true);
    expect(invokeMock).toHaveBeenCalledTimes(1);
    await act(async () => settle(false));
    expect(result.current).toMatchObject({ status: 'offline', online: false });
  });

  it('a re-check keeps the known status', async () => {
    connectivityStore.setState({ online: true });
    const { result } = renderHook(() => useConnectivity());
    const settle = pendingProbe();
    let recheck!: Promise<void>;
    act(() => {
      recheck = result.current.recheck();
    });
    expect(connectivityStore.getState().checking).toBe(true);
    expect(result.current.status).toBe('online');
    await act(async () => {
      settle(false);
      await recheck;
    });
    expect(result.current.status).toBe('offline');
  });
});
