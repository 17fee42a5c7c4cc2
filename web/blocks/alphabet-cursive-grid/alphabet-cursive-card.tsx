import type { AlphabetLetter } from '../alphabet-grid/alphabet-letter';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';

export interface AlphabetCursiveCardProps {
  entry: AlphabetLetter;
  onInteract: (entry: AlphabetLetter) => void;
}

// Falls back to the generic cursive face wherever no handwriting font is bound.
const CURSIVE_FACE = { fontFamily: 'var(--font-dancing-script, cursive), cursive' };

/** One letter in print and in handwriting, side by side; its name says both, as shown. */
export function AlphabetCursiveCard({ entry, onInteract }: AlphabetCursiveCardProps) {
  const hasCursive = typeof entry.cursive === 'string' && entry.cursive !== '';
  return (
    // A text button in a line of text: say-all says its letters (a grid item in no line was
    // passed over, a <button> said as "link").
    <InTextLine>
      <TextButton
        aria-label={hasCursive ? `Letra ${entry.display}, ${entry.cursive} en cursiva` : `Letra ${entry.display}`}
        onClick={() => onInteract(entry)}
        className={
          'inline-flex w-full items-baseline justify-center gap-2 rounded-xl border-2 border-gray-300 bg-white px-2 py-3 align-top text-2xl ' +
          'transition-[border-color,background-color,box-shadow] hover:border-gray-400 hover:bg-gray-50 hover:shadow-md sm:text-3xl'
        }
      >
        <span className="font-bold text-gray-800">{entry.display}</span>{' '}
        {hasCursive && (
          <span data-testid="cursive" className="text-gray-500" style={CURSIVE_FACE}>
            {entry.cursive}
          </span>
        )}
      </TextButton>
    </InTextLine>
  );
}
