import { useId, type ReactNode } from 'react';

export function LibrarySection({ title, count, children }: { title: string; count?: string; children?: ReactNode }) {
  const headingId = useId();
  return (
    <section className="mt-10" aria-labelledby={headingId}>
      <div className="mb-5 flex items-end gap-4">
        <h2 id={headingId} className="text-2xl font-bold text-shl-slate-900">
          {title}
        </h2>
        {count !== undefined && <p className="text-sm font-semibold text-shl-slate-500">{count}</p>}
      </div>
      <div className="grid grid-cols-1 gap-6 sm:grid-cols-2 lg:grid-cols-3">{children}</div>
    </section>
  );
}
