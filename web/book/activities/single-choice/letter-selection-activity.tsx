// "letter_selection": the word large at the top, one button per letter; one
// click answers.
import type { CSSProperties } from 'react';
import { BOOK_STRINGS } from '../../strings';
import type { BookActivityComponentProps } from '../framework/types';
import { useActivitySignVideo } from '../framework/use-activity-sign-video';
import { ChoiceFrame, WordCard, scaleStyle, useMissingOptionsWarning, usePointerClips } from './single-choice-parts';
import { ANSWER_COLORS, optionLook, readLetterSelection, singleChoiceSizes } from './single-choice-logic';
import { useSingleChoice } from './use-single-choice';

const OPEN_LOOK = { fill: 'var(--color-book-blue-fill)', border: 'var(--color-book-blue-line)', text: 'var(--color-book-blue-ink)' };

export function LetterSelectionActivity(props: BookActivityComponentProps) {
  const { activity, textSize = 20, imageScale = 1, activityNarrationOn = false, onComplete } = props;
  const { content, missing } = readLetterSelection(activity);
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  const clips = usePointerClips(activity, activityNarrationOn, signVideo);
  const cycle = useSingleChoice<string>(activity, signVideo, onComplete);
  useMissingOptionsWarning(activity.id, missing);
  const sizes = singleChoiceSizes(textSize);

  return (
    <ChoiceFrame props={props} signVideo={signVideo} showResult={cycle.showResult} isCorrect={cycle.isCorrect} onRetry={cycle.retry}>
      <div className="flex w-full flex-col items-center gap-8">
        {/* With large letters the picture goes under the word rather than past the edge. */}
        <div className="flex w-full max-w-[896px] flex-wrap items-center justify-center gap-8">
          <WordCard word={content.targetWord} fontSize={sizes.word} onPointerEnter={() => clips.named('targetWord')} />
          {content.characterImage && (
            <img
              src={content.characterImage}
              alt={BOOK_STRINGS.bookReader.wordPicture(content.targetWord)}
              className="h-[220px] w-[220px] shrink-0 rounded-xl object-cover"
              style={scaleStyle(imageScale)}
              onMouseEnter={() => clips.named('targetWord')}
            />
          )}
        </div>
        <div className="flex flex-wrap justify-center gap-3">
          {content.letters.map((letter, index) => {
            const look = optionLook(cycle.completed, letter === cycle.chosen, cycle.isCorrect);
            const colors = look === 'open' ? OPEN_LOOK : ANSWER_COLORS[look];
            const style: CSSProperties = {
              backgroundColor: colors.fill,
              borderColor: colors.border,
              color: colors.text,
              fontSize: `${sizes.letter}px`,
            };
            return (
              <button
                // Letters may repeat. New elements for each activity: Orca keeps the names of those that stay.
                key={`${activity.id}:${index}`}
                type="button"
                disabled={cycle.completed}
                data-look={look}
                className={`flex min-h-16 min-w-16 shrink-0 items-center justify-center rounded-xl border-4 px-2 font-bold transition-all duration-200 md:min-h-20 md:min-w-20 ${
                  look === 'open' ? 'hover:scale-105' : 'cursor-default'
                }`}
                style={style}
                onMouseEnter={() => clips.item('letters', letter)}
                onClick={() => cycle.choose(letter, letter === content.correctAnswer, letter)}
              >
                {letter}
              </button>
            );
          })}
        </div>
      </div>
    </ChoiceFrame>
  );
}
