import { useMemo, useRef } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip } from '../shared/feedback';
import { useTryAgain } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { SideScroll } from '../shared/side-scroll';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { CrosswordRow } from './crossword-row';
import {
  countableCount,
  crosswordFinished,
  eraseCell,
  firstInputCell,
  freshCells,
  keyColumn,
  nextFocus,
  readCrossword,
  settleWrong,
  solvedCount,
  typeCell,
  WRONG_LETTER_MS,
  type CellAt,
  type Cells,
  type Clue,
} from './logic';
import { focusSaying } from '../../shared/announce/focus-saying';
import { AFTER_RIGHT_LETTER } from '../shared/moving-on';

/** "crossword": picture clues around a vertical key word, each letter judged as it is typed. */
export function CrosswordBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readCrossword(block), [block]);
  const { clues } = record;
  const column = keyColumn(clues);
  // Handlers and timers judge what is on screen, not a stale closure.
  const [cells, show, shown] = useLatestState<Cells>(() => freshCells(clues));
  const inputs = useRef(new Map<string, HTMLInputElement>());
  const timers = useOneShotTimers();
  const tryAgain = useTryAgain();

  const focus = (at: CellAt | null) => {
    if (at) inputs.current.get(`${at.row}:${at.pos}`)?.focus();
  };
  const focusNext = (at: CellAt | null) => {
    if (at) focusSaying(inputs.current.get(`${at.row}:${at.pos}`), AFTER_RIGHT_LETTER);
  };

  const type = (at: CellAt, text: string) => {
    const { cells: next, judgement } = typeCell(clues, shown.current, at, text);
    if (judgement === 'ignored') return;
    show(next);
    if (judgement === 'right') {
      tryAgain.clear();
      playAudio(answerClip(block, true, crosswordFinished(clues, next)));
      // At once, not on a timer: the child's next key belongs to the next cell.
      focusNext(nextFocus(clues, next, at));
    } else if (judgement === 'wrong') {
      tryAgain.wrong();
      playAudio(answerClip(block, false, false));
      timers.later(WRONG_LETTER_MS, () => show(settleWrong(clues, shown.current, at)));
    }
  };

  const erase = (at: CellAt) => show(eraseCell(clues, shown.current, at));

  const playWord = (clue: Clue) => {
    if (clue.audioSrc && !isNarrationPlaying()) playAudio(clue.audioSrc);
  };

  const reset = () => {
    timers.cancelAll();
    tryAgain.clear();
    show(freshCells(clues));
    focus(firstInputCell(clues));
  };

  const register = (at: CellAt, field: HTMLInputElement | null) => {
    const key = `${at.row}:${at.pos}`;
    if (field) inputs.current.set(key, field);
    else inputs.current.delete(key);
  };

  const written = clues.filter((clue) => clue.clueText !== undefined);

  return (
    <div className="flex flex-col gap-5">
      <ProgressCounter current={solvedCount(clues, cells)} total={countableCount(clues)} label="palabras completadas" onReset={reset} />
      <PromptLine block={block} />
      <div className="flex justify-center">
        {/* Its rows of fixed cells cannot wrap: in a narrow column the grid scrolls, sideways only (a
            sliver of height over the padding drew a scrollbar down its side). */}
        <SideScroll
          name="Crucigrama"
          framed
          className="max-w-full overflow-y-hidden rounded-2xl border-2 border-blk-amber-200 bg-blk-amber-50 shadow-inner"
          holds="flex flex-col gap-2 p-5 sm:gap-3 sm:p-7"
        >
          {clues.map((clue, row) => (
            <CrosswordRow
              key={row}
              row={row}
              clue={clue}
              cells={cells[row]}
              spacers={column - clue.intersectIndex}
              onType={type}
              onErase={erase}
              onPicture={playWord}
              inputRef={register}
            />
          ))}
        </SideScroll>
      </div>
      {tryAgain.line}
      {written.length > 0 && (
        <div className="rounded-2xl border-2 border-blk-amber-200 bg-white p-5 shadow-sm sm:p-6">
          <p className="font-bold text-blk-text-body">Pistas:</p>
          <ol className="mt-2 flex list-none flex-col gap-2 text-sm text-blk-text-soft sm:text-base">
            {written.map((clue, i) => (
              <li key={i}>{clue.clueText}</li>
            ))}
          </ol>
        </div>
      )}
      {crosswordFinished(clues, cells) && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
