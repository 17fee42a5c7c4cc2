// "image_word_match": the word large at the top and a grid of pictures; one
// click on the matching picture answers.
import { atLeast, gridOfWords, useStackedForWords } from '../framework/stack-for-words';
import type { BookActivityComponentProps } from '../framework/types';
import { useActivitySignVideo } from '../framework/use-activity-sign-video';
import { ChoiceFrame, WordCard, scaleStyle, useMissingOptionsWarning, usePointerClips } from './single-choice-parts';
import { optionLook, readImageWordMatch, sameId, singleChoiceSizes, type OptionLook } from './single-choice-logic';
import { useSingleChoice } from './use-single-choice';

const IMAGE_BUTTON_LOOKS: Readonly<Record<OptionLook, string>> = Object.freeze({
  open: 'border-book-blue-line hover:scale-105 hover:border-book-blue-500',
  // The deeper green: the lighter one stood under 3:1 from the page.
  right: 'border-book-green-700 shadow-[0_0_0_4px_var(--color-book-green-300)] cursor-default',
  wrong: 'border-book-red-500 shadow-[0_0_0_4px_var(--color-book-red-300)] cursor-default',
  // Not the chosen one: the picture dims, but its name keeps its ink and the dashed edge its 3:1.
  dimmed: 'border-dashed border-book-ink-muted cursor-default [&_img]:opacity-60',
});

// Two pictures in a row (three from 40rem), or one when a name's widest word would break beside another.
const pictureRoom = gridOfWords(() => (atLeast(40) ? 3 : 2));

export function ImageWordMatchActivity(props: BookActivityComponentProps) {
  const { activity, textSize = 20, imageScale = 1, activityNarrationOn = false, onComplete } = props;
  const { content, missing } = readImageWordMatch(activity);
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  const clips = usePointerClips(activity, activityNarrationOn, signVideo);
  // The chosen button by position: an id may be missing; the report carries the id.
  const cycle = useSingleChoice<number>(activity, signVideo, onComplete);
  useMissingOptionsWarning(activity.id, missing);
  const sizes = singleChoiceSizes(textSize);
  const [gridRef, stacked] = useStackedForWords(pictureRoom, activity.id);

  return (
    <ChoiceFrame props={props} signVideo={signVideo} showResult={cycle.showResult} isCorrect={cycle.isCorrect} onRetry={cycle.retry}>
      <div className="flex w-full flex-col items-center gap-8">
        <WordCard word={content.targetWord} fontSize={sizes.word} onPointerEnter={() => clips.named('targetWord')} />
        <div ref={gridRef} className={`grid w-full max-w-[896px] gap-4 ${stacked ? 'grid-cols-1' : 'grid-cols-2 sm:grid-cols-3'}`}>
          {content.images.map((image, index) => {
            const look = optionLook(cycle.completed, index === cycle.chosen, cycle.isCorrect);
            return (
              <button
                key={`${activity.id}:${index}`}
                type="button"
                aria-label={`Seleccionar ${image.name}`}
                disabled={cycle.completed}
                data-look={look}
                className={`flex flex-col overflow-hidden rounded-2xl border-4 bg-white text-gray-800 transition-all duration-200 ${IMAGE_BUTTON_LOOKS[look]}`}
                onMouseEnter={() => clips.item('images', image.id)}
                onClick={() => cycle.choose(index, sameId(image.id, content.correctImageId), image.id)}
              >
                <span className="block aspect-square w-full overflow-hidden">
                  <img src={image.image} alt="" className="h-full w-full object-cover" style={scaleStyle(imageScale)} />
                </span>
                <span data-words="" className="px-2 py-2 text-center font-semibold [overflow-wrap:anywhere]" style={{ fontSize: `${sizes.caption}px` }}>
                  {image.name}
                </span>
              </button>
            );
          })}
        </div>
      </div>
    </ChoiceFrame>
  );
}
