import { RotateCcw } from 'lucide-react';
import { TextButton } from './text-button';

/**
 * The small grey "Reiniciar" pill; it is never disabled. The text is one
 * shade darker than the blocks' grey so that it keeps 4.5:1 on the pill.
 * A text button: say-all says "Reiniciar" (a <button> it said as "link").
 */
export function ResetButton({ onReset }: { onReset: () => void }) {
  return (
    <TextButton
      aria-label="Reiniciar actividad"
      onClick={onReset}
      className="inline-flex shrink-0 items-center gap-1 rounded-xl bg-gray-100 px-3 py-1.5 text-xs font-semibold text-gray-600 hover:bg-gray-200 hover:text-gray-700"
    >
      <RotateCcw size={12} aria-hidden="true" />
      Reiniciar
    </TextButton>
  );
}
