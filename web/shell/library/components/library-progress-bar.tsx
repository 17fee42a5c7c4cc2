export function LibraryProgressBar({ percent, label }: { percent: number; label: string }) {
  return (
    <div
      role="progressbar"
      aria-valuenow={percent}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-label={label}
      className="h-2.5 w-full overflow-hidden rounded-full bg-shl-slate-200/80"
    >
      <div
        className="h-full rounded-full bg-(--lib-accent) transition-[width] duration-500"
        style={{ width: `${percent}%` }}
      />
    </div>
  );
}
