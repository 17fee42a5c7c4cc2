// Records of one content download: the events the host sends on the
// download's channel, the interface's live record of it, and the pure
// pieces the download store builds on.
import type { AssetRow } from './content-rows';
import { stripQuery } from './media-lookup';

export type DownloadEvent =
  | { event: 'started'; data: { totalAssets: number; totalBytes: number | null } }
  | {
      event: 'progress';
      data: {
        downloadedBytes: number;
        totalBytes: number | null;
        assetsDone: number;
        totalAssets: number;
        currentAsset: string;
      };
    }
  | { event: 'assetDone'; data: { url: string; localPath: string; sizeBytes: number; skipped: boolean } }
  | { event: 'assetFailed'; data: { url: string; message: string } }
  | { event: 'complete'; data: { slug: string; failedAssets: string[] } }
  | { event: 'error'; data: { message: string } };

export type DownloadPhase = 'connecting' | 'downloading' | 'ingesting' | 'error';

export interface DownloadState {
  phase: DownloadPhase;
  downloadedBytes: number;
  totalBytes: number | null;
  assetsDone: number;
  totalAssets: number;
  failedAssets: number;
  errorMessage?: string;
}

export const DOWNLOAD_STATE_ZERO = {
  downloadedBytes: 0,
  totalBytes: null,
  assetsDone: 0,
  totalAssets: 0,
  failedAssets: 0,
} as const satisfies Omit<DownloadState, 'phase'>;

/** Settings key of the sign-language video switch ("0" off, anything else on). */
export const DOWNLOAD_SIGN_LANGUAGE_KEY = 'download_sign_language';

export const FASCICULO_STATUS_CHANGED_EVENT = 'aul:fasciculo-status-changed';

export type AssetKind = 'audio' | 'image' | 'video' | 'json' | 'other';

const KIND_ENDINGS: ReadonlyArray<[AssetKind, readonly string[]]> = [
  ['audio', ['.mp3', '.wav', '.m4a', '.ogg', '.opus']],
  ['image', ['.webp', '.jpg', '.jpeg', '.png', '.gif', '.svg']],
  ['video', ['.webm', '.mp4', '.mov']],
  ['json', ['.json']],
];

export function assetKindOf(url: string): AssetKind {
  const text = stripQuery(url.toLowerCase());
  for (const [kind, endings] of KIND_ENDINGS) {
    if (endings.some((ending) => text.endsWith(ending))) return kind;
  }
  return 'other';
}

export function assetRowOf(slug: string, data: { url: string; localPath: string; sizeBytes: number }, now: number): AssetRow {
  return {
    remote_url: stripQuery(data.url),
    local_path: data.localPath,
    fasciculo_slug: slug,
    kind: assetKindOf(data.url),
    size_bytes: data.sizeBytes,
    downloaded_at: now,
  };
}

/** Merges fields into a record; a message belongs to phase "error" only. */
export function mergeRecord(current: DownloadState | undefined, patch: Partial<DownloadState>): DownloadState {
  const next: DownloadState = { phase: 'connecting', ...DOWNLOAD_STATE_ZERO, ...current, ...patch };
  if (next.phase !== 'error') delete next.errorMessage;
  return next;
}

/** A running attempt owns the item's files: no second one may start. */
export function isRunning(record: DownloadState | undefined): boolean {
  return record !== undefined && record.phase !== 'error';
}

/** A refresh refused before it deleted anything: the server did not answer for the item. */
export const REFRESH_UNAVAILABLE_MESSAGE =
  'No se pudo actualizar: el servidor no responde. Lo descargado se conserva; intenta de nuevo con internet.';

export function failedFilesMessage(count: number): string {
  return `${count} archivo(s) no se pudieron descargar. Reintenta — lo ya descargado no se repite.`;
}

export function emitStatusChanged(slug: string, status: 'ready' | null): void {
  window.dispatchEvent(new CustomEvent(FASCICULO_STATUS_CHANGED_EVENT, { detail: { slug, status } }));
}
