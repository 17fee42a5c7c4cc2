// A text field inside a line of text. The screen reader passes over the
// aria-label of a web entry and names it by the text to its left ("so y
// entry."), but it does say a name that aria-labelledby points at, when that
// is drawn (not of a hidden element). The name stands in a holder at the end of
// the page, drawn out of sight, so the field's line keeps its own elements and
// text; the same words stay its aria-label, which other readers of the page take.
import { useId, type ComponentPropsWithRef } from 'react';
import { createPortal } from 'react-dom';

let holder: HTMLElement | null = null;
function namesHolder(): HTMLElement {
  if (!holder?.isConnected) {
    holder = document.createElement('div');
    holder.className = 'sr-only';
    holder.dataset.fieldNames = '';
    document.body.append(holder);
  }
  return holder;
}

export interface NamedFieldProps extends Omit<ComponentPropsWithRef<'input'>, 'aria-label' | 'aria-labelledby' | 'name'> {
  /** What the field answers, its own among the page's fields ("Letra 2 de f_cha"). */
  name: string;
}

/** An input named `name` for every screen reader; every other prop goes to the input. */
export function NamedField({ name, ...input }: NamedFieldProps) {
  const id = useId();
  return (
    <>
      {createPortal(<span id={id}>{name}</span>, namesHolder())}
      <input {...input} aria-label={name} aria-labelledby={id} />
    </>
  );
}
