// "/fasciculo/:slug/:actividadSlug": loads the booklet, records the opening of
// the activity and hands it, with its neighbours and sequence, to the page.
import { useEffect } from 'react';
import { Link, useNavigate, useParams } from '../../shared/routing/router';
import { preloadBlocks, useBlockScripts } from '../../blocks/block-renderer';
import type { FasciculoContent } from '../../data/document-types';
import { saveLastPage } from '../../data/progress';
import { ActivityPageView } from '../activity/activity-page-view';
import { findActivity, findActivitySequence, listActivities } from '../activity/activity-lookup';
import { OverviewLoading } from '../overview/load-states';
import { LOAD_FAILED_TITLE, useLoadedFasciculo, type FasciculoLoad } from '../overview/use-loaded-fasciculo';
import { ERROR_ACTION_CLASS, ErrorScreen } from '../../shared/widgets/error-notice';
import { FASCICULO_ROUTES } from '../progress/routes';

function Failure({ title, message, link }: { title: string; message: string; link: { to: string; text: string } }) {
  return (
    <ErrorScreen title={title} message={message}>
      <Link to={link.to} className={ERROR_ACTION_CLASS}>
        {link.text}
      </Link>
    </ErrorScreen>
  );
}

/** The pages of `actividadSlug` in `fasciculo`; none when it has no such activity. */
function activityPages(fasciculo: FasciculoContent, actividadSlug: string) {
  return findActivity(listActivities(fasciculo), actividadSlug)?.activity.pages;
}

/**
 * Starts loading the block scripts of the page an opening of `actividadSlug`
 * shows first (an activity opens on its first page), once its booklet is in.
 * Settles, never rejects, when they are in or have failed.
 */
export function prepareFirstPage(load: FasciculoLoad | null, actividadSlug: string): Promise<void> {
  return load?.state === 'ready' ? preloadBlocks(activityPages(load.fasciculo, actividadSlug)?.[0]) : Promise.resolve();
}

export function FasciculoActivityScreen() {
  const { slug = '', actividadSlug = '' } = useParams();
  const navigate = useNavigate();
  const load = useLoadedFasciculo(slug);
  const ready = load.state === 'ready';
  // The first page's block scripts are in before it shows; the other pages'
  // load once it has been drawn, so their evaluation does not hold its frame back.
  const pages = ready ? activityPages(load.fasciculo, actividadSlug) : undefined;
  const blocksReady = useBlockScripts(pages?.[0]);
  useEffect(() => {
    if (!pages || !blocksReady) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => void preloadBlocks(pages));
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [pages, blocksReady]);

  // Every opening, also a move to another activity of the same booklet, is
  // what the library's way back into the last activity reads; an address the
  // booklet does not hold is no place to go back to.
  const found = ready && findActivity(listActivities(load.fasciculo), actividadSlug) !== null;
  useEffect(() => {
    if (!found || !slug || !actividadSlug) return;
    saveLastPage({ fasciculoSlug: slug, actividadSlug, page: 0 }).catch(() => {});
  }, [found, slug, actividadSlug]);

  if (load.state === 'loading' || !blocksReady) return <OverviewLoading />;
  if (load.state === 'error') {
    return (
      <Failure
        title={LOAD_FAILED_TITLE}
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
