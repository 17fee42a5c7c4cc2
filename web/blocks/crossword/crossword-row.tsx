import type { KeyboardEvent } from 'react';
import { isInputCell, type CellAt, type CellState, type CellStatus, type Clue } from './logic';
import { NamedField } from '../shared/named-field';

const CELL = 'h-11 w-11 shrink-0 rounded-lg border-2 text-center text-lg font-black uppercase sm:h-[52px] sm:w-[52px] sm:text-xl';

const INPUT_LOOKS: Record<CellStatus, string> = {
  idle: 'border-blk-border bg-white text-blk-text focus:border-success focus-visible:ring-2 focus-visible:ring-primary/50',
  correct: 'border-success bg-success-light text-success-dark',
  incorrect: 'border-error bg-error-light text-error-dark animate-[shake_0.4s_ease-in-out]',
};

export interface CrosswordRowProps {
  row: number;
  clue: Clue;
  cells: readonly CellState[];
  spacers: number;
  onType: (at: CellAt, text: string) => void;
  onErase: (at: CellAt) => void;
  onPicture: (clue: Clue) => void;
  inputRef: (at: CellAt, field: HTMLInputElement | null) => void;
}

function Picture({ clue, onPicture }: { clue: Clue; onPicture: (clue: Clue) => void }) {
  if (!clue.imageSrc) return <div aria-hidden="true" className="h-11 w-20 shrink-0 sm:h-[52px] sm:w-24" />;
  return (
    <button
      type="button"
      aria-label={clue.audioSrc ? `Escuchar ${clue.imageAlt}` : clue.imageAlt}
      disabled={!clue.audioSrc}
      onClick={() => onPicture(clue)}
      className={
        'h-20 w-20 shrink-0 rounded-xl border-2 border-blk-amber-600 bg-blk-amber-50 p-1 shadow-sm transition-transform sm:h-24 sm:w-24 ' +
        (clue.audioSrc ? 'hover:scale-105 active:scale-95' : 'cursor-default')
      }
    >
      <img src={clue.imageSrc} alt={clue.imageAlt} className="h-full w-full object-contain" />
    </button>
  );
}

/** One clue: its picture, the spacers that align its fixed letter with the key column, then its cells. */
export function CrosswordRow({ row, clue, cells, spacers, onType, onErase, onPicture, inputRef }: CrosswordRowProps) {
  return (
    <div data-row={row} className="flex items-center gap-2 sm:gap-3">
      <Picture clue={clue} onPicture={onPicture} />
      {Array.from({ length: spacers }, (_, i) => (
        <div key={`s${i}`} data-spacer aria-hidden="true" className="h-11 w-11 shrink-0 sm:h-[52px] sm:w-[52px]" />
      ))}
      {clue.letters.map((letter, pos) => {
        if (!isInputCell(clue, pos)) {
          return (
            <div
              key={pos}
              data-fixed
              aria-label={`Letra fija: ${letter}`}
              className={`${CELL} flex select-none items-center justify-center border-success-dark bg-primary text-white shadow-md`}
            >
              {letter}
            </div>
          );
        }
        const at = { row, pos };
        const cell = cells[pos];
        const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
          if (event.key !== 'Backspace') return;
          event.preventDefault();
          onErase(at);
        };
        return (
          <NamedField
            key={pos}
            ref={(field) => inputRef(at, field)}
            type="text"
            inputMode="text"
            maxLength={2}
            autoComplete="off"
            autoCorrect="off"
            spellCheck={false}
            name={`Letra ${pos + 1} de la palabra ${row + 1}${clue.clueText ? `: ${clue.clueText}` : ''}`}
            value={cell.value}
            readOnly={cell.status === 'correct'}
            data-status={cell.status}
            onChange={(event) => onType(at, event.target.value)}
            onKeyDown={onKeyDown}
            className={`${CELL} transition-colors ${INPUT_LOOKS[cell.status]}`}
          />
        );
      })}
    </div>
  );
}
