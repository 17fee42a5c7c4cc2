import { useMemo, useRef, useState, type KeyboardEvent } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { StatusText } from '../../shared/widgets/status-region';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip } from '../shared/feedback';
import { useTryAgain } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  CHOSEN_LOOK,
  cellKey,
  extendSelection,
  FOUND_LOOK,
  FIND_MESSAGE_MS,
  placedWordCells,
  readWordSearch,
  wordSpelled,
  WRONG_SHAKE_MS,
  type Cell,
} from './logic';
import { BlockHeading } from '../shared/heading-level';

const ARROW_STEPS: Readonly<Record<string, [number, number]>> = {
  ArrowUp: [-1, 0],
  ArrowDown: [1, 0],
  ArrowLeft: [0, -1],
  ArrowRight: [0, 1],
};

/** "word-search": words hidden in a letter grid, found by dragging across them or from the keyboard. */
export function WordSearchBlock({ block }: { block: ContentBlock }) {
  const search = useMemo(() => readWordSearch(block), [block]);
  const [found, setFound] = useState<ReadonlySet<string>>(() => new Set());
  const [foundCells, setFoundCells] = useState<ReadonlySet<string>>(() => new Set());
  const [selection, setSelection] = useState<readonly Cell[]>([]);
  const [lastFound, setLastFound] = useState<string | null>(null);
  const [wrong, setWrong] = useState(false);
  const [finished, setFinished] = useState(false);
  // Pointer events come faster than renders: the drag lives in refs too.
  const dragging = useRef(false);
  const dragged = useRef<readonly Cell[]>([]);
  const foundNow = useRef<ReadonlySet<string>>(found);
  const timers = useOneShotTimers();
  const tryAgain = useTryAgain();

  const select = (next: readonly Cell[]) => {
    dragged.current = next;
    setSelection(next);
  };

  const check = (cells: readonly Cell[]) => {
    const word = wordSpelled(search.grid, cells, search.words, foundNow.current);
    if (!word) {
      playAudio(answerClip(block, false, false));
      tryAgain.wrong();
      setLastFound(null);
      setWrong(true);
      timers.later(WRONG_SHAKE_MS, () => setWrong(false));
      return;
    }
    const nextFound = new Set(foundNow.current).add(word.word);
    foundNow.current = nextFound;
    setFound(nextFound);
    setFoundCells((cellsNow) => {
      const next = new Set(cellsNow);
      placedWordCells(word).forEach((c) => next.add(cellKey(c)));
      return next;
    });
    const last = nextFound.size === search.words.length;
    tryAgain.clear();
    playAudio(answerClip(block, true, last));
    setLastFound(word.word);
    timers.later(FIND_MESSAGE_MS, () => setLastFound(null));
    if (last) setFinished(true);
  };

  // Keyboard path: Enter or Space on a first letter, then on the last one of the word.
  const keyAnchor = useRef<Cell | null>(null);
  const grid = useRef<HTMLDivElement>(null);
  const focusCell = (cell: Cell) => grid.current?.querySelector<HTMLButtonElement>(`[data-cell="${cellKey(cell)}"]`)?.focus();
  const cellKeyDown = (event: KeyboardEvent<HTMLButtonElement>, cell: Cell) => {
    const move = ARROW_STEPS[event.key];
    if (move) {
      event.preventDefault();
      const next = { row: cell.row + move[0], col: cell.col + move[1] };
      const selected = keyAnchor.current ? extendSelection([keyAnchor.current], next) : [];
      if (next.row >= 0 && next.row < search.grid.length && next.col >= 0 && next.col < search.columns) {
        focusCell(next);
        if (keyAnchor.current) select(selected);
      }
      return;
    }
    if (event.key === 'Escape' && keyAnchor.current) {
      keyAnchor.current = null;
      select([]);
      return;
    }
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    const anchor = keyAnchor.current;
    if (!anchor) {
      keyAnchor.current = cell;
      select([cell]);
      return;
    }
    keyAnchor.current = null;
    const cells = extendSelection([anchor], cell);
    select([]);
    if (cells.length > 1) check(cells);
  };

  const endDrag = () => {
    if (dragging.current && dragged.current.length > 1) check(dragged.current);
    dragging.current = false;
    select([]);
  };

  const selectedKeys = new Set(selection.map(cellKey));
  const successMessage = typeof block.successMessage === 'string' && block.successMessage !== '' ? block.successMessage : null;
  const listTitle = typeof block.listTitle === 'string' && block.listTitle !== '' ? block.listTitle : null;

  return (
    <div className="flex flex-col gap-4">
      <PromptLine block={block} className="font-bold! text-base text-blk-text! sm:text-lg" />
      {lastFound !== null && (
        <StatusText
          text={`¡Muy bien! Encontraste ${lastFound}`}
          className="animate-[fade-in-up_0.25s_ease-out_both] rounded-lg border border-success/30 bg-success-light px-4 py-2 text-center font-semibold text-success-dark"
        >
          ¡Muy bien! Encontraste <span className="font-extrabold">{lastFound}</span>
        </StatusText>
      )}
      {tryAgain.line}
      <div className="flex flex-col gap-4 sm:flex-row sm:items-start sm:gap-6">
        <div
          data-grid-panel
          onPointerUp={endDrag}
          onPointerLeave={endDrag}
          className={
            'touch-none select-none overflow-x-auto rounded-xl border-2 bg-blk-blue-50/40 p-3 sm:p-4 ' +
            (wrong ? 'border-blk-wrong animate-[shake_0.4s_ease-in-out]' : 'border-blk-blue-300')
          }
        >
          <div ref={grid} className="grid w-max" style={{ gridTemplateColumns: `repeat(${search.columns}, auto)` }}>
            {search.grid.flatMap((row, r) =>
              row.map((letter, c) => {
                const key = cellKey({ row: r, col: c });
                const look = foundCells.has(key)
                  ? FOUND_LOOK
                  : selectedKeys.has(key)
                    ? CHOSEN_LOOK
                    : 'text-blk-text-body hover:bg-blk-blue-100';
                return (
                  <button
                    key={key}
                    type="button"
                    data-cell={key}
                    aria-label={`Letra ${letter}, fila ${r + 1}, columna ${c + 1}`}
                    onPointerDown={(event) => {
                      // Touch captures the pointer to this cell; free it so the
                      // cells under the finger see it enter.
                      const target = event.currentTarget;
                      if (target.hasPointerCapture?.(event.pointerId)) target.releasePointerCapture(event.pointerId);
                      dragging.current = true;
                      select([{ row: r, col: c }]);
                    }}
                    onKeyDown={(event) => cellKeyDown(event, { row: r, col: c })}
                    aria-pressed={selectedKeys.has(key)}
                    onPointerEnter={() => {
                      if (dragging.current) select(extendSelection(dragged.current, { row: r, col: c }));
                    }}
                    className={`letter-cell h-9 w-9 rounded-md text-base font-bold leading-none sm:h-11 sm:w-11 sm:text-xl ${look}`}
                  >
                    {letter}
                  </button>
                );
              }),
            )}
          </div>
        </div>
        <div className="min-w-[140px] rounded-xl border border-blk-line bg-blk-surface-raised p-4 shadow-md sm:p-5">
          {listTitle !== null && (
            <>
              <BlockHeading className="text-base font-extrabold italic text-error-dark sm:text-lg">{listTitle}</BlockHeading>
              <hr className="my-2 border-error" />
            </>
          )}
          <ul className="flex flex-col gap-2">
            {search.words.map((w, i) => (
              <li
                key={i}
                data-found={found.has(w.word) || undefined}
                className={'text-lg sm:text-xl ' + (found.has(w.word) ? 'text-blk-text-soft line-through' : 'text-blk-text')}
              >
                {w.word}
              </li>
            ))}
          </ul>
        </div>
      </div>
      {finished && successMessage !== null && <SuccessBanner title="¡Muy bien!" message={successMessage} />}
    </div>
  );
}
