import { Check, X } from 'lucide-react';
import { useMemo, useState, type ReactNode } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { useLatestState } from '../../shared/state/use-latest-state';
import { ProgressCounter } from '../../shared/widgets/progress-counter';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip } from '../shared/feedback';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { lockedButton } from '../shared/locked';
import { InTextLine } from '../shared/text-line';
import { TextButton } from '../../shared/widgets/text-button';
import { TryAgainLine } from '../shared/looks';
import { useRightWords } from '../shared/right-words';
import {
  chooseWord,
  foundCount,
  freshCards,
  isComplete,
  readImageWordSelection,
  rightChoiceWords,
  settleWrong,
  WRONG_CHOICE_MS,
  type CardState,
  type WordCard,
} from './logic';
import { HeardPicture } from '../shared/heard-picture';

function WordCardView({ item, state, onChoose, told }: { item: WordCard; state: CardState; onChoose: (word: string) => void; told: ReactNode }) {
  // The words are told apart by the lines between them and the card's frame:
  // all stand at 3:1 from the card's ground, open or solved.
  const look = state.solved ? 'border-success bg-success-light' : 'border-blk-border bg-blk-rose-50';
  const line = state.solved ? 'border-success' : 'border-blk-border';
  const shake = state.status === 'incorrect' ? 'animate-[shake_0.4s_ease-in-out]' : '';
  // A plain box, not a flex column: laid out as a column's item, the picture's square sent WebKit's
  // text for screen readers past its end while Orca read the page through, and the page crashed.
  return (
    <div data-card="" className={`overflow-hidden rounded-2xl border-2 ${look} ${shake}`}>
      <div className={`aspect-square w-full border-b-2 bg-white p-3 ${line}`}>
        <HeardPicture src={item.imageSrc} alt={item.imageAlt} holderClassName="h-full" className="h-full w-full object-contain" />
      </div>
      <div className="flex flex-col">
        {item.words.map((word, w) => {
          const chosen = state.solved && state.chosen === word;
          const missed = !state.solved && state.missed === word;
          const wordLook = missed
            ? 'bg-blk-wrong-soft font-bold text-blk-wrong-strong'
            : !state.solved
              ? 'text-blk-text hover:bg-blk-rose-100 active:bg-blk-rose-200'
              : chosen
                ? 'bg-success-light font-bold text-success-dark'
                : 'cursor-default text-blk-text-soft';
          // The card clips its rows at its rounded edge: the ring is drawn inside the row. A text
          // button in a line of its own: say-all says its word (a <button> it said as "link").
          return (
            <InTextLine key={word}>
              <TextButton
                aria-label={missed ? `Seleccionar: ${word}, incorrecta` : `Seleccionar: ${word}`}
                {...lockedButton(state.solved, () => onChoose(word))}
                className={`focus-inside inline-flex w-full items-center justify-between gap-2 align-top ${w < item.words.length - 1 ? 'border-b' : ''} ${line} px-4 py-2.5 text-left text-base font-medium sm:text-lg ${wordLook}`}
              >
                <span className="min-w-0">{word}</span>
                {chosen && (
                  <span data-badge="check" className="flex h-5 w-5 shrink-0 items-center justify-center rounded-full bg-success-dark text-white">
                    <Check size={12} strokeWidth={3} aria-hidden="true" />
                  </span>
                )}
                {missed && (
                  <span data-badge="x" className="flex h-5 w-5 shrink-0 items-center justify-center rounded-full bg-blk-wrong text-white">
                    <X size={12} strokeWidth={3} aria-hidden="true" />
                  </span>
                )}
              </TextButton>
            </InTextLine>
          );
        })}
      </div>
      {/* Every other wrong choice of the block is said with AGAIN, so each one is heard. */}
      {!state.solved && state.missed !== null && (
        <div className="p-2">
          <TryAgainLine key={state.misses} again={state.misses % 2 === 0} />
        </div>
      )}
      {told && <div className="p-2">{told}</div>}
    </div>
  );
}

/** "image-word-selection": under each picture, tap the word that names it. */
export function ImageWordSelectionBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readImageWordSelection(block), [block]);
  // Taps and timers judge what is on screen, not a stale closure.
  const [cards, show, shown] = useLatestState<readonly CardState[]>(() => freshCards(record.items.length));
  const timers = useOneShotTimers();
  // A right word that leaves cards open is told in words in its card, until the next choice.
  const rightWords = useRightWords();
  const [toldCard, setToldCard] = useState<number | null>(null);

  const choose = (index: number, word: string) => {
    const { cards: next, choice } = chooseWord(record.items, shown.current, index, word);
    if (choice === 'ignored') return;
    show(next);
    rightWords.clear();
    // The word that solves the last card leaves its words to the banner.
    if (choice === 'right' && !isComplete(next)) {
      rightWords.right(rightChoiceWords(word));
      setToldCard(index);
    }
    playAudio(answerClip(block, choice === 'right', isComplete(next)));
    if (choice === 'wrong') timers.later(WRONG_CHOICE_MS, () => show(settleWrong(shown.current, index)));
  };

  const reset = () => {
    timers.cancelAll();
    rightWords.clear();
    show(freshCards(record.items.length));
  };

  return (
    <div className="@container flex flex-col gap-5">
      <ProgressCounter current={foundCount(cards)} total={cards.length} label="palabras encontradas" onReset={reset} />
      <PromptLine block={block} />
      {/* Two cards a row need room for a word each: with large letters in a narrow column, one a row. */}
      <div className="grid grid-cols-2 gap-4 @max-[14em]:grid-cols-1 sm:grid-cols-3">
        {record.items.map((item, i) => (
          <WordCardView key={i} item={item} state={cards[i]} onChoose={(word) => choose(i, word)} told={toldCard === i ? rightWords.line() : null} />
        ))}
      </div>
      {isComplete(cards) && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
