import type { ReactNode } from 'react';
import { StatusText } from '../../../shared/widgets/status-region';
import { BOOK_STRINGS } from '../../strings';

export interface ActivityResultHeaderProps {
  showResult: boolean;
  isCorrect: boolean;
  textSize: number;
  onHoverInstructions?: () => void;
  renderInstructions: () => ReactNode;
}

/** The verdict line while a result is shown (announced by the activity's status region), above the instructions. */
export function ActivityResultHeader({
  showResult,
  isCorrect,
  textSize,
  onHoverInstructions,
  renderInstructions,
}: ActivityResultHeaderProps) {
  return (
    <>
      {showResult && (
        <StatusText
          text={isCorrect ? BOOK_STRINGS.feedback.correct : BOOK_STRINGS.feedback.incorrect}
          data-verdict={isCorrect ? 'right' : 'wrong'}
          data-activity-verdict=""
          className="block text-center font-bold transition-all duration-300"
          style={{ color: isCorrect ? 'var(--color-book-right)' : 'var(--color-book-wrong)', fontSize: `${Math.max(textSize + 8, 32)}px` }}
        />
      )}
      <div
        data-testid="activity-instructions"
        className="flex flex-wrap justify-center text-center font-medium text-gray-800 hover:text-gray-600"
        style={{ fontSize: `${Math.max(textSize - 2, 16)}px` }}
        onMouseEnter={onHoverInstructions}
      >
        {renderInstructions()}
      </div>
    </>
  );
}
