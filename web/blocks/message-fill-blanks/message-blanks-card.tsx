import type { ChangeEvent } from 'react';
import { X } from 'lucide-react';
import { AudioButton } from '../../shared/widgets/audio-button';
import { lineAlign, wordRuns, type BlanksCard, type LinePiece } from './logic';
import { missingLetterInSentenceName } from '../shared/field-names';
import { NamedField } from '../shared/named-field';
import { wrongFieldWords } from '../shared/looks';

export interface MessageBlanksCardProps {
  card: BlanksCard;
  index: number;
  values: readonly string[];
  onChange: (blank: number, value: string) => void;
  locked: boolean;
  /** The blanks the last check found wrong, until the child writes in them again. */
  wrong: ReadonlySet<number>;
  /** Right after a check: the wrong letters shake and are locked, before they are wiped. */
  held: boolean;
  /** The words of the check, which describe a wrong blank's field. */
  wrongWordsId: string;
  register: (card: number, blank: number, field: HTMLInputElement | null) => void;
}

const ALIGN = { center: 'text-center', right: 'text-right', left: 'text-left' } as const;

function fieldLook(locked: boolean, wrong: boolean, held: boolean): string {
  if (wrong) return `border-blk-wrong text-blk-wrong-strong ${held ? 'animate-[shake_0.4s_ease-in-out]' : ''}`;
  if (locked) return 'border-blk-right text-blk-right-strong';
  return 'border-blk-border-strong text-blk-text focus:border-blk-right';
}

/** One message with its one-letter fields. */
export function MessageBlanksCard({ card, index, values, onChange, locked, wrong, held, wrongWordsId, register }: MessageBlanksCardProps) {
  const look = locked ? 'border-blk-right bg-blk-right-soft/50' : 'border-blk-amber-200 bg-blk-amber-50';
  const shown = (piece: LinePiece, i: number, line: readonly LinePiece[]) =>
    piece.kind === 'text' ? (
      <span key={i} className="font-medium text-blk-text">
        {piece.text}
      </span>
    ) : (
      // A wiped wrong letter leaves its box red, with an ✕ under it, until the child writes there again.
      <span key={i} className="relative inline-block">
        <NamedField
          inLine
          ref={(el) => register(index, piece.number, el)}
          type="text"
          name={missingLetterInSentenceName(line.map((p) => (p.kind === 'text' ? p.text : '_')), i)}
          maxLength={1}
          value={values[piece.number] ?? ''}
          disabled={locked || (held && wrong.has(piece.number))}
          {...wrongFieldWords(!locked && wrong.has(piece.number), wrongWordsId)}
          onChange={(e: ChangeEvent<HTMLInputElement>) => onChange(piece.number, e.target.value)}
          className={`letter-field letter-in-word h-7 w-4 border-0 border-b-2 bg-transparent text-center font-bold sm:h-8 sm:w-5 ${fieldLook(locked, wrong.has(piece.number), held)}`}
        />
        {!locked && wrong.has(piece.number) && (
          <X aria-hidden="true" data-mark="wrong" size={12} strokeWidth={3} className="absolute left-1/2 top-full -translate-x-1/2 text-blk-wrong-strong" />
        )}
      </span>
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
