import type { HTMLAttributes, KeyboardEvent, Ref, SyntheticEvent } from 'react';

export interface TextButtonProps extends Omit<HTMLAttributes<HTMLSpanElement>, 'role' | 'tabIndex' | 'onClick'> {
  /** None while locked: the control keeps the keyboard and does nothing. */
  onClick?: (event: SyntheticEvent) => void;
  /** As a disabled <button>: said as unavailable, out of the Tab order, and no press. */
  disabled?: boolean;
  ref?: Ref<HTMLSpanElement>;
}

/**
 * A button whose words Orca's say-all reads. A <button>, being a form control, stands in its
 * line of text as one embedded object, which say-all calls "link" without its words; a span
 * with the button role keeps them in the line. Enter and Space press it as they press a button.
 */
export function TextButton({ onClick, onKeyDown, onKeyUp, disabled = false, ...rest }: TextButtonProps) {
  if (disabled) return <span role="button" aria-disabled="true" tabIndex={-1} {...rest} />;
  const keyDown = (event: KeyboardEvent<HTMLSpanElement>) => {
    onKeyDown?.(event);
    if (event.key === 'Enter') {
      event.preventDefault();
      onClick?.(event);
    } else if (event.key === ' ') {
      // A button takes Space on its release; the page does not scroll on its press.
      event.preventDefault();
    }
  };
  const keyUp = (event: KeyboardEvent<HTMLSpanElement>) => {
    onKeyUp?.(event);
    if (event.key === ' ') onClick?.(event);
  };
  return <span role="button" tabIndex={0} onClick={onClick} onKeyDown={keyDown} onKeyUp={keyUp} {...rest} />;
}
