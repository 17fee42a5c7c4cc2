// Looks that several literacy blocks share.
import type { ReactNode } from 'react';
import { ResetButton } from '../../shared/widgets/reset-button';

/** Wrong answer: error colours and a short shake. */
export const WRONG_LOOK = 'border-blk-wrong bg-blk-wrong-soft text-blk-wrong-strong animate-[shake_0.4s_ease-in-out]';
/** Right answer: success colours. */
export const RIGHT_LOOK = 'border-blk-right bg-blk-right-soft text-blk-right-strong';
/** Hints and messages fade in while rising. */
export const FADE_IN_UP = 'animate-[fade-in-up_0.3s_ease_both]';

/** The prompt on the left, "Reiniciar" on the right. */
export function HeaderWithReset({ children, onReset }: { children?: ReactNode; onReset: () => void }) {
  return (
    <div className="flex items-start justify-between gap-3">
      <div className="min-w-0 flex-1">{children}</div>
      <ResetButton onReset={onReset} />
    </div>
  );
}

/** Pale amber hint box, announced when it appears. */
export function HintBox({ children }: { children: ReactNode }) {
  return (
    <div
      role="alert"
      className={`rounded-xl border border-blk-amber-200 bg-blk-amber-50 px-4 py-2 text-center text-sm font-semibold text-blk-amber-800 ${FADE_IN_UP}`}
    >
      {children}
    </div>
  );
}
