import { lazy, Suspense } from 'react';
import { useStore } from 'zustand';
import { reloadNotice } from '../routes/reload-notice-state';

// Seldom shown, so the first screen does not carry its look.
const ReloadNoticeBox = lazy(() => import('./reload-notice-box').then((m) => ({ default: m.ReloadNoticeBox })));

/** That the interface came back after its page died, over the screen it came back to. */
export function ReloadNotice() {
  const words = useStore(reloadNotice, (s) => s.words);
  if (!words) return null;
  return (
    <Suspense fallback={null}>
      <ReloadNoticeBox words={words} />
    </Suspense>
  );
}
