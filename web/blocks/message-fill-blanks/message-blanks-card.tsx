import type { ChangeEvent } from 'react';
import { AudioButton } from '../../shared/widgets/audio-button';
import { lineAlign, wordRuns, type BlanksCard, type LinePiece } from './logic';
import { missingLetterInSentenceName } from '../shared/field-names';
import { NamedField } from '../shared/named-field';

export interface MessageBlanksCardProps {
  card: BlanksCard;
  index: number;
  values: readonly string[];
  onChange: (blank: number, value: string) => void;
  locked: boolean;
  wrong: ReadonlySet<number>;
  register: (card: number, blank: number, field: HTMLInputElement | null) => void;
}

const ALIGN = { center: 'text-center', right: 'text-right', left: 'text-left' } as const;

function fieldLook(locked: boolean, wrong: boolean): string {
  if (wrong) return 'border-blk-wrong text-blk-wrong-strong animate-[shake_0.4s_ease-in-out]';
  if (locked) return 'border-blk-right text-blk-right-strong';
  return 'border-blk-border-strong text-blk-text focus:border-blk-right';
}

/** One message with its one-letter fields. */
export function MessageBlanksCard({ card, index, values, onChange, locked, wrong, register }: MessageBlanksCardProps) {
  const look = locked ? 'border-blk-right bg-blk-right-soft/50' : 'border-blk-amber-200 bg-blk-amber-50';
  const shown = (piece: LinePiece, i: number, line: readonly LinePiece[]) =>
    piece.kind === 'text' ? (
      <span key={i} className="font-medium text-blk-text">
        {piece.text}
      </span>
    ) : (
      <NamedField
        key={i}
        ref={(el) => register(index, piece.number, el)}
        type="text"
        name={missingLetterInSentenceName(line.map((p) => (p.kind === 'text' ? p.text : '_')), i)}
        maxLength={1}
        value={values[piece.number] ?? ''}
        disabled={locked || wrong.has(piece.number)}
        onChange={(e: ChangeEvent<HTMLInputElement>) => onChange(piece.number, e.target.value)}
        className={`letter-field letter-in-word h-7 w-4 border-0 border-b-2 bg-transparent text-center font-bold sm:h-8 sm:w-5 ${fieldLook(locked, wrong.has(piece.number))}`}
      />
    );
  return (
    // The listen button floats, so the lines beside it (a right-aligned one too) give way to it
    // and those under it have the card's whole width.
    <div data-card={index} className={`relative flow-root rounded-xl border-2 p-4 shadow-sm ${look}`}>
      {card.audioSrc && (
        <span className="float-right -mr-2 -mt-2 mb-1 ml-2">
          <AudioButton audioSrc={card.audioSrc} label="Escuchar mensaje" />
        </span>
      )}
      {card.lines.map((line, row) => (
        <p key={row} className={`leading-relaxed ${ALIGN[lineAlign(row, card.lines.length)]}`}>
          {wordRuns(line).map((run) => (
            // A word's letters and fields stay on one line: a line never breaks inside a
            // word, unless the word alone is wider than the card.
            <span key={run.at} className={run.space ? undefined : 'inline-block max-w-full'}>
              {run.pieces.map((piece, n) => shown(piece, run.at + n, line))}
            </span>
          ))}
        </p>
      ))}
    </div>
  );
}
