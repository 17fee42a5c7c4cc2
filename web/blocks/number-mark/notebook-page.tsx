import type { ReactNode } from 'react';

const HOLES = 8;

/**
 * A notebook page: grey paper, a red margin line 2.25 rem from the left and
 * punched holes in the margin; `corner` sits in the top-right corner.
 */
export function NotebookPage({ children, corner, className = '' }: { children: ReactNode; corner?: ReactNode; className?: string }) {
  return (
    <div className={`relative rounded-xl border border-gray-300 bg-gray-50 py-4 pl-12 pr-4 shadow-md ${className}`}>
      <div aria-hidden="true" className="absolute inset-y-0 left-9 w-px bg-error" />
      <div aria-hidden="true" className="absolute inset-y-3 left-3 flex flex-col justify-between">
        {Array.from({ length: HOLES }, (_, i) => (
          <span key={i} data-hole className="h-2.5 w-2.5 rounded-full bg-gray-300" />
        ))}
      </div>
      {corner && <div className="absolute right-2 top-2 z-10">{corner}</div>}
      {children}
    </div>
  );
}
