// A line an answer draws can take the focus that the same answer took from
// its block. Loaded with the blocks that draw such lines, not with the shell.
import { useCallback, useLayoutEffect, useRef, type Ref, type RefCallback, type RefObject } from 'react';
import { canTakeFocus } from './focusable';
import { focusIsLost, lastFocusedAncestors, lastFocusedElement } from './focus-tracker';
import { FOCUS_SCOPE_ATTRIBUTE } from './focus-rescue';

// Whether the child last used the keys or a pointer: the line shows its ring
// when the answer came from the keys. A focus moved by script after the
// control left the page would otherwise draw none, as nothing held the focus
// just before.
let byKeys = true;
if (typeof document !== 'undefined') {
  document.addEventListener('keydown', () => (byKeys = true), true);
  document.addEventListener('pointerdown', () => (byKeys = false), true);
}

/** What keeps a dropped focus for itself: a block, a card, an activity, a dialog. */
const CATCHING_SCOPE = `[data-block-type], [${FOCUS_SCOPE_ATTRIBUTE}], [role="dialog"]`;

/**
 * Gives `target` the focus when the answer that drew it has just taken the
 * focused control of the same block away (a "Verificar" a right answer
 * removes, a choice it locks); the rescue would send it on past the block.
 */
export function catchDroppedFocus(target: HTMLElement): void {
  const lost = lastFocusedElement();
  const scope = target.parentElement?.closest(CATCHING_SCOPE);
  if (!lost || !scope || !lastFocusedAncestors().includes(scope as HTMLElement)) return;
  const active = document.activeElement;
  if (focusIsLost() || (active === lost && !canTakeFocus(lost))) focusAsAnswered(target);
}

/** Focuses `target` as the answer came: with its ring when the child last used the keys. */
export function focusAsAnswered(target: HTMLElement | null | undefined): void {
  target?.focus({ focusVisible: byKeys });
}

/**
 * The ref of a line an answer draws: the line catches a dropped focus as it is
 * drawn, and `also` (a ref its caller gave) gets the element too.
 */
export function useDroppedFocusCatcher(also?: Ref<HTMLElement>): RefCallback<HTMLElement> {
  return useCallback(
    (element: HTMLElement | null) => {
      if (typeof also === 'function') also(element);
      else if (also) also.current = element;
      if (element) catchDroppedFocus(element);
    },
    [also],
  );
}

/**
 * The ref of a wrong-answer line shown for a moment only: it catches a dropped
 * focus as it is drawn (the "Verificar" that hides while it shows), and when it
 * goes with the focus still on it, `handOn` is called in that same update to
 * put the focus where the child answers again; the rescue would send it to the
 * block's first control, or past the block when those are disabled.
 */
export function useFleetingLineCatcher(handOn: () => void): RefCallback<HTMLElement> {
  const heldAsItWent = useRef(false);
  useLayoutEffect(() => {
    if (!heldAsItWent.current) return;
    heldAsItWent.current = false;
    if (focusIsLost()) handOn();
  });
  return useCallback((element: HTMLElement | null) => {
    if (!element) return undefined;
    catchDroppedFocus(element);
    // Called before the line leaves the page, while it can still hold the focus.
    return () => {
      heldAsItWent.current = document.activeElement === element;
    };
  }, []);
}

/**
 * A fleeting wrong line that, as it goes, hands the focus to the first control
 * in `box` matching `selector`, where the child answers again. `quiet` is set
 * while the focus moves, for a block whose focus would otherwise speak.
 */
export function useRetryLineCatcher(
  box: RefObject<HTMLElement | null>,
  selector: string,
  quiet?: RefObject<boolean>,
): RefCallback<HTMLElement> {
  return useFleetingLineCatcher(() => {
    if (quiet) quiet.current = true;
    focusAsAnswered(box.current?.querySelector<HTMLElement>(selector));
    if (quiet) quiet.current = false;
  });
}
