import { lazy, Suspense } from 'react';
import { useStore } from 'zustand';
import { storageStatus } from '../../data/storage-status';

// Seldom shown, so the first screen does not carry its look: it loads once there is something to say.
const StorageNoticeBox = lazy(() => import('./storage-notice-box').then((m) => ({ default: m.StorageNoticeBox })));

/** The storage problem, if any, in a notice over every screen. */
export function StorageNotice() {
  const notice = useStore(storageStatus, (s) => s.notice);
  if (!notice) return null;
  return (
    <Suspense fallback={null}>
      <StorageNoticeBox notice={notice} />
    </Suspense>
  );
}
