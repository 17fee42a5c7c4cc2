import type { Ref } from 'react';
import { Icon } from '../../../assets/icons/icon';
import { BOOK_STRINGS } from '../../strings';

export interface ActivityEndButtonsProps {
  textSize: number;
  onExit: () => void;
  onRetry: () => void;
  onContinue: () => void;
  canContinue?: boolean;
  ref?: Ref<HTMLDivElement>;
}

// Narrow sides in a narrow window: there "Reintentar" in bold at the largest letters
// fills the column, and wider sides pushed the button past it.
const BUTTON =
  'inline-flex min-h-[44px] min-w-[44px] max-w-full flex-wrap items-center justify-center gap-2 rounded-xl px-2 py-2.5 font-bold sm:px-5 ' +
  'shadow-md transition-all duration-200 focus-visible:ring-2 ' +
  'focus-visible:ring-(--focus-ring) focus-visible:ring-offset-2';

/** "Salir", "Reintentar" and "Continuar" under the exercise. */
export function ActivityEndButtons({ ref, textSize, onExit, onRetry, onContinue, canContinue = true }: ActivityEndButtonsProps) {
  const fontSize = Math.max(textSize - 3, 14);
  const style = { fontSize: `${fontSize}px` };
  // The icons keep their proportion to large letters.
  const iconSize = Math.max(20, Math.round(fontSize * 0.9));
  return (
    <div ref={ref} className="my-4 flex flex-wrap items-center justify-center gap-3">
      <button type="button" className={`${BUTTON} bg-book-red-600 text-book-on-deep hover:bg-book-red-700`} style={style} onClick={onExit} data-end="exit">
        <Icon name="close" size={iconSize} />
        {BOOK_STRINGS.buttons.exit}
      </button>
      <button type="button" className={`${BUTTON} bg-book-orange-700 text-book-on-deep hover:bg-book-orange-800`} style={style} onClick={onRetry} data-end="retry">
        {/* The clockwise arrow, mirrored. */}
        <Icon name="rotate" size={iconSize} className="-scale-x-100" />
        {BOOK_STRINGS.buttons.retry}
      </button>
      <button
        type="button"
        className={
          canContinue
            ? `${BUTTON} bg-book-green-700 text-book-on-deep hover:bg-book-green-800`
            : `${BUTTON} cursor-not-allowed bg-book-surface-soft text-book-ink-soft inset-ring-2 inset-ring-book-ink-muted`
        }
        style={style}
        disabled={!canContinue}
        onClick={canContinue ? onContinue : undefined}
        data-end="continue"
      >
        {BOOK_STRINGS.buttons.continue}
        <Icon name="arrow_right" size={iconSize} />
      </button>
    </div>
  );
}
