// "story_ending_choice": the reader picks one of several endings; the content,
// not the pick, says whether a pick counts as right.
import { useStackedForWords } from '../framework/stack-for-words';
import type { BookActivityComponentProps } from '../framework/types';
import { useActivitySignVideo } from '../framework/use-activity-sign-video';
import { ListenButton } from '../phrase-classification/listen-button';
import { useRowSoundPlayer } from '../phrase-classification/row-sound-player';
import { ChoiceFrame, scaleStyle } from '../single-choice/single-choice-parts';
import { useSingleChoice } from '../single-choice/use-single-choice';
import { endingButtonLook, endingRowColor, judgeEnding, readEndingContent } from './story-ending-logic';

export type StoryEndingChoiceActivityProps = BookActivityComponentProps;

// An ending beside its number and listen button: the row less those and the gaps, and the button's frame.
const endingRoom = (list: HTMLElement) => ({
  boxes: [list],
  room: () => {
    const choice = list.querySelector<HTMLElement>('[data-testid="ending-choice"]');
    const row = choice?.parentElement;
    if (!choice || !row || row.clientWidth === 0) return undefined;
    const gap = parseFloat(getComputedStyle(row).columnGap) || 0;
    const beside = [...row.children].reduce((sum, child) => (child === choice ? sum : sum + (child as HTMLElement).offsetWidth + gap), 0);
    const style = getComputedStyle(choice);
    const frame = choice.offsetWidth - choice.clientWidth + parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    return row.clientWidth - beside - frame;
  },
  words: () => [...list.querySelectorAll('[data-testid="ending-choice"]')],
});

export function StoryEndingChoiceActivity(props: StoryEndingChoiceActivityProps) {
  const { activity, textSize = 20, imageScale = 1, activityNarrationOn = false, onComplete } = props;
  const content = readEndingContent(activity.content);
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  // The chosen row's index: two endings may share an id, only the clicked one turns green.
  const cycle = useSingleChoice<number>(activity, signVideo, onComplete);
  const player = useRowSoundPlayer();

  const textPx = Math.max(textSize - 2, 16);
  const numberPx = Math.max(textSize + 4, 24);
  // Every ending under its number and listen button once one of them would break a word beside them.
  const [listRef, stacked] = useStackedForWords(endingRoom, activity.id);

  return (
    <ChoiceFrame props={props} signVideo={signVideo} showResult={cycle.showResult} isCorrect={cycle.isCorrect} onRetry={cycle.retry}>
      <div className="mx-auto flex w-full max-w-[1152px] gap-6">
        <ol ref={listRef} aria-label="Finales posibles" className="flex min-w-0 flex-1 flex-col gap-3">
          {content.options.map((option, index) => {
            const number = index + 1;
            const rowColor = endingRowColor(index);
            const isChosen = cycle.chosen === index;
            const look = endingButtonLook({ chosen: isChosen, judged: cycle.completed, rowColor });
            return (
              <li key={`${activity.id}:${index}`} className="flex flex-wrap items-center gap-3">
                <span
                  aria-hidden="true"
                  className="min-w-8 shrink-0 text-right font-extrabold text-book-accent"
                  style={{ fontSize: `${numberPx}px` }}
                >
                  {number}-
                </span>
                <ListenButton label={`Escuchar el final ${number}`} borderColor={rowColor} onListen={() => player.play(option.audio)} />
                <button
                  type="button"
                  data-testid="ending-choice"
                  aria-pressed={isChosen}
                  disabled={cycle.completed}
                  onClick={() => cycle.choose(index, judgeEnding(content), option.id)}
                  onMouseEnter={() => {
                    if (activityNarrationOn) player.play(option.audio);
                  }}
                  className={`min-w-0 flex-1 ${stacked ? 'basis-full' : ''} rounded-2xl border-4 px-4 py-3 text-left font-semibold shadow-sm transition duration-150 ${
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
