// A right answer that leaves its block open is told in words too: a clip, a
// colour or a check alone tells a child who cannot hear, or cannot see it,
// nothing.
import { useCallback, useMemo, useRef, useState, type ReactNode, type RefObject } from 'react';
import { useDroppedFocusCatcher } from '../../shared/focus/catch-dropped-focus';
import { StatusText } from '../../shared/widgets/status-region';

/** The green line of a right answer. */
export const RIGHT_LINE_LOOK = 'rounded-xl border border-success bg-success-light px-4 py-3 text-center font-bold text-success-dark';

export interface RightWords {
  /** The line, drawn with `className` from a right answer until `clear`. */
  line: (className?: string) => ReactNode;
  /** The line's element while it shows, when it keeps the focus. */
  lineRef: RefObject<HTMLElement | null>;
  /** A right answer: `shown` shows and `spoken` (default: the same) is said, the same words again included. */
  right: (shown: string, spoken?: string) => void;
  /** The child's next move, a reset: the words go. */
  clear: () => void;
}

/**
 * A right answer's words, shown from the answer until the child's next move
 * and said once. With `keepsFocus`, the line, drawn anew for each answer,
 * takes the focus when that answer took the focused control away (a field a
 * right answer closes).
 */
export function useRightWords(keepsFocus = false): RightWords {
  const [said, setSaid] = useState<{ shown: string; spoken: string; round: number } | null>(null);
  const lineRef = useRef<HTMLElement | null>(null);
  const catcher = useDroppedFocusCatcher(lineRef);
  const right = useCallback((shown: string, spoken = shown) => setSaid((now) => ({ shown, spoken, round: (now?.round ?? 0) + 1 })), []);
  const clear = useCallback(() => setSaid(null), []);
  const line = useCallback(
    (className = RIGHT_LINE_LOOK) =>
      said && (
        // Drawn anew for each answer; its key kept apart from the keys of the caller's other
        // children, such as an exercise card keyed "1", which React then took for the line.
        <>
          <StatusText key={said.round} as="div" text={said.spoken} boxRef={keepsFocus ? catcher : undefined} data-verdict="right" className={className}>
            {said.shown}
          </StatusText>
        </>
      ),
    [said, catcher, keepsFocus],
  );
  return useMemo(() => ({ line, lineRef, right, clear }), [line, right, clear]);
}
