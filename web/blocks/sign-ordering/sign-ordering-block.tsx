import { useEffect, useMemo, useRef } from 'react';
import { RotateCcw } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio, playAudioSequence } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { VOICE_TRY_AGAIN } from '../../shared/widgets/audio-paths';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { FADE_IN_UP, ROW_NUMBER_WIDTH } from '../shared/looks';
import { FEEDBACK_WELL_DONE } from '../shared/feedback';
import { useKeptMiss } from '../shared/kept-miss';
import { PromptLine } from '../shared/prompt-line';
import { InTextLine, LINE_OPENER } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { SIGN_CORNER, SmallListenButton, WoodenSignFrame } from '../wooden-sign/wooden-sign-frame';
import {
  allFilled,
  check,
  checkSpeaksHint,
  endWrongPause,
  filledCount,
  hintVisible,
  pick,
  readSignOrdering,
  remove,
  slotPlaceholder,
  startState,
  WRONG_CHECK_MS,
  type OrderItem,
  type OrderState,
} from './logic';

export function PileSign({ item, onPick }: { item: OrderItem; onPick: () => void }) {
  return (
    <div className="relative">
      {/* A text button in a line of text: say-all says its words (a <button> it said as "link"). */}
      <InTextLine>
        <TextButton
          aria-label={`Seleccionar letrero: ${item.phrase}`}
          onClick={onPick}
          className="inline-block align-top leading-normal transition-transform active:scale-95"
        >
          <WoodenSignFrame>
            <span className="text-sm font-bold text-blk-text sm:text-base">{item.phrase}</span>
          </WoodenSignFrame>
        </TextButton>
      </InTextLine>
      {item.audioSrc && (
        <div className={SIGN_CORNER}>
          <SmallListenButton audioSrc={item.audioSrc} label={item.phrase} />
        </div>
      )}
    </div>
  );
}

export interface OrderSlotRowProps {
  index: number;
  total: number;
  item: OrderItem | null;
  isCorrect: boolean;
  onRemove: () => void;
}

export function OrderSlotRow({ index, total, item, isCorrect, onRemove }: OrderSlotRowProps) {
  const position = index + 1;
  // An empty slot shows its hint, so its name says it as well.
  const hint = slotPlaceholder(index, total);
  const locked = item !== null && isCorrect;
  const slotLook =
    item === null
      ? 'border-blk-border bg-blk-surface-sunken'
      : locked
        ? 'border-success bg-success-light'
        : 'border-blk-blue-300 bg-blk-blue-50 hover:bg-blk-blue-100';
  const boxLook =
    item === null
      ? 'border-blk-line bg-blk-surface-sunken'
      : locked
        ? 'border-success/30 bg-success-light text-success-dark'
        : 'border-blk-line bg-white text-gray-600';
  return (
    <div className="flex items-center gap-2 sm:gap-3">
      <span className={`${ROW_NUMBER_WIDTH} shrink-0 text-right text-sm font-bold text-gray-500`}>{position}.</span>
      <button
        type="button"
        data-slot-state={item === null ? 'empty' : locked ? 'locked' : 'filled'}
        aria-label={item === null ? `Posición ${position} vacía${hint ? `: ${hint}` : ''}` : locked ? undefined : `Quitar "${item.phrase}" de la posición ${position}`}
        disabled={item === null || locked}
        onClick={onRemove}
        className={`flex min-h-12 flex-1 items-center justify-center rounded-xl border-2 border-dashed px-3 transition-colors sm:min-h-14 ${slotLook}`}
      >
        {item === null ? (
          // A slot with no hint still holds text: say-all left the block at an empty one.
          <span className="text-sm italic text-gray-600">{hint || LINE_OPENER}</span>
        ) : (
          <span className="text-sm font-bold text-blk-text sm:text-base">{item.phrase}</span>
        )}
      </button>
      <span
        data-value-box
        className={`flex h-8 w-8 shrink-0 items-center justify-center rounded-lg border-2 text-sm font-bold sm:h-9 sm:w-9 ${boxLook}`}
      >
        {item === null ? '' : Number.isNaN(item.sortValue) ? '' : String(item.sortValue)}
      </span>
    </div>
  );
}

