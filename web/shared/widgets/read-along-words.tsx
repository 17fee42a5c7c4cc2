import type { MarkedPiece } from './inline-marks';

const HIGHLIGHT = 'bg-[#FCFC01] text-[#000000]';

/** Words joined by single spaces; the spoken one on the read-along colours. */
export function ReadAlongWords({ words, active, offset = 0 }: { words: MarkedPiece[]; active: number | null; offset?: number }) {
  return (
    <>
      {words.map((word, i) => (
        <span key={i}>
          {i > 0 && ' '}
          <span
            className={
              'rounded-sm px-[2px] ' +
              (active === offset + i ? HIGHLIGHT : word.red ? 'text-[#B91C1C]' : '')
            }
          >
            {word.text}
          </span>
        </span>
      ))}
    </>
  );
}
