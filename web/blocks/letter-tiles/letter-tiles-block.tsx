import type { ContentBlock } from '../../data/document-types';
import { LETTER_TILE_STYLES, readLetterTiles } from './logic';
import { InTextLine } from '../shared/text-line';

/** "letter-tiles": a row of letter cards; nothing responds to presses. */
export function LetterTilesBlock({ block }: { block: ContentBlock }) {
  const { letters, variant } = readLetterTiles(block);
  return (
    <div className="my-2 flex flex-wrap justify-center gap-3">
      {/* As the row's flex items, in no line, the cards made say-all pass over the row unread. */}
      {letters.map((letter, i) => (
        <InTextLine key={i}>
          <span
            className={
              'inline-flex h-14 w-14 select-none items-center justify-center rounded-2xl border-2 align-top text-xl font-bold ' +
              'transition-transform hover:scale-105 sm:h-16 sm:w-16 sm:text-2xl ' +
              LETTER_TILE_STYLES[variant]
            }
          >
            {letter}
          </span>
        </InTextLine>
      ))}
    </div>
  );
}
