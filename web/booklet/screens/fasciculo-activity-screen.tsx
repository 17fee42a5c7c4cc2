// "/fasciculo/:slug/:actividadSlug": loads the booklet, records the opening of
// the activity and hands it, with its neighbours and sequence, to the page.
import { useEffect } from 'react';
import { Link, useNavigate, useParams } from '../../shared/routing/router';
import { useBlockScripts } from '../../blocks/block-renderer';
import { saveLastPage } from '../../data/progress';
import { ActivityPageView } from '../activity/activity-page-view';
import { findActivity, findActivitySequence, listActivities } from '../activity/activity-lookup';
import { OverviewLoading } from '../overview/load-states';
import { useLoadedFasciculo } from '../overview/use-loaded-fasciculo';
import { FASCICULO_ROUTES } from '../progress/routes';

interface FailureProps {
  title: string;
  message: string;
  link: { to: string; text: string };
  alert?: boolean;
}

function Failure({ title, message, link, alert = false }: FailureProps) {
  return (
    <div className="flex min-h-screen flex-col items-center justify-center gap-4 bg-blk-surface p-6 text-center">
      <h1 className="text-2xl font-bold text-blk-text-strong">{title}</h1>
      <p role={alert ? 'alert' : undefined} className="text-blk-text-muted">
        {message}
      </p>
      <Link to={link.to} className="inline-flex min-h-[44px] items-center rounded-lg bg-shl-primary px-5 font-bold text-shl-on-fill">
        {link.text}
      </Link>
    </div>
  );
}

export function FasciculoActivityScreen() {
  const { slug = '', actividadSlug = '' } = useParams();
  const navigate = useNavigate();
  const load = useLoadedFasciculo(slug);
  const ready = load.state === 'ready';
  // The activity's block scripts are in before its first page shows.
  const activityPages = ready ? findActivity(listActivities(load.fasciculo), actividadSlug)?.activity.pages : undefined;
  const blocksReady = useBlockScripts(activityPages);

  // Every opening, also a move to another activity of the same booklet, is
  // what the library's way back into the last activity reads.
  useEffect(() => {
    if (!ready || !slug || !actividadSlug) return;
    saveLastPage({ fasciculoSlug: slug, actividadSlug, page: 0 }).catch(() => {});
  }, [ready, slug, actividadSlug]);

  if (load.state === 'loading' || !blocksReady) return <OverviewLoading />;
  if (load.state === 'error') {
    return (
      <Failure
        alert
        title="No se pudo abrir el fascículo"
        message={load.message}
        link={{ to: '/descargas', text: 'Ir a Descargas' }}
      />
    );
  }

  const fasciculo = load.fasciculo;
  const activities = listActivities(fasciculo);
  const place = findActivity(activities, actividadSlug);
  if (!place) {
    return (
      <Failure
        title="Actividad no encontrada"
        message={`La actividad «${actividadSlug}» no existe en este fascículo.`}
        link={{ to: FASCICULO_ROUTES.fasciculo(slug), text: 'Volver al fascículo' }}
      />
    );
  }
  const sequence = findActivitySequence(fasciculo, actividadSlug);
  return (
    <ActivityPageView
      fasciculoSlug={slug}
      activity={place.activity}
      allActivities={activities}
      sequences={fasciculo.sequences}
      prevActivitySlug={place.prevActivitySlug}
      nextActivitySlug={place.nextActivitySlug}
      totalActivities={activities.length}
      sequenceColor={sequence?.color}
      sequenceTitle={sequence?.title ?? null}
      onNavigate={(activitySlug) => navigate(FASCICULO_ROUTES.activity(slug, activitySlug))}
    />
  );
}
