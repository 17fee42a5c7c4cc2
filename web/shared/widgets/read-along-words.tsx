import type { MarkedPiece } from './inline-marks';

const HIGHLIGHT = 'bg-blk-spoken text-blk-on-spoken';

/**
 * Words joined by single spaces; the spoken one on the read-along colours. The colour reaches a
 * little past the word's letters without taking room in the line: a word just as wide as its
 * line still fits there whole.
 */
export function ReadAlongWords({ words, active, offset = 0 }: { words: MarkedPiece[]; active: number | null; offset?: number }) {
  return (
    <>
      {words.map((word, i) => (
        <span key={i}>
          {i > 0 && ' '}
          <span
            className={
              '-mx-[2px] rounded-sm px-[2px] ' +
              (active === offset + i ? HIGHLIGHT : word.red ? 'text-blk-wrong-strong' : '')
            }
          >
            {word.text}
          </span>
        </span>
      ))}
    </>
  );
}
