import { RotateCcw } from 'lucide-react';

/** The small grey "Reiniciar" button; it is never disabled. */
export function ResetButton({ onReset }: { onReset: () => void }) {
  return (
    <button
      type="button"
      aria-label="Reiniciar actividad"
      onClick={onReset}
      className="inline-flex shrink-0 items-center gap-1 rounded-lg px-2 py-1 text-xs text-gray-500 hover:bg-gray-100"
    >
      <RotateCcw size={12} aria-hidden="true" />
      Reiniciar
    </button>
  );
}
