import { useCallback, useEffect, useRef, useState } from 'react';
import { getDatabase } from '../../data/database';
import { FASCICULO_STATUS_CHANGED_EVENT } from '../../data/download-store';
import { BOOK_STATUS_SQL } from './details-logic';

/**
 * The stored status of a book's row, re-read on mount, on every change of the
 * download records (`progressKey`) and at every status-changed event. A failed
 * read keeps the last value; a read for a slug the screen has left is dropped.
 */
export function useBookStatus(slug: string | undefined, progressKey: unknown): string | null {
  const [state, setState] = useState<{ slug: string; status: string | null } | null>(null);
  // The slug the screen shows now; none once it has unmounted.
  const current = useRef<string | undefined>(undefined);
  useEffect(() => {
    current.current = slug;
    return () => {
      current.current = undefined;
    };
  }, [slug]);

  const refresh = useCallback(async () => {
    if (!slug) return;
    try {
      const db = await getDatabase();
      const rows = await db.select<{ status: string }>(BOOK_STATUS_SQL, [slug]);
      if (current.current === slug) setState({ slug, status: rows[0]?.status ?? null });
    } catch {
      // Kept as it was.
    }
  }, [slug]);

  useEffect(() => {
    const onChange = () => void refresh();
    window.addEventListener(FASCICULO_STATUS_CHANGED_EVENT, onChange);
    return () => window.removeEventListener(FASCICULO_STATUS_CHANGED_EVENT, onChange);
  }, [refresh]);

  useEffect(() => {
    void refresh();
  }, [refresh, progressKey]);

  return state !== null && state.slug === slug ? state.status : null;
}
