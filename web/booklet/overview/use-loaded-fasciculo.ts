import { useEffect, useState } from 'react';
import type { FasciculoContent } from '../../data/document-types';
import { loadFasciculo } from '../../data/documents';
import { reportFailure } from '../../data/failure-text';
import { loadAssetMap } from '../../data/media-lookup';
import { resolveFasciculoMedia } from '../base/media-resolution';

export type FasciculoLoad =
  | { state: 'loading' }
  | { state: 'error'; message: string }
  | { state: 'ready'; fasciculo: FasciculoContent };

type Settled = { slug: string } & Exclude<FasciculoLoad, { state: 'loading' }>;

/** The heading of a booklet that could not be opened. */
export const LOAD_FAILED_TITLE = 'No se pudo abrir el fascículo';

interface Load {
  slug: string;
  /** Never rejects: a failure settles as the error to show. */
  done: Promise<Settled>;
  settled: Settled | null;
}

/** One opening's read of the booklet with its media made local. */
function startLoad(slug: string): Load {
  // The booklet's row and the assets table are read side by side: one
  // round trip to the host instead of two in a row.
  const assets = loadAssetMap();
  // Unused when the booklet itself fails to load; its error is the one shown.
  assets.catch(() => {});
  const load: Load = {
    slug,
    settled: null,
    done: loadFasciculo(slug)
      .then((record) => resolveFasciculoMedia(record, assets))
      .then(
        (fasciculo): Settled => ({ slug, state: 'ready', fasciculo }),
        (e: unknown): Settled => ({ slug, state: 'error', message: reportFailure('[fasciculo] load failed:', e) }),
      ),
  };
  void load.done.then((settled) => {
    load.settled = settled;
    latest = settled;
  });
  return load;
}

// The last read that settled, whichever screen made it.
let latest: Settled | null = null;

/** The booklet `slug` as last read (what the screen showing it has), or null. */
export function lastRead(slug: string): FasciculoLoad | null {
  return latest?.slug === slug ? latest : null;
}

// The load the router started with the last change of address to a booklet
// screen, for that screen to take when it mounts.
let prepared: Load | null = null;

/**
 * Starts loading the booklet of the screen about to show; settles (never
 * rejects) once it is in. The screen opening next for `slug` uses this load.
 */
export function prepareFasciculo(slug: string): Promise<FasciculoLoad> {
  prepared = startLoad(slug);
  return prepared.done;
}

/** The router's load for `slug`, once it is in. */
function preparedResult(slug: string): Settled | null {
  return prepared?.slug === slug ? prepared.settled : null;
}

function takePrepared(slug: string): Load | null {
  const load = prepared;
  prepared = null;
  return load?.slug === slug ? load : null;
}

/** Loads a booklet with its media made local; reloads when the slug changes. */
export function useLoadedFasciculo(slug: string): FasciculoLoad {
  // A booklet the router loaded before this screen showed is there at once,
  // also when the screen stays and only its booklet changes.
  const [settled, setSettled] = useState<Settled | null>(() => preparedResult(slug));
  const arrived = settled?.slug === slug ? null : preparedResult(slug);
  if (arrived) setSettled(arrived);
  useEffect(() => {
    // Without a slug there is nothing to load; the screen says so.
    if (!slug) return;
    let current = true;
    // Every opening reads anew (a download since the last one shows); a load
    // already shown settles to the same value and changes nothing.
    const load = takePrepared(slug) ?? startLoad(slug);
    void load.done.then((result) => current && setSettled(result));
    // A load that settles after the slug changed or the screen closed is dropped.
    return () => {
      current = false;
    };
  }, [slug]);
  // A settled load of another slug means the new one is still loading.
  return settled?.slug === slug ? settled : { state: 'loading' };
}
