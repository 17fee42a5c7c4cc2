// The words of a wrong check outlast its marks: a child who cannot hear the
// try-again voice, or reads slowly, still finds why the picks went.
import { useCallback, useLayoutEffect, useMemo, useRef, useState, type ReactNode, type RefObject } from 'react';
import { focusAsAnswered, useDroppedFocusCatcher } from '../../shared/focus/catch-dropped-focus';
import { StatusText } from '../../shared/widgets/status-region';

/** The words of a wrong check of picks or an order. */
export const TRY_AGAIN_PICKS = '¡Inténtalo de nuevo!';

export interface KeptMiss {
  /** The line, drawn with `className` from a wrong check until the child's next move. */
  line: (className: string) => ReactNode;
  /** A wrong check: the words show, and are said, the same ones again included. */
  missed: () => void;
  /** The child's next move (a pick, a removal, a reset): the words go. */
  moved: () => void;
  /** Called in the update that takes the marks away: a keyboard on the line goes back to the choices. */
  marksGone: () => void;
}

/**
 * "¡Inténtalo de nuevo!" from a wrong check until the child's next move, while
 * the marks (red picks, signs sent back) go on the block's own timer. The line
 * takes the focus of the "Verificar" the check hid; when the marks go, a focus
 * still on it moves to the first control in `choices` that `selector` finds,
 * where the child answers again. `quiet` is set while it moves, for a block
 * whose focus would speak.
 */
export function useKeptMiss(choices: RefObject<HTMLElement | null>, selector: string, quiet?: RefObject<boolean>): KeptMiss {
  // Shown apart from the count: a move and a new check in one tap leave the line and say it again.
  const [{ shown, round }, setMiss] = useState({ shown: false, round: 0 });
  const box = useRef<HTMLElement | null>(null);
  const catcher = useDroppedFocusCatcher(box);
  const handOn = useRef(false);
  useLayoutEffect(() => {
    if (!handOn.current) return;
    handOn.current = false;
    if (quiet) quiet.current = true;
    focusAsAnswered(choices.current?.querySelector<HTMLElement>(selector));
    if (quiet) quiet.current = false;
  });
  const missed = useCallback(() => setMiss((now) => ({ shown: true, round: now.round + 1 })), []);
  const moved = useCallback(() => setMiss((now) => (now.shown ? { ...now, shown: false } : now)), []);
  const marksGone = useCallback(() => {
    handOn.current = box.current !== null && document.activeElement === box.current;
  }, []);
  const line = useCallback(
    (className: string) => (shown ? <StatusText boxRef={catcher} text={TRY_AGAIN_PICKS} round={round} className={className} data-verdict="wrong" /> : null),
    [shown, round, catcher],
  );
  return useMemo(() => ({ line, missed, moved, marksGone }), [line, missed, moved, marksGone]);
}
