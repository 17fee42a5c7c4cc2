// The one owner of content downloads: starts the host's download of an item,
// turns its events into a live record per slug, records every file in
// `assets`, and stores the item's document once every file has arrived.
// Lives in memory only; what outlives a run is in the database and on disk.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import type { CatalogItem } from './catalog';
import { deleteContentRows, insertDownloadingRow, releaseDownloadingRow, upsertAsset } from './content-rows';
import { getSetting } from './database';
import {
  DOWNLOAD_SIGN_LANGUAGE_KEY,
  type DownloadEvent,
  type DownloadState,
  assetRowOf,
  emitStatusChanged,
  REFRESH_UNAVAILABLE_MESSAGE,
  failedFilesMessage,
  isRunning,
  mergeRecord,
} from './download-records';
import { Channel, invoke } from './host';
import { fetchJson, itemUrl } from './api-client';
import { failureDetail } from './failure-text';

export {
  DOWNLOAD_SIGN_LANGUAGE_KEY,
  DOWNLOAD_STATE_ZERO,
  FASCICULO_STATUS_CHANGED_EVENT,
  assetKindOf,
  emitStatusChanged,
} from './download-records';
export type { AssetKind, DownloadEvent, DownloadPhase, DownloadState } from './download-records';

export type DownloadItem = Pick<CatalogItem, 'slug' | 'kind' | 'title'>;
export type DeleteItem = Pick<CatalogItem, 'slug' | 'kind'>;

export interface DownloadStoreState {
  progress: Readonly<Record<string, DownloadState>>;
  downloadContent(item: DownloadItem): Promise<void>;
  deleteDownload(item: DeleteItem): Promise<void>;
  refreshDownload(item: DownloadItem): Promise<void>;
  clearError(slug: string): void;
}

