import { useEffect, useState } from 'react';
import type { FasciculoContent } from '../../data/document-types';
import { loadFasciculo } from '../../data/documents';
import { loadAssetMap } from '../../data/media-lookup';
import { resolveFasciculoMedia } from '../base/media-resolution';

export type FasciculoLoad =
  | { state: 'loading' }
  | { state: 'error'; message: string }
  | { state: 'ready'; fasciculo: FasciculoContent };

type Settled = { slug: string } & Exclude<FasciculoLoad, { state: 'loading' }>;

export const LOAD_FAILED_MESSAGE = 'No se pudo cargar el fascículo.';

/** Loads a booklet with its media made local; reloads when the slug changes. */
export function useLoadedFasciculo(slug: string): FasciculoLoad {
  const [settled, setSettled] = useState<Settled | null>(null);
  useEffect(() => {
    // Without a slug there is nothing to load; the screen says so.
    if (!slug) return;
    let current = true;
    // The booklet's row and the assets table are read side by side: one
    // round trip to the host instead of two in a row.
    const assets = loadAssetMap();
    // Unused when the booklet itself fails to load; its error is the one shown.
    assets.catch(() => {});
    loadFasciculo(slug)
      .then((record) => resolveFasciculoMedia(record, assets))
      .then(
        (fasciculo) => current && setSettled({ slug, state: 'ready', fasciculo }),
        (e: unknown) =>
          current && setSettled({ slug, state: 'error', message: e instanceof Error ? e.message : LOAD_FAILED_MESSAGE }),
      );
    // A load that settles after the slug changed or the screen closed is dropped.
    return () => {
      current = false;
    };
  }, [slug]);
  // A settled load of another slug means the new one is still loading.
  return settled?.slug === slug ? settled : { state: 'loading' };
}
