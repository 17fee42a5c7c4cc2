import { Children, type ReactNode } from 'react';

/**
 * Rows with a line between each two. Each row's own box draws its line: a rule
 * for "every child but the last" is tried against every element of every
 * screen, and keeps WebKit from sharing styles between siblings, which made
 * styling a booklet page about a third slower.
 */
export function DividedRows({ lineClass, children }: { lineClass: string; children: ReactNode }) {
  return (
    <div>
      {Children.toArray(children).map((row, i) => (
        <div key={i} className={i > 0 ? `border-t ${lineClass}` : undefined}>
          {row}
        </div>
      ))}
    </div>
  );
}
