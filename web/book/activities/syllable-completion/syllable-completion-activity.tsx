// "syllable_completion": a word or phrase as a row of syllable slots; the
// empty ones are filled left to right from a bank, and the full row is judged.
import { Fragment } from 'react';
import { useLatestState } from '../../../shared/state/use-latest-state';
import { BOOK_STRINGS } from '../../strings';
import { scheduleVerdictFeedback } from '../framework/activity-clips';
import type { BookActivityComponentProps } from '../framework/types';
import { useActivitySignVideo } from '../framework/use-activity-sign-video';
import { ChoiceFrame, scaleStyle, usePointerClips } from '../single-choice/single-choice-parts';
import {
  boardFull,
  initialBoard,
  judgeSyllables,
  placeSyllable,
  wordEndsAfter,
  type SyllableBoard,
  type SyllableCompletionContent,
} from './syllable-logic';

interface Shown {
  activityId: number;
  board: SyllableBoard;
  completed: boolean;
  isCorrect: boolean;
}

function fresh(activityId: number, content: SyllableCompletionContent): Shown {
  return { activityId, board: initialBoard(content), completed: false, isCorrect: false };
}

export function SyllableCompletionActivity(props: BookActivityComponentProps) {
  const { activity, textSize = 20, imageScale = 1, activityNarrationOn = false, onComplete } = props;
  const content: SyllableCompletionContent = activity.content ?? {};
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  const clips = usePointerClips(activity, activityNarrationOn, signVideo);

  // Clicks can come faster than renders: every click starts from the latest state.
  const [shown, setShown, latest] = useLatestState<Shown>(() => fresh(activity.id, content));
  let current = shown;
  if (shown.activityId !== activity.id) {
    current = fresh(activity.id, content);
    setShown(current);
  }
  const { board, completed } = current;

  function pick(syllable: string) {
    const from = latest.current;
    if (from.completed) return;
    const next = placeSyllable(from.board, syllable, content.reusableBank === true);
    if (!next) return;
    if (!boardFull(next)) {
      setShown({ ...from, board: next });
      return;
    }
    const isCorrect = judgeSyllables(next.slots, content.correctOrder);
    setShown({ ...from, board: next, completed: true, isCorrect });
    onComplete?.(isCorrect, next.slots.slice());
    // Never cancelled: the verdict is heard even after a retry or a move on.
    scheduleVerdictFeedback(isCorrect, activity, signVideo);
  }

  function retry() {
    setShown(fresh(activity.id, content));
  }

  const slotFont = `${Math.max(textSize + 4, 20)}px`;
  const bankFont = `${Math.max(textSize, 18)}px`;

  return (
    <ChoiceFrame props={props} signVideo={signVideo} showResult={completed} isCorrect={current.isCorrect} onRetry={retry}>
      <div className="flex w-full flex-col items-center gap-8">
        {content.characterImage && (
          <img
            src={content.characterImage}
            alt={BOOK_STRINGS.bookReader.characterImage}
            className="h-[200px] w-[200px] rounded-xl object-cover transition-opacity hover:opacity-90"
            style={scaleStyle(imageScale)}
            onMouseEnter={() => clips.named('targetPhrase')}
          />
        )}

        <div data-testid="syllable-slots" className="flex flex-nowrap justify-center gap-3">
          {board.slots.map((text, index) => (
            <Fragment key={`${activity.id}:${index}`}>
              {text === '' ? (
                <div
                  data-testid="syllable-slot"
                  className="flex h-20 w-20 shrink-0 items-center justify-center rounded-xl border-2 border-dashed border-book-line-soft bg-book-surface font-bold text-book-ink-muted md:h-24 md:w-24"
                  style={{ fontSize: slotFont }}
                >
                  _
                </div>
              ) : (
                <div
                  data-testid="syllable-slot"
                  className="flex h-20 w-20 shrink-0 items-center justify-center rounded-xl border-2 border-book-green-line bg-book-green-fill font-bold text-book-green-ink transition-colors hover:bg-book-green-fill-hover md:h-24 md:w-24"
                  style={{ fontSize: slotFont }}
                  onMouseEnter={() => clips.item('syllables', text)}
                >
                  {text}
                </div>
              )}
              {wordEndsAfter(content.wordBreaks, index) && index < board.slots.length - 1 && (
                <span data-testid="word-break" aria-hidden="true" className="w-8 shrink-0" />
              )}
            </Fragment>
          ))}
        </div>

        <div data-testid="syllable-bank" className="flex flex-wrap justify-center gap-3">
          {board.bank.map((syllable, index) => (
            <button
              // Syllables may repeat. New elements for each activity: Orca keeps the names of those that stay.
              key={`${activity.id}:${index}`}
              type="button"
              disabled={completed}
              className={`min-h-[44px] min-w-[44px] rounded-xl border-2 px-5 py-2 font-bold transition-all duration-200 ${
                completed
                  ? 'cursor-default border-book-line-soft bg-book-surface-dim text-book-ink-soft'
                  : 'border-book-green-line bg-book-green-fill text-book-green-ink hover:scale-105'
              }`}
              style={{ fontSize: bankFont }}
              onMouseEnter={() => clips.item('syllables', syllable)}
              onClick={() => pick(syllable)}
            >
              {syllable}
            </button>
          ))}
        </div>
      </div>
    </ChoiceFrame>
  );
}
