import { focusSaying } from '../../shared/announce/focus-saying';

/** Where the last of these moves put the focus: moves queued for the same frame follow each other. */
let movedTo: Element | null = null;

/**
 * Moves the focus on the next frame, after React has drawn the field it moves to, unless the
 * child has moved the focus somewhere else in the meantime (a fast Tab or a press on "Verificar"
 * must not be pulled back into the fields). Given `why`, a field other than the one the child was in says it as it takes the focus.
 */
export function focusLater(pick: () => HTMLElement | null | undefined, why?: string): void {
  const before = document.activeElement;
  requestAnimationFrame(() => {
    const now = document.activeElement;
    if (now !== before && now !== null && now !== document.body && now !== movedTo) return;
    const target = pick();
    if (!target) return;
    if (why && target !== before) focusSaying(target, why);
    else target.focus();
    movedTo = target;
  });
}

/**
 * For a layout effect after an answer: when that answer has just locked the
 * focused control (disabled, or aria-disabled as a locked one keeps the
 * keyboard), the focus goes on to `target`, where the child goes next.
 */
export function focusFromLocked(target: HTMLElement | null | undefined): void {
  const active = document.activeElement as HTMLButtonElement | null;
  if (target && active && active !== target && (active.disabled || active.getAttribute('aria-disabled') === 'true')) target.focus();
}
