// "story_ending_choice": the reader picks one of several endings; the content,
// not the pick, says whether a pick counts as right.
import { useMemo, useState } from 'react';
import { scheduleVerdictFeedback } from '../framework/activity-clips';
import { BookActivityFrame } from '../framework/book-activity-frame';
import type { BookActivityComponentProps } from '../framework/types';
import { useActivitySignVideo } from '../framework/use-activity-sign-video';
import { ListenButton } from '../phrase-classification/listen-button';
import { useRowSoundPlayer } from '../phrase-classification/row-sound-player';
import type { OptionId } from '../single-choice/single-choice-logic';
import { type EndingOption, endingButtonLook, endingRowColor, judgeEnding, readEndingContent } from './story-ending-logic';

export type StoryEndingChoiceActivityProps = BookActivityComponentProps;

export function StoryEndingChoiceActivity({
  activity,
  textSize = 20,
  imageScale = 1,
  currentAudioTime = 0,
  activeSegmentId = null,
  activityNarrationOn = false,
  currentPage,
  totalPages,
  activitiesIndexPage,
  onChangePage,
  onComplete,
}: StoryEndingChoiceActivityProps) {
  const content = useMemo(() => readEndingContent(activity.content), [activity.content]);
  // Index and id together: two endings may share an id, only the clicked one turns green.
  const [chosen, setChosen] = useState<{ index: number; id: OptionId } | null>(null);
  const [completed, setCompleted] = useState(false);
  const [showResult, setShowResult] = useState(false);
  const [isCorrect, setIsCorrect] = useState(false);
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  const player = useRowSoundPlayer();

  const reset = () => {
    setChosen(null);
    setCompleted(false);
    setShowResult(false);
    setIsCorrect(false);
  };

  // Reset during render, so a new activity never shows the last one's answer.
  const [shownId, setShownId] = useState(activity.id);
  if (shownId !== activity.id) {
    setShownId(activity.id);
    reset();
  }

  const pick = (option: EndingOption, index: number) => {
    if (completed) return;
    const right = judgeEnding(content);
    setChosen({ index, id: option.id });
    setCompleted(true);
    setIsCorrect(right);
    setShowResult(true);
    onComplete?.(right, option.id);
    scheduleVerdictFeedback(right, activity, signVideo);
  };

  const textPx = Math.max(textSize - 2, 16);
  const numberPx = Math.max(textSize + 4, 24);

  return (
    <BookActivityFrame
      activity={activity}
      textSize={textSize}
      currentAudioTime={currentAudioTime}
      activeSegmentId={activeSegmentId}
      activityNarrationOn={activityNarrationOn}
      currentPage={currentPage}
      totalPages={totalPages}
      onChangePage={onChangePage}
      showResult={showResult}
      isCorrect={isCorrect}
      onRetry={reset}
      onExit={() => onChangePage(activitiesIndexPage)}
      signVideo={signVideo}
    >
      <div className="mx-auto flex w-full max-w-[1152px] gap-6">
        <ol aria-label="Finales posibles" className="flex min-w-0 flex-1 flex-col gap-3">
          {content.options.map((option, index) => {
            const number = index + 1;
            const rowColor = endingRowColor(index);
            const isChosen = chosen?.index === index;
            const look = endingButtonLook({ chosen: isChosen, judged: completed, rowColor });
            return (
              <li key={`${typeof option.id}:${String(option.id)}:${index}`} className="flex items-center gap-3">
                <span
                  aria-hidden="true"
                  className="w-8 shrink-0 text-right font-extrabold text-[#1A3FA8]"
                  style={{ fontSize: `${numberPx}px` }}
                >
                  {number}-
                </span>
                <ListenButton label={`Escuchar el final ${number}`} borderColor={rowColor} onListen={() => player.play(option.audio)} />
                <button
                  type="button"
                  aria-pressed={isChosen}
                  disabled={completed}
                  onClick={() => pick(option, index)}
                  onMouseEnter={() => {
                    if (activityNarrationOn) player.play(option.audio);
                  }}
                  className={`min-w-0 flex-1 rounded-2xl border-4 px-4 py-3 text-left font-semibold shadow-sm transition duration-150 ${
                    completed ? 'cursor-default' : 'cursor-pointer hover:scale-[1.01] hover:shadow-lg'
                  }`}
                  style={{
                    backgroundColor: look.fill,
                    borderColor: look.border,
                    color: look.text,
                    opacity: look.opacity,
                    fontSize: `${textPx}px`,
                  }}
                >
                  {option.text}
                </button>
              </li>
            );
          })}
        </ol>
        {content.characterImage ? (
          <div className="hidden w-44 shrink-0 items-center md:flex" aria-hidden="true">
            <img
              src={content.characterImage}
              alt=""
              className="w-full object-contain"
              style={{ transform: `scale(${imageScale})` }}
            />
          </div>
        ) : null}
      </div>
    </BookActivityFrame>
  );
}
