import { lazy, Suspense, useEffect, useRef } from 'react';
import { useStore } from 'zustand';
import { CHANGES_SAVED, storageStatus } from '../../data/storage-status';
import { announce } from '../../shared/announce/announce';

// Seldom shown, so the first screen does not carry its look: it loads once there is something to say.
const StorageNoticeBox = lazy(() => import('./storage-notice-box').then((m) => ({ default: m.StorageNoticeBox })));

/** The storage problem, if any, in a notice over every screen, said as it shows. */
export function StorageNotice() {
  const notice = useStore(storageStatus, (s) => s.notice);
  const saved = useStore(storageStatus, (s) => s.saved);
  // The web view tells screen readers nothing of a new alert: the window says it.
  useEffect(() => {
    if (notice) announce(notice.message);
  }, [notice]);
  // Changes the user was told are waiting have been saved since: the notice goes, and this is said.
  const savedBefore = useRef(saved);
  useEffect(() => {
    if (saved === savedBefore.current) return;
    savedBefore.current = saved;
    announce(CHANGES_SAVED);
  }, [saved]);
  if (!notice) return null;
  return (
    <Suspense fallback={null}>
      <StorageNoticeBox notice={notice} />
    </Suspense>
  );
}
