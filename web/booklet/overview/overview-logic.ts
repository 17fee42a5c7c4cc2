// What the booklet overview derives from the record and the progress entries:
// no React here, so every rule is checked with plain tables.
import type { FasciculoActivity, FasciculoContent, FasciculoSequence } from '../../data/document-types';
import { whiteTextFill } from '../../blocks/shared/record-colour';

// A record's colour, the same under every reader level, so white reads on it at each.
export const DEFAULT_SEQUENCE_COLOR = 'var(--color-blk-sequence-default)';

/** The part of a progress entry the overview reads. */
export interface ProgressFacts {
  currentPage: number;
  completed: boolean;
}

export type ProgressEntries = Readonly<Record<string, ProgressFacts | undefined>>;

export interface ActivityStatus {
  completed: boolean;
  /** The 0-based page to come back to, or null when there is none. */
  savedPage: number | null;
}

/**
 * Gathers activities that share a number and group label at the place of the
 * first of them; groups and their members keep their order of appearance.
 */
export function groupActivitiesByNumber(activities: readonly FasciculoActivity[]): FasciculoActivity[] {
  const groups = new Map<string, FasciculoActivity[]>();
  for (const activity of activities) {
    const key = `${activity.number}::${activity.groupLabel ?? ''}`;
    const group = groups.get(key);
    if (group) group.push(activity);
    else groups.set(key, [activity]);
  }
  return [...groups.values()].flat();
}

/** Sequences numbered 0 or below hold activities the overview does not list. */
export function listedSequences(fasciculo: FasciculoContent): FasciculoSequence[] {
  return fasciculo.sequences.filter((sequence) => sequence.number > 0);
}

export function activityStatus(entries: ProgressEntries, key: string): ActivityStatus {
  const entry = entries[key];
  const completed = entry?.completed === true;
  const savedPage = entry && !completed && entry.currentPage > 0 ? entry.currentPage : null;
  return { completed, savedPage };
}

/** How many of the activities the entries mark completed. */
export function countCompleted(
  entries: ProgressEntries,
  activities: readonly FasciculoActivity[],
  keyOf: (activity: FasciculoActivity) => string,
): number {
  return activities.filter((activity) => entries[keyOf(activity)]?.completed === true).length;
}

export function overallProgressText(completed: number, total: number): string {
  return completed > 0 ? `${completed} de ${total} actividades completadas` : `${total} actividades`;
}

/** Whole-number percentage; 0 when there is nothing to count. */
export function progressPercent(completed: number, total: number): number {
  return total > 0 ? Math.round((completed / total) * 100) : 0;
}

export function sequenceProgressText(done: number, total: number): string {
  return total > 0 && done === total ? 'Completada' : `${done} de ${total} actividades`;
}

/** The card's status line, or null when it shows none. */
export function cardStatusText(status: ActivityStatus, totalPages: number): string | null {
  if (status.completed) return '¡Completada!';
  if (status.savedPage !== null) return `Pág ${status.savedPage + 1}/${totalPages}`;
  return null;
}

export function sequenceColor(color: string | undefined): string {
  return color || DEFAULT_SEQUENCE_COLOR;
}

/** A sequence colour wins; without one the activity's own colour, then the default. */
export function cardColor(sequenceColorValue: string | undefined, thumbnailColor: string | undefined): string {
  return sequenceColorValue || thumbnailColor || DEFAULT_SEQUENCE_COLOR;
}

/** The tile shows a star for activities without a number. */
export function tileNumber(number: number | undefined): string {
  return number ? String(number) : '★';
}

/**
 * The sequence's chip, which writes in white, and its title, which stands on
 * the light ground, take the colour darkened as far as white needs.
 */
export function sequenceInk(color: string | undefined): string {
  return whiteTextFill(sequenceColor(color));
}

/** The card's tile, which writes in white, takes the card colour darkened as far as white needs. */
export function tileColor(sequenceColorValue: string | undefined, thumbnailColor: string | undefined): string {
  return whiteTextFill(cardColor(sequenceColorValue, thumbnailColor));
}
