import { Fragment } from 'react';
import { HIGHLIGHT_COLORS } from '../../text/constants';

export interface HighlightedWordsProps {
  text: string;
  /** Position of the lit word; none lit when null or out of range. */
  highlightedIndex?: number | null;
  /** Font size in px; the inherited size when absent. */
  fontSize?: number;
  className?: string;
}

/**
 * A text as separate words cut at every single space, one of them lit. The
 * words flow as inline text in a paragraph, so assistive technology reads
 * them as one line (spans laid out as flex items were read as nothing).
 */
export function HighlightedWords({ text, highlightedIndex = null, fontSize, className = '' }: HighlightedWordsProps) {
  const words = text.split(' ');
  return (
    <p
      // A word wider than the line (large letters, narrow window) breaks rather than running past it.
      className={`text-center [overflow-wrap:anywhere] ${className}`.trim()}
      style={fontSize === undefined ? undefined : { fontSize: `${fontSize}px` }}
    >
      {words.map((word, index) => {
        const lit = index === highlightedIndex;
        return (
          // Words repeat, and the list only changes with the whole text.
          <Fragment key={index}>
            {index > 0 && ' '}
            <span
              data-highlighted={lit || undefined}
              className="whitespace-pre-wrap transition-colors duration-200"
              style={
                lit
                  ? { backgroundColor: HIGHLIGHT_COLORS.bg, color: HIGHLIGHT_COLORS.color }
                  : { backgroundColor: 'transparent', color: 'inherit' }
              }
            >
              {word}
            </span>
          </Fragment>
        );
      })}
    </p>
  );
}
