import { useParams } from '../../shared/routing/router';
import { FasciculoOverview } from '../overview/fasciculo-overview';
import { OverviewFailed, OverviewLoading } from '../overview/load-states';
import { useLoadedFasciculo } from '../overview/use-loaded-fasciculo';

const NO_FASCICULO_SLUG = 'Fascículo no especificado.';

/** The booklet's front page: "/fasciculo/:slug". */
export function FasciculoScreen() {
  const slug = useParams().slug ?? '';
  const load = useLoadedFasciculo(slug);
  if (!slug) return <OverviewFailed message={NO_FASCICULO_SLUG} />;
  if (load.state === 'loading') return <OverviewLoading />;
  if (load.state === 'error') return <OverviewFailed message={load.message} />;
  // Keyed by booklet so that another booklet starts with its sequences closed.
  return <FasciculoOverview key={slug} fasciculoSlug={slug} fasciculo={load.fasciculo} />;
}
