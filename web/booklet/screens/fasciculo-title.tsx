// Until the booklet viewer is built, its screens name the booklet (and the
// activity) they were opened for, read the way the viewer will read them.
import { useEffect, useState } from 'react';
import { Link } from 'react-router';
import type { FasciculoContent } from '../../data/document-types';
import { loadFasciculo } from '../../data/documents';

export const NO_FASCICULO_SLUG = 'Fascículo no especificado.';

type Loaded = { key: string; fasciculo: FasciculoContent } | { key: string; error: string };

export function FasciculoTitle({
  slug,
  activitySlug,
  onLoaded,
}: {
  slug: string;
  activitySlug?: string;
  onLoaded?: (fasciculo: FasciculoContent) => void;
}) {
  const key = `${slug}/${activitySlug ?? ''}`;
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  useEffect(() => {
    let current = true;
    loadFasciculo(slug).then(
      (fasciculo) => {
        if (!current) return;
        setLoaded({ key, fasciculo });
        onLoaded?.(fasciculo);
      },
      (e: unknown) => current && setLoaded({ key, error: e instanceof Error ? e.message : String(e) }),
    );
    return () => {
      current = false;
    };
    // onLoaded is read once per opened item, on purpose not a dependency.
  }, [slug, key]);

  const shown = loaded?.key === key ? loaded : null;
  const activity =
    shown && 'fasciculo' in shown && activitySlug !== undefined
      ? [...shown.fasciculo.activities, ...shown.fasciculo.sequences.flatMap((s) => s.activities)].find(
          (a) => a.slug === activitySlug,
        )
      : undefined;
  return (
    <main className="mx-auto flex w-full max-w-3xl flex-col gap-4 px-6 py-10">
      {shown === null && <p>Cargando…</p>}
      {shown !== null && 'fasciculo' in shown && (
        <>
          <h1 className="text-3xl font-bold text-[#0f172a]">{shown.fasciculo.title || slug}</h1>
          {activity && <h2 className="text-xl font-bold text-[#01346E]">{activity.title}</h2>}
        </>
      )}
      {shown !== null && 'error' in shown && <p role="alert">{shown.error}</p>}
      <Link to={activitySlug === undefined ? '/' : `/fasciculo/${slug}`} className="font-bold text-[#01346E] underline">
        {activitySlug === undefined ? 'Volver a la biblioteca' : 'Volver al fascículo'}
      </Link>
    </main>
  );
}
