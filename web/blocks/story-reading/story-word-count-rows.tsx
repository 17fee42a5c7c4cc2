import { useRef } from 'react';
import { playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { clearIfStillWrong, freshRows, nextOpenRow, typeDigit, WRONG_DIGIT_MS, type RowState, type RowStatus } from '../word-count/logic';
import type { StoryCountItem } from './logic';
import { lockedField } from '../shared/locked';
import { focusSaying } from '../../shared/announce/focus-saying';
import { AFTER_RIGHT_NUMBER } from '../shared/moving-on';
import { NamedField } from '../shared/named-field';

const BOX_LOOKS: Record<RowStatus, string> = {
  idle: 'border-blk-border bg-white focus:border-blk-steel focus:ring-2 focus:ring-blk-steel/20',
  correct: 'cursor-default border-blk-right bg-blk-right-soft text-blk-right-strong',
  incorrect: 'border-blk-wrong bg-blk-wrong-soft animate-[shake_0.4s_ease-in-out]',
};

/** "phrase → Se repite [ ] veces", one digit per row, judged as it is typed. */
export function StoryWordCountRows({ items }: { items: StoryCountItem[] }) {
  const [rows, show, shown] = useLatestState<readonly RowState[]>(() => freshRows(items.length));
  const inputs = useRef<(HTMLInputElement | null)[]>([]);
  const timers = useOneShotTimers();
  const answers = items.map((item) => item.answer);

  const type = (index: number, typed: string) => {
    const { rows: next, judgement } = typeDigit(shown.current, answers, index, typed);
    if (judgement === 'ignored') return;
    show(next);
    if (judgement === 'right') {
      playAudio(FEEDBACK_WELL_DONE);
      const open = nextOpenRow(next, index);
      if (open !== null) timers.later(0, () => focusSaying(inputs.current[open], AFTER_RIGHT_NUMBER));
    } else if (judgement === 'wrong') {
      playAudio(FEEDBACK_TRY_AGAIN);
      timers.later(WRONG_DIGIT_MS, () => show(clearIfStillWrong(shown.current, index)));
    }
  };

  return (
    <div className="mt-4 flex flex-col gap-2">
      {items.map((item, i) => {
        const row = rows[i];
        return (
          <div key={i} className="flex flex-wrap items-center gap-2 sm:gap-3">
            <span className="text-base font-bold text-blk-steel-700 sm:text-lg">{item.phrase}</span>
            <span aria-hidden="true" data-arrow className="flex w-10 shrink-0 items-center text-blk-steel sm:w-14">
              <span className="h-[2px] flex-1 bg-current" />
              <svg width="6" height="8" viewBox="0 0 6 8" className="shrink-0" style={{ width: 'calc(6px * var(--reading-scale, 1))', height: 'calc(8px * var(--reading-scale, 1))' }}>
                <polygon points="0,0 6,4 0,8" fill="currentColor" />
              </svg>
            </span>
            <span className="text-sm font-semibold text-blk-text-body sm:text-base">Se repite</span>
            <NamedField
              ref={(element) => {
                inputs.current[i] = element;
              }}
              type="text"
              inputMode="numeric"
              maxLength={1}
              autoComplete="off"
              name={`Cantidad de veces: ${item.phrase}`}
              value={row.value}
              {...lockedField(row.status === 'correct')}
              data-status={row.status}
              onChange={(event) => type(i, event.target.value)}
              className={
                'h-9 w-9 shrink-0 rounded-lg border-2 p-0 text-center font-bold transition-colors sm:h-10 sm:w-10 ' +
                BOX_LOOKS[row.status]
              }
            />
            <span className="text-sm text-blk-text-body sm:text-base">veces</span>
          </div>
        );
      })}
    </div>
  );
}
