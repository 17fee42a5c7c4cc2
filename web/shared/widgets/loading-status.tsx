import clsx from 'clsx';

/** The spinner and "Cargando…" shown while a screen's or a page's script loads. */
export function LoadingStatus({ className }: { className?: string }) {
  return (
    <div role="status" className={clsx('flex flex-col items-center justify-center gap-4', className)}>
      <div className="h-10 w-10 animate-spin rounded-full border-4 border-primary border-t-transparent" />
      <p>Cargando…</p>
    </div>
  );
}
