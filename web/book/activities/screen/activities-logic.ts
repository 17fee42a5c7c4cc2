// Rules of the activities screen that need no screen: grouping by type,
// finding the activity of a route, and where every button and arrow leads.
import type { BookActivity, BookContent } from '../../../data/document-types';
import { bookLastPagePath } from '../../glossary/glossary-logic';
import { bookActivitiesPath, bookGlossaryPath } from '../../reader/reader-logic';
import { BOOK_STRINGS, bookActivityTypeName } from '../../strings';
import type { ActivityGroup } from '../index/index-logic';

/** Text size of the index and of every activity at the reader's default text size; they grow with it. */
export const ACTIVITIES_TEXT_SIZE = 20;
/** The position that stands for the index, handed to the type components. */
export const ACTIVITIES_INDEX_PAGE = -1;

export const ACTIVITIES_SCREEN_TEXTS = {
  loading: 'Cargando actividades…',
  unavailable: 'Actividades no disponibles.',
  loadFailed: 'No se pudieron abrir las actividades',
  noSlug: 'Slug del libro no especificado.',
  notFound: 'Actividad no encontrada.',
  backToBook: 'Volver al libro',
  seeActivities: 'Ver actividades',
  backToActivities: 'Volver a actividades',
} as const;

/** Groups in the order of their first activity; types compared as exact texts. */
export function groupActivitiesByType(items: readonly BookActivity[] | undefined): ActivityGroup[] {
  const groups = new Map<string, ActivityGroup>();
  for (const activity of items ?? []) {
    const group = groups.get(activity.type);
    if (group) {
      group.activities.push(activity);
      group.count += 1;
    } else {
      groups.set(activity.type, { type: activity.type, activities: [activity], count: 1 });
    }
  }
  return [...groups.values()];
}

export function activitiesOf(book: Pick<BookContent, 'activities'> | null | undefined): BookActivity[] {
  return book?.activities?.items ?? [];
}

/** The route's `actId` read as a number names the first activity with that `id`; any other text names none. */
export function findActivity(
  items: readonly BookActivity[],
  actId: string,
): { activity: BookActivity; position: number } | null {
  if (actId.trim() === '') return null;
  const id = Number(actId);
  if (Number.isNaN(id)) return null;
  const position = items.findIndex((activity) => activity.id === id);
  return position < 0 ? null : { activity: items[position], position };
}

export const bookActivityPath = (slug: string, id: BookActivity['id']) => `${bookActivitiesPath(slug)}/${id}`;

function hasGlossary(book: Pick<BookContent, 'glossary'> | null | undefined): boolean {
  return (book?.glossary?.terms?.length ?? 0) > 0;
}

/** Back to the book: its glossary when it has terms, else the reader on its last page. */
export function backToBookPath(slug: string, book: Pick<BookContent, 'glossary'> | null | undefined): string {
  return hasGlossary(book) ? bookGlossaryPath(slug) : bookLastPagePath(slug);
}

/** "Iniciemos": the first activity of the list, or nowhere. */
export function startPath(slug: string, items: readonly BookActivity[]): string | null {
  return items.length > 0 ? bookActivityPath(slug, items[0].id) : null;
}

/** A group card: the first activity of that type's group, or nowhere. */
export function groupPath(slug: string, groups: readonly ActivityGroup[], type: string): string | null {
  const first = groups.find((group) => group.type === type)?.activities[0];
  return first ? bookActivityPath(slug, first.id) : null;
}

/** A position of the activity list; outside the list it stands for the index. Nowhere without activities. */
export function positionPath(slug: string, items: readonly BookActivity[], position: number): string | null {
  if (items.length === 0) return null;
  if (position < 0 || position >= items.length) return bookActivitiesPath(slug);
  return bookActivityPath(slug, items[position].id);
}

/** The index is page 1 of 2: only its left arrow leads anywhere, back to the book. */
export function indexPagePath(slug: string, book: Pick<BookContent, 'glossary'> | null | undefined, page: number): string | null {
  return page < 1 ? backToBookPath(slug, book) : null;
}

export function completionLine(id: BookActivity['id'], isCorrect: boolean): string {
  return `[activities] activity ${id} → ${isCorrect ? 'correct' : 'incorrect'}`;
}

/** An activity's place in its group, for the guided tour through the groups. */
export interface ActivityGroupPlace {
  group: ActivityGroup;
  indexInGroup: number;
}

export interface ActivityNavigationContext {
  showGroupProgress: boolean;
  canGoToNext: boolean;
  canGoToPrevious: boolean;
  nextButtonText: string;
  previousButtonText?: string;
  groupProgressText: string;
  groupTitle?: string;
}

export function navigationContext(
  currentPage: number,
  totalPages: number,
  place: ActivityGroupPlace | null | undefined,
): ActivityNavigationContext {
  const texts = BOOK_STRINGS.activityRenderer;
  const canGoToNext = currentPage < totalPages - 1;
  const canGoToPrevious = currentPage > 0;
  if (!place) {
    return { showGroupProgress: false, canGoToNext, canGoToPrevious, nextButtonText: texts.continue, groupProgressText: '' };
  }
  const { group, indexInGroup } = place;
  return {
    showGroupProgress: true,
    canGoToNext,
    canGoToPrevious,
    nextButtonText: indexInGroup >= group.count - 1 ? texts.nextGroup : texts.next,
    previousButtonText: indexInGroup === 0 ? texts.previousGroup : texts.previous,
    groupProgressText: texts.progressOf(indexInGroup + 1, group.count),
    groupTitle: bookActivityTypeName(group.type),
  };
}

/** Delay before a right answer moves on in the guided tour; longer at a group's end. */
export function sequentialAdvanceDelay(context: ActivityNavigationContext): number {
  return context.nextButtonText === BOOK_STRINGS.activityRenderer.nextGroup ? 2500 : 1500;
}
