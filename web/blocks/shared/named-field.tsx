// A field's name as every screen reader says it. The desktop's screen reader
// passes over the aria-label of a web entry and names it by text near it (the
// words to its left, the next line's label: "flo entry."), unless a label
// relation names it: then it says the text of the element that labels it,
// when that is drawn (not of a hidden element). So the name stands in a
// holder ahead of the page, drawn out of sight, the field's own line
// keeping its elements and text; the same words stay its aria-label, which
// other readers of the page take. One element holds the whole name: of
// several, the screen reader joins the texts in no fixed order.
import { useId, type ComponentPropsWithRef, type ReactPortal } from 'react';
import { createPortal } from 'react-dom';

let holder: HTMLElement | null = null;
function namesHolder(): HTMLElement {
  if (!holder?.isConnected) {
    holder = document.createElement('div');
    holder.className = 'sr-only field-names';
    holder.dataset.fieldNames = '';
    // Ahead of the screens, and left of the window: reading a page through from its heading, the
    // screen reader does not reach the names, nor say them as the page's last words.
    document.body.prepend(holder);
  }
  return holder;
}

export interface FieldNaming {
  /** The field's own props: its aria-label and the label relation to the drawn name. */
  props: { 'aria-label': string; 'aria-labelledby': string };
  /** The drawn name, rendered anywhere beside the field. */
  drawn: ReactPortal;
}

/** Names a field `name` for every screen reader. */
export function useFieldName(name: string): FieldNaming {
  const id = useId();
  return {
    props: { 'aria-label': name, 'aria-labelledby': id },
    drawn: createPortal(<span id={id}>{name}</span>, namesHolder()),
  };
}

export interface NamedFieldProps extends Omit<ComponentPropsWithRef<'input'>, 'aria-label' | 'aria-labelledby' | 'name'> {
  /** What the field answers, its own among the page's fields ("Letra 2 de f_cha"). */
  name: string;
  /** The field stands inside a line of text: a sentence's blank. */
  inLine?: boolean;
}

/** What say-all says at a blank in a line, before its name. */
export const BLANK_WORDS = 'espacio en blanco';

/** An input named `name` for every screen reader; every other prop goes to the input. */
export function NamedField({ name, inLine = false, ...input }: NamedFieldProps) {
  const naming = useFieldName(name);
  const ownId = useId();
  const id = input.id ?? ownId;
  if (!inLine) {
    return (
      <>
        {naming.drawn}
        <input {...input} {...naming.props} />
      </>
    );
  }
  // In a line of text a field is one object, which the screen reader's say-all calls "link" and
  // nothing more. Owned by an empty inline element, it leaves the line's objects, and the line
  // says the blank and its name in words, unseen; Tab still names the field alone.
  return (
    <>
      {naming.drawn}
      <span className="sr-only" data-blank-words="">
        {`\u00a0(${BLANK_WORDS}: ${name})\u00a0`}
      </span>
      <input {...input} id={id} {...naming.props} />
      <span aria-owns={id} />
    </>
  );
}
