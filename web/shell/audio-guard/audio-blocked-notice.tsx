import { useEffect, useRef, useState } from 'react';
import { AUDIO_BLOCKED_EVENT, installAudioGuard, setAudioBlocked } from './audio-guard';

export const NOTICE_VISIBLE_MS = 6000;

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
    <div
      role="status"
      className="fixed bottom-6 left-1/2 z-[70] flex max-w-[calc(100vw-32px)] -translate-x-1/2 items-center gap-4 bg-blk-navy py-2 pr-2 pl-5 text-shl-on-fill shadow-lg"
    >
      <span className="font-semibold">El audio está desactivado</span>
      <button
        type="button"
        className="min-h-[44px] bg-blk-surface px-4 font-bold text-blk-navy hover:bg-shl-slate-100"
        onClick={() => {
          onEnable();
          setVisible(false);
        }}
      >
        Activar audio
      </button>
    </div>
  );
}
