// The "**…**" marks that document and story texts use for bold stretches.
import { splitAtMarks } from '../../shared/widgets/inline-marks';

export interface BoldPiece {
  text: string;
  bold: boolean;
}

const BOLD_SEGMENT = /\*\*([^*]+)\*\*/g;

/** A text cut at each "**…**" pair (something, but no "*", inside); other marks stay as typed. */
export function boldPieces(value: string): BoldPiece[] {
  return splitAtMarks(value, BOLD_SEGMENT).map((piece) => ({ text: piece.text, bold: piece.inside }));
}
