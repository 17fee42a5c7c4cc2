// A control that can no longer act (an answer the child got right, a page
// arrow at the last page, a stepper at its limit) keeps the keyboard: WebKit
// drops the focus of a control that turns disabled, and the focus rescue then
// sends it on to the next control, whose next press does something else. A
// locked control is marked aria-disabled, said as a disabled one is, and
// stays where Tab finds it.

/** For a text field: read-only once locked. */
export function lockedField(locked: boolean): { readOnly?: true; 'aria-disabled'?: true } {
  return locked ? { readOnly: true, 'aria-disabled': true } : {};
}

/** For a button: its press does nothing once locked. */
export function lockedButton<E>(locked: boolean, onClick: (event: E) => void): { 'aria-disabled'?: true; onClick?: (event: E) => void } {
  return locked ? { 'aria-disabled': true } : { onClick };
}
