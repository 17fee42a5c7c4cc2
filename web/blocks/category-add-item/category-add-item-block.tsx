import { useMemo } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip } from '../shared/feedback';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { CategoryListCard } from './category-list-card';
import {
  allConfirmed,
  confirmedCount,
  freshCards,
  readCategoryAddItem,
  settleWrong,
  testEntry,
  typeEntry,
  WRONG_ENTRY_MS,
  type CardState,
} from './logic';

/** "category-add-item": add one more item of its category to each pinned list. */
export function CategoryAddItemBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readCategoryAddItem(block), [block]);
  const { lists } = record;
  // Blur, Enter and timers judge what is on screen, not a stale closure.
  const [cards, show, shown] = useLatestState<readonly CardState[]>(() => freshCards(lists.length));
  const timers = useOneShotTimers();

  const test = (index: number) => {
    const { cards: next, verdict } = testEntry(lists, shown.current, index);
    if (verdict === 'ignored') return;
    show(next);
    playAudio(answerClip(block, verdict === 'right', allConfirmed(next)));
    if (verdict === 'wrong') timers.later(WRONG_ENTRY_MS, () => show(settleWrong(shown.current, index)));
  };

  const playItem = (clip: string) => {
    if (!isNarrationPlaying()) playAudio(clip);
  };

  const reset = () => {
    timers.cancelAll();
    show(freshCards(lists.length));
  };

  return (
    <div className="flex flex-col gap-5">
      <ProgressCounter current={confirmedCount(cards)} total={lists.length} label="listas completadas" onReset={reset} />
      <PromptLine block={block} />
      {/* Up to four lists a row, as many as hold their words at the chosen size and spacing; one a row, no wider than the block, where not even one does. */}
      <div className="grid gap-4 grid-cols-[repeat(auto-fill,minmax(min(100%,max(calc(9em_+_9_*_var(--reading-letter-spacing,0em)),calc((100%_-_3rem)/4))),1fr))]">
        {lists.map((list, i) => (
          <CategoryListCard
            key={i}
            list={list}
            card={cards[i]}
            onType={(entry) => show(typeEntry(shown.current, i, entry))}
            onTest={() => test(i)}
            onItem={playItem}
          />
        ))}
      </div>
      {allConfirmed(cards) && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
