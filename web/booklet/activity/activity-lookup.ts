// Finding an activity in a booklet: the flat list the page buttons walk
// through, the neighbours of one entry and the sequence it belongs to.
import type { FasciculoActivity, FasciculoContent, FasciculoSequence } from '../../data/document-types';

/** The record's own list when it has one, else every sequence's activities in order. */
export function listActivities(fasciculo: FasciculoContent): FasciculoActivity[] {
  if (fasciculo.activities?.length) return fasciculo.activities;
  return (fasciculo.sequences ?? []).flatMap((sequence) => sequence.activities ?? []);
}

export interface ActivityPlace {
  activity: FasciculoActivity;
  prevActivitySlug: string | null;
  nextActivitySlug: string | null;
}

/** The first activity with that slug and the slugs on either side of it, or null. */
export function findActivity(activities: FasciculoActivity[], slug: string): ActivityPlace | null {
  const index = activities.findIndex((activity) => activity.slug === slug);
  if (index < 0) return null;
  return {
    activity: activities[index],
    prevActivitySlug: index > 0 ? activities[index - 1].slug : null,
    nextActivitySlug: index < activities.length - 1 ? activities[index + 1].slug : null,
  };
}

/** The first sequence that holds an activity with that slug. */
export function findActivitySequence(fasciculo: FasciculoContent, slug: string): FasciculoSequence | null {
  return (fasciculo.sequences ?? []).find((sequence) => (sequence.activities ?? []).some((a) => a.slug === slug)) ?? null;
}
