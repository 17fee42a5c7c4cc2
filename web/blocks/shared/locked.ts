// An answer the child got right can no longer be changed, but its control
// keeps the keyboard: WebKit drops the focus of a control that turns disabled
// to the start of the page, and a keyboard or switch user would begin again
// from the top. A locked control is marked aria-disabled, said as a disabled
// one is, and stays where Tab finds it.

/** For a text field: read-only once locked. */
export function lockedField(locked: boolean): { readOnly?: true; 'aria-disabled'?: true } {
  return locked ? { readOnly: true, 'aria-disabled': true } : {};
}

/** For a button: its press does nothing once locked. */
export function lockedButton<E>(locked: boolean, onClick: (event: E) => void): { 'aria-disabled'?: true; onClick?: (event: E) => void } {
  return locked ? { 'aria-disabled': true } : { onClick };
}