export const downloadStore = createStore<DownloadStoreState>()((set, get) => {
  // Every update replaces the map: a new identity is what subscribers watch.
  const update = (slug: string, patch: Partial<DownloadState>, fresh = false) =>
    set((s) => ({ progress: { ...s.progress, [slug]: mergeRecord(fresh ? undefined : s.progress[slug], patch) } }));

  const remove = (slug: string) =>
    set((s) => {
      if (!(slug in s.progress)) return s;
      const { [slug]: _gone, ...rest } = s.progress;
      return { progress: rest };
    });

  const current = (slug: string): DownloadState | undefined => get().progress[slug];

  // An attempt that ends in error leaves no row saying "downloading".
  const fail = (slug: string, errorMessage: string) => {
    update(slug, { phase: 'error', errorMessage });
    releaseDownloadingRow(slug).catch((e) => console.error('[downloadStore] row release failed', slug, e));
  };

  async function completeAttempt(item: DownloadItem, failedAssets: string[], rowsWritten: Promise<void>) {
    const { slug, kind, title } = item;
    // The item may only become ready once every file it reported has its row.
    await rowsWritten;
    if (failedAssets.length > 0) {
      fail(slug, failedFilesMessage(failedAssets.length));
      return;
    }
    update(slug, { phase: 'ingesting' });
    try {
      // Loaded here, not with the store: the library home shows download
      // states from its first paint but needs the document code only now.
      const { storeDownloadedBook, storeDownloadedFasciculo } = await import('./documents');
      if (kind === 'book') await storeDownloadedBook(slug, title);
      else await storeDownloadedFasciculo(slug, title);
    } catch (e) {
      console.error('[downloadStore] ingestion failed', slug, e);
      fail(slug, `El contenido no se pudo guardar: ${failureDetail(e)}. Reintenta con conexión.`);
      return;
    }
    remove(slug);
    emitStatusChanged(slug, 'ready');
    console.log('[downloadStore] ready', slug);
  }

  async function downloadContent(item: DownloadItem): Promise<void> {
    const { slug, kind, title } = item;
    // A second host download would write the same files as the running one.
    if (isRunning(current(slug))) {
      console.warn('[downloadStore] already running', slug);
      return;
    }
    console.log('[downloadStore] start', slug, kind);
    update(slug, { phase: 'connecting' }, true);

    try {
      await insertDownloadingRow(slug, title, kind);
    } catch (e) {
      console.error('[downloadStore] start row failed', slug, e);
      update(slug, { phase: 'error', errorMessage: `No se pudo preparar la base local: ${failureDetail(e)}` });
      return;
    }

    let writes: Promise<void> = Promise.resolve();
    const channel = new Channel<DownloadEvent>();
    channel.onmessage = (message) => {
      switch (message.event) {
        case 'started':
          update(slug, {
            phase: 'downloading',
            totalAssets: message.data.totalAssets,
            totalBytes: message.data.totalBytes ?? null,
          });
          console.log('[downloadStore] started', slug, 'totalAssets=', message.data.totalAssets);
          break;
        case 'progress': {
          const { downloadedBytes, totalBytes, assetsDone, totalAssets } = message.data;
          update(slug, { phase: 'downloading', downloadedBytes, totalBytes: totalBytes ?? null, assetsDone, totalAssets });
          break;
        }
        case 'assetDone': {
          const { data } = message;
          update(slug, { assetsDone: (current(slug)?.assetsDone ?? 0) + 1 });
          const row = assetRowOf(slug, data, Date.now());
          // Rows are written one after another, in the order the files finished.
          writes = writes.then(() =>
            upsertAsset(row).catch((e) => console.error('[downloadStore] upsertAsset failed', data.url, e)),
          );
          break;
        }
        case 'assetFailed':
          update(slug, { failedAssets: (current(slug)?.failedAssets ?? 0) + 1 });
          console.warn('[downloadStore] asset failed', slug, message.data.url, message.data.message);
          break;
        case 'complete':
          channel.close();
          console.log('[downloadStore] complete', slug, 'failed=', message.data.failedAssets.length);
          void completeAttempt(item, message.data.failedAssets, writes);
          break;
        case 'error':
          channel.close();
          fail(slug, message.data.message);
          console.error('[downloadStore] error event', slug, message.data.message);
          break;
      }
    };

    try {
      const includeSignLanguage = (await getSetting(DOWNLOAD_SIGN_LANGUAGE_KEY)) !== '0';
      await invoke('download_content', { slug, kind, includeSignLanguage, onEvent: channel });
    } catch (e) {
      // A call refused before any event leaves nothing to close the channel.
      channel.close();
      console.error('[downloadStore] invoke failed', slug, e);
      fail(slug, failureDetail(e));
    }
  }

  async function deleteDownload(item: DeleteItem): Promise<void> {
    const { slug, kind } = item;
    console.log('[downloadStore] delete', slug);
    await invoke('delete_download', { kind, slug });
    await deleteContentRows(slug);
    remove(slug);
    emitStatusChanged(slug, null);
    console.log('[downloadStore] delete OK', slug);
  }

  return {
    progress: {},
    downloadContent,
    deleteDownload,
    async refreshDownload(item) {
      // The copy is deleted before it is fetched again: unless the server
      // answers for the item now, a refresh would only lose it.
      try {
        await fetchJson(itemUrl(item.kind === 'book' ? 'books' : 'fasciculos', item.slug, 'manifest/'));
      } catch (e) {
        console.warn('[downloadStore] refresh refused, the manifest did not answer', item.slug, e);
        throw new Error(REFRESH_UNAVAILABLE_MESSAGE);
      }
      await deleteDownload(item);
      await downloadContent(item);
    },
    clearError: remove,
  };
});

export function useDownloads() {
  const progress = useStore(downloadStore, (s) => s.progress);
  const downloadContent = useStore(downloadStore, (s) => s.downloadContent);
  const deleteDownload = useStore(downloadStore, (s) => s.deleteDownload);
  const refreshDownload = useStore(downloadStore, (s) => s.refreshDownload);
  const clearError = useStore(downloadStore, (s) => s.clearError);
  return { progress, downloadContent, deleteDownload, refreshDownload, clearError };
}
