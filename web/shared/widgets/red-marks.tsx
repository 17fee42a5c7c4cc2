import type { ReactNode } from 'react';
import { splitRedMarks } from './inline-marks';

/** A text with its "{{…}}" segments drawn in the error-dark red. */
export function renderRedMarks(text: string): ReactNode[] {
  return splitRedMarks(text).map((piece, i) =>
    piece.red ? (
      <span key={i} className="text-blk-wrong-strong">
        {piece.text}
      </span>
    ) : (
      piece.text
    ),
  );
}
