import { useEffect, useRef } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio, playAudioSequence } from '../../shared/audio/audio-manager';
import { useDroppedFocusCatcher, useRetryLineCatcher } from '../../shared/focus/catch-dropped-focus';
import { useLatestState } from '../../shared/state/use-latest-state';
import { StatusText } from '../../shared/widgets/status-region';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  againLabel, canCheck, checkOrder, EMPTY_STRIP_TEXT, freshState, placeTile, readDragDrop, returnTile, RIGHT_ORDER_TEXT,
  showsHint, WRONG_ORDER_MS, WRONG_ORDER_TEXT, type OrderingState, type OrderStatus,
} from './logic';

const STRIP_LOOK: Record<OrderStatus, string> = {
  idle: 'border-blk-border bg-blk-surface-sunken',
  correct: 'border-success bg-success-light',
  incorrect: 'border-error bg-error-light',
};
const PLACED_LOOK: Record<OrderStatus, string> = {
  idle: 'border-success/60 text-success-dark hover:bg-success-light',
  correct: 'border-success text-success-dark',
  incorrect: 'border-error text-error-dark',
};
// The tile grows with its letter where a font's tall letters need more than its own size.
const TILE = 'flex h-14 min-h-[1.75em] w-14 min-w-[1.75em] items-center justify-center rounded-xl border-2 text-2xl font-bold transition-[transform,background-color]';

type Side = 'pool' | 'placed';

/** "drag-drop": shuffled tiles tapped into a strip in order, then checked. */
export function DragDropBlock({ block }: { block: ContentBlock }) {
  const record = readDragDrop(block);
  const { items } = record;
  // Judging and timers read the latest state, between renders too.
  const [state, update, current] = useLatestState<OrderingState>(() => freshState(items, 0));
  const { later, cancelAll } = useOneShotTimers();
  const root = useRef<HTMLDivElement>(null);
  // After a move by keyboard, the focus stays in the list the tile left.
  const focusAfterMove = useRef<{ side: Side; position: number } | null>(null);
  // The wrong line holds the keyboard of the "Verificar" it hides (else it fell on
  // "Reiniciar", which a second Enter would press); when it goes, the keyboard goes to
  // the first tile of the shuffled pool.
  const wrongLine = useRetryLineCatcher(root, '[data-side="pool"]');
  // The right verdict holds the keyboard of the "Verificar" it hides: one more Enter on
  // "Intentar de nuevo" would wipe the solved strip.
  const rightLine = useDroppedFocusCatcher();

  const itemsKey = JSON.stringify(items);
  const shuffledFor = useRef(itemsKey);
  useEffect(() => {
    if (shuffledFor.current === itemsKey) return;
    shuffledFor.current = itemsKey;
    cancelAll();
    update(freshState(JSON.parse(itemsKey) as string[], current.current.failedChecks));
  }, [itemsKey, cancelAll]);

  useEffect(() => {
    const target = focusAfterMove.current;
    focusAfterMove.current = null;
    if (!target || !root.current) return;
    const tiles = root.current.querySelectorAll<HTMLButtonElement>(`[data-side="${target.side}"]`);
    const next = tiles[Math.min(target.position, tiles.length - 1)] ?? root.current.querySelector<HTMLButtonElement>('[data-action]');
    next?.focus();
  });

  const move = (side: Side, position: number, hadFocus: boolean) => {
    const before = current.current;
    const next = side === 'pool' ? placeTile(before, position) : returnTile(before, position);
    if (next === before) return;
    if (hadFocus) focusAfterMove.current = { side, position };
    update(next);
  };

  const check = () => {
    const judged = checkOrder(current.current, record);
    if (judged.state === current.current) return;
    update(judged.state);
    if (judged.state.status !== 'incorrect') return;
    if (judged.clips.length > 1) playAudioSequence(judged.clips);
    else playAudio(judged.clips[0]);
    later(WRONG_ORDER_MS, () => {
      if (current.current.status === 'incorrect') update(freshState(items, current.current.failedChecks));
    });
  };

  const reset = () => {
    // A pending return to idle would reshuffle the fresh pool once more.
    cancelAll();
    update(freshState(items, 0));
  };

  const again = againLabel(state);
  const tileButton = (side: Side, text: string, position: number, id: number, look: string, label: string) => (
    <button
      key={id}
      type="button"
      data-side={side}
      aria-label={`${label} ${text}`}
      onClick={(event) => move(side, position, document.activeElement === event.currentTarget)}
      className={`${TILE} ${look}`}
    >
      {text}
    </button>
  );

  return (
    <div ref={root} className="flex flex-col gap-4">
      <PromptLine block={block} className="text-sm" />
      <div
        className={`flex min-h-20 flex-wrap items-center gap-2 rounded-xl border-2 border-dashed p-3 transition-colors ${STRIP_LOOK[state.status]}`}
      >
        {state.placed.length === 0 ? (
          <p className="w-full text-center text-sm text-blk-text-muted">{EMPTY_STRIP_TEXT}</p>
        ) : (
          state.placed.map((tile, i) => tileButton('placed', tile.text, i, tile.id, `bg-white ${PLACED_LOOK[state.status]}`, 'Quitar'))
        )}
      </div>
      {state.pool.length > 0 && (
        <div className="flex flex-wrap justify-center gap-2">
          {state.pool.map((tile, i) =>
            tileButton('pool', tile.text, i, tile.id, 'border-success bg-success-light text-success-dark active:scale-95', 'Seleccionar'),
          )}
        </div>
      )}
      {showsHint(state, record) && record.hint && (
        <StatusText text={record.hint} data-hint="" className="text-center text-sm italic text-gray-500" />
      )}
      {state.status === 'correct' && <StatusText boxRef={rightLine} text={RIGHT_ORDER_TEXT} className="text-center font-semibold text-success-dark" />}
      {state.status === 'incorrect' && <StatusText boxRef={wrongLine} text={WRONG_ORDER_TEXT} className="text-center font-semibold text-error-dark" />}
      {(canCheck(state) || again) && (
        <div className="flex justify-center gap-3">
          {canCheck(state) && (
            <button
              type="button"
              data-action="check"
              onClick={check}
              className="rounded-xl bg-primary px-6 py-2 font-semibold text-white shadow-sm transition-colors hover:bg-primary-dark"
            >
              Verificar
            </button>
          )}
          {again && (
            <button
              type="button"
              data-action="again"
              onClick={reset}
              className="rounded-xl border-2 border-gray-300 bg-white px-6 py-2 font-semibold text-gray-700 transition-colors hover:bg-gray-50"
            >
              {again}
            </button>
          )}
        </div>
      )}
    </div>
  );
}
