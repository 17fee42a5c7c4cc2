import { Play } from 'lucide-react';
import type { AlphabetLetter } from './alphabet-letter';
import { cardLabel } from './logic';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';

export interface AlphabetCardProps {
  entry: AlphabetLetter;
  isHighlighted: boolean;
  onInteract: (entry: AlphabetLetter) => void;
}

// A raised card overflows its cell onto its neighbours; the one the keyboard
// focuses is drawn above it, so that it and its ring show whole.
const RAISED = 'relative z-10 scale-[1.45] border-blk-info bg-white shadow-lg focus-visible:z-20';
const RESTING =
  'relative border-transparent bg-blk-surface-sunken hover:z-10 hover:scale-[1.45] hover:border-blk-info hover:bg-white hover:shadow-lg active:scale-95 focus-visible:z-20';

/** A picture card of one letter; hovering or tapping it speaks it. */
export function AlphabetCard({ entry, isHighlighted, onInteract }: AlphabetCardProps) {
  const hasWord = typeof entry.word === 'string' && entry.word !== '';
  return (
    // A text button in a line of its own: say-all says its letter and word (a <button> it said as
    // "link"); as a grid item in no line, the words after the grid crashed the page.
    <InTextLine>
      <TextButton
        aria-label={cardLabel(entry)}
        data-highlighted={isHighlighted || undefined}
        onMouseEnter={() => onInteract(entry)}
        onClick={() => onInteract(entry)}
        className={
          'group inline-flex w-full min-w-0 flex-col items-center gap-1 align-top rounded-xl border-2 p-1.5 transition-[scale,box-shadow,background-color] duration-200 ' +
          (isHighlighted ? RAISED : RESTING)
        }
      >
        {/* The picture as a flex item: alone at its line's start, say-all left the grid there. */}
        <span className="relative flex aspect-square w-full overflow-hidden rounded-lg">
          {entry.imageSrc && (
            <img src={entry.imageSrc} alt={hasWord ? entry.word : entry.display} className="h-full w-full object-contain" />
          )}
          {/* At rest the play mark is softer, still 3:1 over any picture in every theme. */}
          {entry.wordSrc && (
            <span
              aria-hidden="true"
              className={
                'absolute bottom-1 right-1 flex h-5 w-5 items-center justify-center rounded-full bg-white text-gray-700 shadow transition-opacity ' +
                (isHighlighted ? 'opacity-100' : 'opacity-70 group-hover:opacity-100')
              }
            >
              <Play size={10} fill="currentColor" />
            </span>
          )}
        </span>
        <span className="text-lg font-extrabold leading-none text-gray-900">{entry.display}</span>{' '}
        {hasWord && <span className="w-full truncate text-center text-xs text-gray-500">{entry.word}</span>}
      </TextButton>
    </InTextLine>
  );
}
