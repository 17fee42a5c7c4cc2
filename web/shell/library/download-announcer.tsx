// What a card's status region says when its download changes.
import { useEffect, useRef } from 'react';
import { useAnnounce } from '../../shared/widgets/status-region';
import type { LibraryCardState } from './library-logic';

/** The words for a card that has just reached `state`; null when nothing is to be said. */
export function downloadMessage(title: string, state: LibraryCardState, error: string, before?: LibraryCardState): string | null {
  if (state === 'descargando') return `Descargando ${title}…`;
  if (state === 'disponible' && before === 'descargado') return `${title} se borró de este dispositivo.`;
  if (state === 'descargado') return `${title} está descargado y se puede usar sin internet.`;
  if (state === 'error') return `No se pudo descargar ${title}. ${error || 'Error al descargar'}`.trim();
  return null;
}

/**
 * Writes a card's download changes and its error messages into the card's
 * status region. Nothing is said for the state a card shows when it first
 * appears: a screen full of cards stays quiet.
 */
export function DownloadAnnouncer({ title, state, error = '' }: { title: string; state: LibraryCardState; error?: string }) {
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
      announce(`${title}: ${error}`);
    }
  }, [announce, title, state, error]);
  return null;
}
