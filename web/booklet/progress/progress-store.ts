// Booklet page progress: the page last reached per activity and whether the
// activity was finished. Kept in local storage, apart from the database, so the
// overview and the activity menu can read it synchronously on first render.
import { create } from 'zustand';
import { createJSONStorage, persist } from 'zustand/middleware';
import { completes, recordCompletion } from '../../data/progress';

export interface FasciculoProgressEntry {
  /** Index (from 0) of the page saved last. */
  currentPage: number;
  totalPages: number;
  /** Once true it stays true. */
  completed: boolean;
  /** ISO 8601 in UTC with milliseconds. */
  lastAccessedAt: string;
}

export interface FasciculosProgressState {
  entries: Record<string, FasciculoProgressEntry>;
  savePage(fasciculoSlug: string, activitySlug: string, page: number, total: number): void;
  getActivity(fasciculoSlug: string, activitySlug: string): FasciculoProgressEntry | null;
}

export const PROGRESS_PERSIST_NAME = 'fasciculos-progress';

export function progressKey(fasciculoSlug: string, activitySlug: string): string {
  return `${fasciculoSlug}/${activitySlug}`;
}

export const fasciculosProgressStore = create<FasciculosProgressState>()(
  persist(
    (set, get) => ({
      entries: {},
      savePage(fasciculoSlug, activitySlug, page, total) {
        const key = progressKey(fasciculoSlug, activitySlug);
        const previous = get().entries[key];
        const entry: FasciculoProgressEntry = {
          currentPage: page,
          totalPages: total,
          // A later step back to an earlier page must not undo a finished activity.
          completed: (previous?.completed ?? false) || completes({ page, pageCount: total }),
          lastAccessedAt: new Date().toISOString(),
        };
        set({ entries: { ...get().entries, [key]: entry } });
      },
      getActivity(fasciculoSlug, activitySlug) {
        return get().entries[progressKey(fasciculoSlug, activitySlug)] ?? null;
      },
    }),
    {
      name: PROGRESS_PERSIST_NAME,
      version: 0,
      storage: createJSONStorage(() => localStorage),
      partialize: (state) => ({ entries: state.entries }),
    },
  ),
);

/**
 * A page of a booklet activity on show, or a quiz finished (its last question
 * out of the number of questions): the page store, and the completion in the
 * database when this completes the activity, so that the booklet's own counts
 * and the library's figures agree.
 */
export function recordActivityPage(fasciculoSlug: string, activitySlug: string, page: number, pageCount: number): void {
  fasciculosProgressStore.getState().savePage(fasciculoSlug, activitySlug, page, pageCount);
  recordCompletion({ fasciculoSlug, actividadSlug: activitySlug }, { page, pageCount }).catch((error: unknown) =>
    console.warn('[fasciculo-progress] completion not recorded:', error),
  );
}
