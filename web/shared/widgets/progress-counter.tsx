import { ResetButton } from './reset-button';

export interface ProgressCounterProps {
  current: number;
  total: number;
  label: string;
  onReset: () => void;
}

/** "3 de 10 …" with its bar and a reset button; it resets nothing itself. */
export function ProgressCounter({ current, total, label, onReset }: ProgressCounterProps) {
  const line = `${current} de ${total} ${label}`;
  const percent = total === 0 ? 0 : (current / total) * 100;
  return (
    // Both rows wrap: with large letters in a zoomed page "¡Completado!" alone
    // can be wider than the room beside the count or the reset button. Held to
    // the row's width, a count whose longest word is wider still breaks it
    // rather than standing out of the row's start.
    <div className="flex flex-wrap items-center justify-end gap-3">
      <div className="max-w-full flex-1">
        <div className="flex flex-wrap items-center justify-between gap-x-2">
          <span data-counter="" className="max-w-full text-sm font-medium text-gray-600">{line}</span>
          {current === total && (
            <span className="animate-[fade-in_0.3s_ease-out_both] text-sm font-bold text-primary">¡Completado!</span>
          )}
        </div>
        {/* Drawn only: the line above says the count in words. As a progress bar, each new count
            reached Orca as a share ("50 percent."), its value text aside, even hidden, and cut the
            answer's verdict short. */}
        <div aria-hidden="true" className="mt-1 h-2.5 w-full overflow-hidden rounded-full border border-gray-300 bg-gray-200">
          <div data-counter-bar="" className="h-full rounded-full bg-primary transition-[width] duration-500" style={{ width: `${percent}%` }} />
        </div>
      </div>
      <ResetButton onReset={onReset} />
    </div>
  );
}
