// Whether the content API can be reached, not merely whether the machine has
// a network: the library withholds downloads and lists only local titles
// while it cannot.
import { useEffect } from 'react';
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { API_BASE_URL } from './api-client';
import { invoke } from './host';

export const CONNECTIVITY_PROBE_URL = `${API_BASE_URL}/api/fasciculos/`;
export const CONNECTIVITY_INTERVAL_MS = 30000;

export type ConnectionStatus = 'checking' | 'online' | 'offline';

export const CONNECTION_STATUS_LABELS: Record<ConnectionStatus, string> = {
  online: 'En línea',
  offline: 'Sin conexión',
  checking: 'Comprobando conexión…',
};

export interface ConnectivityState {
  online: boolean | null;
  checking: boolean;
  check: () => Promise<void>;
}

export function isNavigatorOnline(): boolean {
  return typeof navigator === 'undefined' || typeof navigator.onLine !== 'boolean' ? true : navigator.onLine;
}

export const connectivityStore = createStore<ConnectivityState>()((set, get) => ({
  online: null,
  checking: false,
  async check() {
    // Triggers that arrive during a probe are dropped, not queued.
    if (get().checking) return;
    if (!isNavigatorOnline()) {
      set({ online: false });
      return;
    }
    set({ checking: true });
    try {
      await invoke<string>('fetch_url', { url: CONNECTIVITY_PROBE_URL });
      set({ online: true, checking: false });
    } catch {
      set({ online: false, checking: false });
    }
  },
}));

let monitorInstalled = false;

/** Checks now, every 30 s, and on network and visibility changes. */
export function startConnectivityMonitor(): () => void {
  if (monitorInstalled) return () => {};
  monitorInstalled = true;
  const check = () => void connectivityStore.getState().check();
  const onVisibility = () => {
    if (document.visibilityState === 'visible') check();
  };
  check();
  const timer = setInterval(check, CONNECTIVITY_INTERVAL_MS);
  window.addEventListener('online', check);
  window.addEventListener('offline', check);
  document.addEventListener('visibilitychange', onVisibility);
  return () => {
    clearInterval(timer);
    window.removeEventListener('online', check);
    window.removeEventListener('offline', check);
    document.removeEventListener('visibilitychange', onVisibility);
    monitorInstalled = false;
  };
}

export function useConnectivity(): { online: boolean; status: ConnectionStatus; recheck: () => Promise<void> } {
  const online = useStore(connectivityStore, (s) => s.online);
  const checking = useStore(connectivityStore, (s) => s.checking);
  const check = useStore(connectivityStore, (s) => s.check);

  // A screen shown before any check has run starts one itself.
  useEffect(() => {
    if (online === null && !checking) void check();
  }, [online, checking, check]);

  return {
    online: online ?? isNavigatorOnline(),
    status: online === null ? 'checking' : online ? 'online' : 'offline',
    recheck: check,
  };
}
