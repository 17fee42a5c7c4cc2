import type { ReactNode } from 'react';
import { HIGHLIGHT_COLORS } from '../text/constants';

/** One unit of a glossary entry that lights up while it is spoken. */
export function GlossaryHighlight({ children, highlighted = false }: { children?: ReactNode; highlighted?: boolean }) {
  return (
    <span
      data-highlighted={highlighted || undefined}
      className="rounded-sm break-words hyphens-auto transition-colors duration-200"
      style={
        highlighted
          ? { backgroundColor: HIGHLIGHT_COLORS.bg, color: HIGHLIGHT_COLORS.color }
          : { backgroundColor: 'transparent', color: 'var(--contrast-text)' }
      }
    >
      {children}
    </span>
  );
}
