import type { ContentBlock } from '../../data/document-types';
import { LETTER_TILE_STYLES, readLetterTiles } from './logic';

/** "letter-tiles": a row of letter cards; nothing responds to presses. */
export function LetterTilesBlock({ block }: { block: ContentBlock }) {
  const { letters, variant } = readLetterTiles(block);
  return (
    <div className="my-2 flex flex-wrap justify-center gap-3">
      {/* Each card in a line of text opened by a zero-width space: as the row's flex items, in no
          line, the cards made Orca's say-all pass over the row without reading a letter. */}
      {letters.map((letter, i) => (
        <span key={i} className="leading-none">
          {'\u200b'}
          <span
            className={
              'inline-flex h-14 w-14 select-none items-center justify-center rounded-2xl border-2 align-top text-xl font-bold ' +
              'transition-transform hover:scale-105 sm:h-16 sm:w-16 sm:text-2xl ' +
              LETTER_TILE_STYLES[variant]
            }
          >
            {letter}
          </span>
        </span>
      ))}
    </div>
  );
}
