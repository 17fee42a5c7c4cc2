import type { CSSProperties, ReactNode } from 'react';
import { DEFAULT_BOOK_FONT, bookThemeVariables, type BookTheme } from './book-theme';

/** Publishes a book's theme to everything inside it as style variables. */
export function BookThemeWrapper({
  theme,
  className,
  children,
}: {
  theme?: BookTheme;
  className?: string;
  children?: ReactNode;
}) {
  return (
    <div
      className={className}
      style={bookThemeVariables(theme) as CSSProperties}
      data-book-font-default={theme?.fontFamilyDefault || DEFAULT_BOOK_FONT}
    >
      {children}
    </div>
  );
}
