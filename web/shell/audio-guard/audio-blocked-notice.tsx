import { lazy, Suspense, useEffect, useRef, useState } from 'react';
import { AUDIO_BLOCKED_EVENT, installAudioGuard, setAudioBlocked } from './audio-guard';

export const NOTICE_VISIBLE_MS = 6000;

// Shown only after a refused gesture, so the first screen does not carry its look.
const AudioBlockedBox = lazy(() => import('./audio-blocked-box').then((m) => ({ default: m.AudioBlockedBox })));

export interface AudioBlockedNoticeProps {
  off: boolean;
  onEnable: () => void;
}

/** Keeps the guard in step with the setting and says so after a refused gesture. */
export function AudioBlockedNotice({ off, onEnable }: AudioBlockedNoticeProps) {
  const [visible, setVisible] = useState(false);
  const hideTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => {
    installAudioGuard();
    setAudioBlocked(off);
  }, [off]);

  useEffect(() => {
    const onBlocked = () => {
      setVisible(true);
      clearTimeout(hideTimer.current);
      hideTimer.current = setTimeout(() => setVisible(false), NOTICE_VISIBLE_MS);
    };
    window.addEventListener(AUDIO_BLOCKED_EVENT, onBlocked);
    return () => {
      window.removeEventListener(AUDIO_BLOCKED_EVENT, onBlocked);
      clearTimeout(hideTimer.current);
    };
  }, []);

  if (!visible || !off) return null;
  return (
    <Suspense fallback={null}>
      <AudioBlockedBox
        onEnable={() => {
          onEnable();
          setVisible(false);
        }}
      />
    </Suspense>
  );
}
