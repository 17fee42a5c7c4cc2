import { useParams } from 'react-router';
import { saveLastPage } from '../../data/progress';
import { FasciculoTitle, NO_FASCICULO_SLUG } from './fasciculo-title';

export function FasciculoActivityScreen() {
  const { slug, actividadSlug } = useParams();
  if (!slug || !actividadSlug) return <p className="p-6">{NO_FASCICULO_SLUG}</p>;
  // Opening an activity is what the library's continue card comes back to.
  const record = () =>
    saveLastPage({ page: 0, actividadSlug, fasciculoSlug: slug }).catch((e: unknown) =>
      console.warn('[storage] saveLastPage failed', e),
    );
  return <FasciculoTitle key={`${slug}/${actividadSlug}`} slug={slug} activitySlug={actividadSlug} onLoaded={() => void record()} />;
}
