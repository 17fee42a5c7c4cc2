import { Clock, RotateCcw } from 'lucide-react';
import { useDroppedFocusCatcher } from '../../shared/focus/catch-dropped-focus';
import { StatusText } from '../../shared/widgets/status-region';
import { FADE_IN_UP } from './looks';

export const AWAITING_REVIEW = 'Esperando revisión del profesor…';

/**
 * What a piece of writing handed in to the teacher shows until it is reviewed, with the way to
 * write it anew. Its words are said, and hold the keyboard of a hand-in button they take the place
 * of: the rescue sent it to the first field, far from what the child had just done.
 */
export function AwaitingReviewNote({ onAgain }: { onAgain: () => void }) {
  const catcher = useDroppedFocusCatcher();
  return (
    // Large letters in a narrow column put the button under the note; a word wider than the
    // note's line breaks inside the frame rather than pushing the page sideways.
    <div className={`flex flex-wrap items-center justify-between gap-3 rounded-2xl border-2 border-blk-amber-200 bg-blk-amber-50 p-4 ${FADE_IN_UP}`}>
      <StatusText text={AWAITING_REVIEW} boxRef={catcher} data-review-note="" className="flex min-w-0 items-center gap-2 font-semibold text-blk-amber-800">
        <Clock size={22} className="shrink-0 text-blk-amber-700" aria-hidden="true" />
        <span className="min-w-0">{AWAITING_REVIEW}</span>
      </StatusText>
      <button
        type="button"
        aria-label="Intentar de nuevo"
        onClick={onAgain}
        className="inline-flex max-w-full items-center gap-1 rounded-lg border border-blk-border bg-white px-3 py-1.5 text-sm font-semibold text-blk-text-body hover:border-blk-border-strong hover:bg-blk-surface-sunken"
      >
        <RotateCcw size={14} className="shrink-0" aria-hidden="true" />
        <span className="min-w-0">Intentar de nuevo</span>
      </button>
    </div>
  );
}
