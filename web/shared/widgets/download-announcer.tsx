// What a status region says when an item's download changes: a library or
// downloads card, the book details screen.
import { useEffect, useRef } from 'react';
import type { DownloadState } from '../../data/download-store';
import { failureMessage } from '../../data/failure-text';
import { useAnnounce } from './status-region';

/** Where an item's download stands, as its card or screen shows it. */
export type DownloadItemState = 'error' | 'descargando' | 'descargado' | 'disponible';

/** From the live download (if any) and the stored row's status: a running or failed download wins. */
export function downloadItemState(record: Pick<DownloadState, 'phase'> | undefined, stored: string | null | undefined): DownloadItemState {
  const phase = record?.phase;
  if (phase === 'error') return 'error';
  if (phase === 'connecting' || phase === 'downloading' || phase === 'ingesting') return 'descargando';
  return stored === 'ready' ? 'descargado' : 'disponible';
}

/** A download's failure as the user reads it; the host's own text is in the log. */
export function downloadErrorText(error: string): string {
  return error ? failureMessage(error) : 'Error al descargar';
}

/** The words for a card that has just reached `state`; null when nothing is to be said. */
export function downloadMessage(title: string, state: DownloadItemState, error: string, before?: DownloadItemState): string | null {
  if (state === 'descargando') return `Descargando ${title}…`;
  if (state === 'disponible' && before === 'descargado') return `${title} se borró de este dispositivo.`;
  if (state === 'descargado') return `${title} está descargado y se puede usar sin internet.`;
  if (state === 'error') return `No se pudo descargar ${title}. ${downloadErrorText(error)}`;
  return null;
}

/**
 * Writes a card's download changes and its error messages into the card's
 * status region. Nothing is said for the state a card shows when it first
 * appears: a screen full of cards stays quiet.
 */
export function DownloadAnnouncer({ title, state, error = '' }: { title: string; state: DownloadItemState; error?: string }) {
  const announce = useAnnounce();
  const last = useRef({ state, error });
  useEffect(() => {
    const before = last.current;
    last.current = { state, error };
    if (!announce) return;
    if (state !== before.state) {
      // Nothing to say still empties the region: it must not go on saying the state before.
      announce(downloadMessage(title, state, error, before.state) ?? '');
    } else if (error !== '' && error !== before.error) {
      announce(`${title}: ${failureMessage(error)}`);
    }
  }, [announce, title, state, error]);
  return null;
}
