// "story_ending_choice": the reader picks one of several endings; the content,
// not the pick, says whether a pick counts as right.
import type { BookActivityComponentProps } from '../framework/types';
import { useActivitySignVideo } from '../framework/use-activity-sign-video';
import { ListenButton } from '../phrase-classification/listen-button';
import { useRowSoundPlayer } from '../phrase-classification/row-sound-player';
import { ChoiceFrame, scaleStyle } from '../single-choice/single-choice-parts';
import { useSingleChoice } from '../single-choice/use-single-choice';
import { endingButtonLook, endingRowColor, judgeEnding, readEndingContent } from './story-ending-logic';

export type StoryEndingChoiceActivityProps = BookActivityComponentProps;

export function StoryEndingChoiceActivity(props: StoryEndingChoiceActivityProps) {
  const { activity, textSize = 20, imageScale = 1, activityNarrationOn = false, onComplete } = props;
  const content = readEndingContent(activity.content);
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  // The chosen row's index: two endings may share an id, only the clicked one turns green.
  const cycle = useSingleChoice<number>(activity, signVideo, onComplete);
  const player = useRowSoundPlayer();

  const textPx = Math.max(textSize - 2, 16);
  const numberPx = Math.max(textSize + 4, 24);

  return (
    <ChoiceFrame props={props} signVideo={signVideo} showResult={cycle.showResult} isCorrect={cycle.isCorrect} onRetry={cycle.retry}>
      <div className="mx-auto flex w-full max-w-[1152px] gap-6">
        <ol aria-label="Finales posibles" className="flex min-w-0 flex-1 flex-col gap-3">
          {content.options.map((option, index) => {
            const number = index + 1;
            const rowColor = endingRowColor(index);
            const isChosen = cycle.chosen === index;
            const look = endingButtonLook({ chosen: isChosen, judged: cycle.completed, rowColor });
            return (
              <li key={index} className="flex items-center gap-3">
                <span
                  aria-hidden="true"
                  className="w-8 shrink-0 text-right font-extrabold text-book-accent"
                  style={{ fontSize: `${numberPx}px` }}
                >
                  {number}-
                </span>
                <ListenButton label={`Escuchar el final ${number}`} borderColor={rowColor} onListen={() => player.play(option.audio)} />
                <button
                  type="button"
                  aria-pressed={isChosen}
                  disabled={cycle.completed}
                  onClick={() => cycle.choose(index, judgeEnding(content), option.id)}
                  onMouseEnter={() => {
                    if (activityNarrationOn) player.play(option.audio);
                  }}
                  className={`min-w-0 flex-1 rounded-2xl border-4 px-4 py-3 text-left font-semibold shadow-sm transition duration-150 ${
                    cycle.completed ? 'cursor-default' : 'cursor-pointer hover:scale-[1.01] hover:shadow-lg'
                  }`}
                  style={{
                    backgroundColor: look.fill,
                    borderColor: look.border,
                    color: look.text,
                    borderStyle: look.edge,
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
            <img src={content.characterImage} alt="" className="w-full object-contain" style={scaleStyle(imageScale)} />
          </div>
        ) : null}
      </div>
    </ChoiceFrame>
  );
}
