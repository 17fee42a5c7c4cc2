// Pure rules of the activity menu: sub-letters, badge texts, kind labels and
// the cards it lists. Kept apart from the component so they test as tables.
import type { FasciculoActivity, FasciculoSequence } from '../../data/document-types';
import { NEUTRAL_COLOR } from './activity-type';
import { progressKey, type FasciculoProgressEntry } from '../progress/progress-store';

export const SUB_LETTERS = ['A', 'B', 'C', 'D', 'E', 'F', 'G', 'H'] as const;

/** Activity slug -> sub-letter, for activities that share a number. */
export function assignSubLetters(activities: readonly FasciculoActivity[]): Map<string, string> {
  const groups = new Map<number, FasciculoActivity[]>();
  for (const activity of activities) {
    const group = groups.get(activity.number);
    if (group) group.push(activity);
    else groups.set(activity.number, [activity]);
  }
  const letters = new Map<string, string>();
  for (const group of groups.values()) {
    const labelled = group.filter((a) => (a.label ?? '').trim() !== '');
    if (labelled.length > 0) {
      // Labels given by the content win; unlabelled siblings stay plain.
      for (const a of labelled) letters.set(a.slug, a.label!.trim().toUpperCase());
    } else if (group.length > 1) {
      group.forEach((a, p) => letters.set(a.slug, p < SUB_LETTERS.length ? SUB_LETTERS[p] : String(p + 1)));
    }
  }
  return letters;
}

export function activityBadgeText(activity: FasciculoActivity, subLetter: string | undefined): string {
  if (activity.number === 0) return '★';
  return `${activity.number}${subLetter ?? ''}`;
}

export function activityKindLabel(activity: FasciculoActivity, subLetter: string | undefined): string {
  if (activity.number === 0) return 'Portada';
  if ((activity.groupLabel ?? '').toLowerCase().includes('evaluaci')) {
    return `Ejercicio ${subLetter ?? activity.number}`;
  }
  return `Actividad ${activity.number}${subLetter ?? ''}`;
}

export interface MenuRow {
  activity: FasciculoActivity;
  badgeText: string;
  kindLabel: string;
  completed: boolean;
}

export interface MenuCard {
  id: string;
  /** Null for the start card, which has no sequence number. */
  number: number | null;
  title: string;
  color: string;
  rows: MenuRow[];
  completedCount: number;
}

export const START_CARD_ID = 'inicio';

function card(
  id: string,
  number: number | null,
  title: string,
  color: string,
  activities: readonly FasciculoActivity[],
  isCompleted: (a: FasciculoActivity) => boolean,
): MenuCard {
  const letters = assignSubLetters(activities);
  const rows = activities.map((activity) => {
    const letter = letters.get(activity.slug);
    return {
      activity,
      badgeText: activityBadgeText(activity, letter),
      kindLabel: activityKindLabel(activity, letter),
      completed: isCompleted(activity),
    };
  });
  return { id, number, title, color, rows, completedCount: rows.filter((r) => r.completed).length };
}

/**
 * The cards of the menu: a start card for activities outside every sequence
 * (only when there are such), then each sequence numbered above 0. Sequences
 * numbered 0 or below are cover material and are not listed.
 */
export function buildMenuCards(
  fasciculoSlug: string,
  activities: readonly FasciculoActivity[],
  sequences: readonly FasciculoSequence[],
  entries: Readonly<Record<string, FasciculoProgressEntry>>,
): MenuCard[] {
  const isCompleted = (a: FasciculoActivity) => entries[progressKey(fasciculoSlug, a.slug)]?.completed === true;
  const inSequences = new Set(sequences.flatMap((s) => s.activities.map((a) => a.id)));
  const loose = activities.filter((a) => !inSequences.has(a.id));
  const cards: MenuCard[] = [];
  if (loose.length > 0) cards.push(card(START_CARD_ID, null, 'Inicio', NEUTRAL_COLOR, loose, isCompleted));
  for (const s of sequences) {
    if (s.number > 0) cards.push(card(s.id, s.number, s.title, s.color || NEUTRAL_COLOR, s.activities, isCompleted));
  }
  return cards;
}

/** The first listed card that holds the current activity, compared by slug. */
export function cardOfActivity(cards: readonly MenuCard[], activitySlug: string): string | null {
  return cards.find((c) => c.rows.some((r) => r.activity.slug === activitySlug))?.id ?? null;
}