/** "sign-ordering": put the signs in slots from the shortest to the longest, then check. */
export function SignOrderingBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readSignOrdering(block), [block]);
  const count = record.items.length;
  // Handlers act on what is on screen, not a stale closure.
  const [state, show, shown] = useLatestState<OrderState>(() => startState(count));
  const timers = useOneShotTimers();
  // Set when a failed check has already spoken the hint it is about to show.
  const hintSpoken = useRef(false);
  const pile = useRef<HTMLDivElement>(null);
  // The wrong line holds the keyboard of the "Verificar" it hides (else it fell on
  // "Reiniciar", which a second Enter would press); when the pile comes back, the
  // keyboard goes to its first sign. The words stay until the next move.
  const miss = useKeptMiss(pile, '[role="button"][aria-label^="Seleccionar"]');
  // A sign picked from the keys takes its button away: the keyboard goes to the sign
  // that takes its place on the pile, or to "Verificar" after the last one (else it
  // fell back to the block's first control).
  const root = useRef<HTMLDivElement>(null);
  const focusAfterPick = useRef<number | null>(null);
  useEffect(() => {
    const position = focusAfterPick.current;
    focusAfterPick.current = null;
    if (position === null || !root.current) return;
    const signs = pile.current?.querySelectorAll<HTMLElement>('[role="button"][aria-label^="Seleccionar"]') ?? [];
    const next = signs.length > 0 ? signs[Math.min(position, signs.length - 1)] : root.current.querySelector<HTMLElement>('[data-check]');
    next?.focus();
  });
  const pickSign = (sign: number, position: number) => {
    if (pile.current?.contains(document.activeElement)) focusAfterPick.current = position;
    show(pick(shown.current, sign));
    miss.moved();
  };

  const showHint = hintVisible(state, record.hint);
  useEffect(() => {
    if (!showHint) {
      hintSpoken.current = false;
      return;
    }
    if (!hintSpoken.current && record.hintAudioSrc) playAudio(record.hintAudioSrc);
    hintSpoken.current = true;
  }, [showHint, record.hintAudioSrc]);

  const verify = () => {
    const next = check(shown.current, record.items);
    if (next === shown.current) return;
    show(next);
    if (next.status === 'correct') {
      playAudio(record.successMessageAudioSrc ?? FEEDBACK_WELL_DONE);
      return;
    }
    miss.missed();
    if (checkSpeaksHint(next, record)) {
      playAudioSequence([VOICE_TRY_AGAIN, record.hintAudioSrc!]);
    } else {
      playAudio(VOICE_TRY_AGAIN);
    }
    // Neither a reset nor a success is undone: only "incorrect" turns back to "idle".
    timers.later(WRONG_CHECK_MS, () => {
      miss.marksGone();
      show(endWrongPause(shown.current));
    });
  };

  // The check's own playing counts for the hint that appears after the pause;
  // the flag is raised after the hint has gone so the hiding does not clear it.
  useEffect(() => {
    if (checkSpeaksHint(state, record)) hintSpoken.current = true;
  }, [state, record]);

  const reset = () => {
    show(startState(count));
    miss.moved();
  };

  const idle = state.status === 'idle';
  const filled = filledCount(state);
  return (
    <div ref={root} className="flex flex-col gap-5">
      <PromptLine block={block} className="text-base sm:text-lg" />
      {idle && state.pile.length > 0 && (
        <div ref={pile} className="flex flex-wrap justify-center gap-3" data-pile>
          {state.pile.map((sign, position) => (
            <PileSign key={sign} item={record.items[sign]} onPick={() => pickSign(sign, position)} />
          ))}
        </div>
      )}
      <div className="flex flex-col gap-2.5">
        {/* Large letters put the value column's heading on a line of its own, still over its column. */}
        <div className="flex flex-wrap items-center gap-2 text-xs text-gray-500 sm:gap-3">
          <span className={`${ROW_NUMBER_WIDTH} shrink-0 text-sm`} />
          <span className="flex-1 text-center">Letrero</span>
          <span className="ml-auto min-w-8 shrink-0 text-center sm:min-w-9">{record.sortLabel}</span>
        </div>
        {state.slots.map((sign, i) => (
          <OrderSlotRow
            key={i}
            index={i}
            total={count}
            item={sign === null ? null : record.items[sign]}
            isCorrect={state.locked[i]}
            onRemove={() => {
              show(remove(shown.current, i));
              miss.moved();
            }}
          />
        ))}
      </div>
      {state.status === 'correct' && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
      {miss.line(`text-center text-sm font-semibold text-error-dark ${FADE_IN_UP}`)}
      {showHint && <p className={`text-center text-sm italic text-gray-500 ${FADE_IN_UP}`}>{record.hint}</p>}
      {(idle && allFilled(state)) || !idle || filled > 0 ? (
        <div className="flex justify-center gap-2">
          {idle && allFilled(state) && (
            <button
              type="button"
              aria-label="Verificar orden"
              data-check
              onClick={verify}
              className="rounded-xl bg-primary px-4 py-2 text-sm font-semibold text-white"
            >
              Verificar
            </button>
          )}
          {(!idle || filled > 0) && (
            <button
              type="button"
              onClick={reset}
              className="inline-flex items-center gap-1.5 rounded-xl border border-blk-border px-4 py-2 text-sm font-semibold text-blk-text-body hover:bg-blk-surface-sunken"
            >
              <RotateCcw size={13} aria-hidden="true" />
              {state.status === 'correct' ? 'Intentar de nuevo' : 'Reiniciar'}
            </button>
          )}
        </div>
      ) : null}
    </div>
  );
}
