import type { CSSProperties, KeyboardEvent, TextareaHTMLAttributes, UIEvent } from 'react';
import { useFieldName } from './named-field';

/**
 * The box of a field that grows along its row: it keeps room for a few
 * letters at the reader's letter size, and goes to a line of its own when the
 * row has no such room beside its neighbours.
 */
export const GROWING_FIELD = 'min-w-[min(100%,6em)] flex-1';

type Props = Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, 'value' | 'onChange' | 'children' | 'style' | 'aria-label' | 'aria-labelledby' | 'name'> & {
  /** What the field answers, its own among the page's fields (see useFieldName). */
  name: string;
  value: string;
  /** The text as typed; in a one-line field a line break becomes a space. */
  onValueChange: (text: string) => void;
  /** The field's place in its row (width, growth); its look goes in `className`. */
  boxClassName?: string;
  boxStyle?: CSSProperties;
  /** Laid out in a line of text, as a word is. */
  inline?: boolean;
  /** A paragraph: Enter breaks lines, and the field keeps its `rows`, growing only for its hint. */
  paragraph?: boolean;
};

/**
 * An answer field whose hint is never cut: with large letters in a narrow
 * column a one-line answer wraps instead of scrolling, its hint or what was
 * typed going on to more lines, and the field grows down to show it whole. An
 * unseen copy of the text, drawn with the same classes, gives it its height.
 */
export function WrappingField(props: Props) {
  const { name, value, onValueChange, boxClassName = '', boxStyle, inline = false, paragraph = false, className = '', placeholder, onKeyDown, onScroll, rows, ...rest } = props;
  const keyDown = (e: KeyboardEvent<HTMLTextAreaElement>) => {
    onKeyDown?.(e);
    if (e.key === 'Enter' && !paragraph) e.preventDefault();
  };
  // Lines wrap, so nothing lies to the side: the caret after a line that fills the field (its
  // last letter's spacing) must not scroll it sideways and hide the start of every line.
  const scroll = (e: UIEvent<HTMLTextAreaElement>) => {
    if (e.currentTarget.scrollLeft !== 0) e.currentTarget.scrollLeft = 0;
    onScroll?.(e);
  };
  // A word longer than the line breaks rather than widen the field past its column.
  const wrap = 'whitespace-pre-wrap [overflow-wrap:anywhere]';
  const naming = useFieldName(name);
  const copy = paragraph ? (value === '' ? placeholder : undefined) : value || placeholder || '\u00a0';
  const field = (
    <>
      {/* The copy is drawn from an attribute, not a text node: hidden text in the DOM counts in
          WebKit's text for screen readers but not in its positions, and a screen reader reading
          past the field then crashed the page. */}
      {copy && <span aria-hidden="true" data-copy={copy} className={`invisible col-start-1 row-start-1 before:content-[attr(data-copy)] ${wrap} ${className}`} />}
      <textarea
        rows={paragraph ? rows : 1}
        aria-multiline={paragraph}
        value={value}
        placeholder={placeholder}
        onChange={(e) => onValueChange(paragraph ? e.target.value : e.target.value.replace(/[\r\n]+/g, ' '))}
        onKeyDown={keyDown}
        onScroll={scroll}
        className={`col-start-1 row-start-1 h-full w-full ${wrap} ${paragraph ? '' : 'resize-none overflow-hidden'} ${className}`}
        {...rest}
        {...naming.props}
      />
      {naming.drawn}
    </>
  );
  if (inline) {
    return (
      <span className={`inline-grid ${boxClassName}`} style={boxStyle}>
        {field}
      </span>
    );
  }
  // A field that is a box of its own still stands in a line of text: one laid out as a flex or
  // grid item, in no line, sent WebKit's line of text past its end when a screen reader read the
  // page through, and the page crashed.
  return (
    <span className={`block ${boxClassName}`} style={boxStyle}>
      <span className="inline-grid w-full align-top">{field}</span>
    </span>
  );
}
