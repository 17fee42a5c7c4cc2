import { useLayoutEffect, useRef, type KeyboardEvent } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { useLatestState } from '../../shared/state/use-latest-state';
import { PromptLine } from '../shared/prompt-line';
import { useTryAgain } from '../shared/looks';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { CheckBadge, DoneBox } from './done-box';
import {
  allCorrect, changeNumber, clearIfFlagged, digitLimit, EMPTY_FIELD, nextOpenField, pressEnter, readSentenceOrdering, SENTENCES_DONE,
  WRONG_NUMBER_MS, type NumberField, type Status,
} from './logic';
import { lockedField } from '../shared/locked';
import { focusSaying } from '../../shared/announce/focus-saying';
import { AFTER_RIGHT_NUMBER } from '../shared/moving-on';
import { NamedField } from '../shared/named-field';

const ROW_LOOK: Record<Status, string> = {
  idle: 'border-gray-200 bg-white',
  correct: 'border-blk-right bg-primary/5',
  incorrect: 'border-error bg-white animate-[shake_0.4s_ease-in-out]',
};
const FIELD_LOOK: Record<Status, string> = {
  idle: 'border-gray-300 bg-white text-gray-800 focus:border-success',
  correct: 'border-blk-right bg-primary/10 text-primary-dark',
  incorrect: 'border-error bg-error-light text-error-dark',
};

/** "sentence-ordering": the child numbers the sentences by their place in the story. */
export function SentenceOrderingBlock({ block }: { block: ContentBlock }) {
  const { items } = readSentenceOrdering(block);
  const limit = digitLimit(items.length);
  const [fields, setFields, current] = useLatestState<NumberField[]>(() => items.map(() => EMPTY_FIELD));
  const { later } = useOneShotTimers();
  const tryAgain = useTryAgain();

  const setField = (k: number, next: (field: NumberField) => NumberField) =>
    setFields((all) => all.map((field, i) => (i === k ? next(field) : field)));

  const inputs = useRef<(HTMLInputElement | null)[]>([]);
  const doneBox = useRef<HTMLDivElement>(null);
  const finishing = useRef(false);

  const change = (k: number, text: string) => {
    const next = changeNumber(text, items[k].correctPosition, limit);
    if (!next) return;
    setField(k, () => next);
    if (next.status !== 'correct') return;
    tryAgain.clear();
    // The locked field drops the focus: it goes on to the next open number at
    // once, or to the success line once none is left, never out of the block.
    const open = nextOpenField(current.current, k);
    if (open === null) finishing.current = true;
    else focusSaying(inputs.current[open], AFTER_RIGHT_NUMBER);
  };

  const done = allCorrect(fields);
  useLayoutEffect(() => {
    if (!done || !finishing.current) return;
    finishing.current = false;
    doneBox.current?.focus();
  }, [done]);

  const keyDown = (k: number, event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter') return;
    const flagged = pressEnter(current.current[k], items[k].correctPosition);
    if (flagged.status !== 'incorrect') return;
    setField(k, () => flagged);
    tryAgain.wrong();
    later(WRONG_NUMBER_MS, () => setField(k, clearIfFlagged));
  };

  return (
    <div className="flex flex-col gap-4">
      <PromptLine block={block} className="text-lg" />
      <ol className="flex flex-col gap-3">
        {items.map((item, k) => {
          const field = fields[k] ?? EMPTY_FIELD;
          return (
            <li key={k} className={`flex flex-wrap items-center gap-3 rounded-xl border-2 p-3 transition-colors ${ROW_LOOK[field.status]}`}>
              <span className="relative shrink-0">
                <NamedField
                  ref={(element) => {
                    inputs.current[k] = element;
                  }}
                  type="text"
                  inputMode="numeric"
                  maxLength={limit}
                  placeholder="?"
                  name={`Orden de: ${item.text}`}
                  autoComplete="off"
                  value={field.value}
                  {...lockedField(field.status === 'correct')}
                  aria-invalid={field.status === 'incorrect' || undefined}
                  onChange={(e) => change(k, e.target.value)}
                  onKeyDown={(e) => keyDown(k, e)}
                  className={
                    'h-10 w-10 rounded-lg border-2 text-center text-lg font-bold transition-colors sm:h-12 sm:w-12 ' +
                    FIELD_LOOK[field.status]
                  }
                />
                {field.status === 'correct' && <CheckBadge className="absolute -right-2 -top-2" />}
              </span>
              {/* Beside the field while its longest word fits there, under it when not; a word
                  longer than the whole row breaks, as no line could hold it. */}
              <span className={`max-w-full flex-1 text-gray-800 ${field.status === 'correct' ? 'font-medium' : ''}`}>{item.text}</span>
            </li>
          );
        })}
      </ol>
      {tryAgain.line}
      {done && <DoneBox message={SENTENCES_DONE} boxRef={doneBox} />}
    </div>
  );
}
