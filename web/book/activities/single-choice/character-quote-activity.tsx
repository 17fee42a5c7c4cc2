// "character_quote": a sentence of the story and the characters who might
// have said it; one click answers.
import { BOOK_STRINGS } from '../../strings';
import { HighlightedWords } from '../framework/highlighted-words';
import { atLeast, gridOfWords, useStackedForWords } from '../framework/stack-for-words';
import type { BookActivityComponentProps } from '../framework/types';
import { useActivitySignVideo } from '../framework/use-activity-sign-video';
import { useInstructionHighlight } from '../framework/use-instruction-highlight';
import { ChoiceFrame, scaleStyle, useMissingOptionsWarning, usePointerClips } from './single-choice-parts';
import {
  ANSWER_COLORS,
  QUOTE_SEGMENT_IDS,
  optionLook,
  readCharacterQuote,
  sameId,
  singleChoiceSizes,
} from './single-choice-logic';
import { useSingleChoice } from './use-single-choice';

const OPEN_LOOK = { fill: 'var(--color-book-surface)', border: 'var(--color-book-purple-line)', text: 'var(--color-book-ink)' };

// Beside the marks, a word of the quote may not fit: the marks then stand in the card's side
// padding, at the first line's start and the last line's end, and the words get the whole width.
const quoteRoom = (quote: HTMLElement) => ({
  boxes: [quote],
  room: () => {
    if (quote.clientWidth === 0) return undefined;
    let room = quote.clientWidth;
    for (const mark of quote.querySelectorAll<HTMLElement>('[data-quote-mark]')) {
      const style = getComputedStyle(mark);
      room -= mark.offsetWidth + parseFloat(style.marginLeft) + parseFloat(style.marginRight);
    }
    return room;
  },
  words: () => [...quote.querySelectorAll('p')],
});

// Two names in a row (four from 48rem), or one when a name's widest word would break beside another.
// The cards wrap in a centred row, so the room of a name is that of a grid of as many columns.
const characterRoom = gridOfWords(() => (atLeast(48) ? 4 : 2));

export function CharacterQuoteActivity(props: BookActivityComponentProps) {
  const {
    activity,
    textSize = 20,
    imageScale = 1,
    activityNarrationOn = false,
    currentAudioTime = 0,
    activeSegmentId = null,
    onComplete,
  } = props;
  const { content, missing } = readCharacterQuote(activity);
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  const clips = usePointerClips(activity, activityNarrationOn, signVideo);
  // The chosen button by position: an id may be missing; the report carries the id.
  const cycle = useSingleChoice<number>(activity, signVideo, onComplete);
  useMissingOptionsWarning(activity.id, missing);
  const highlighted = useInstructionHighlight({
    timestamps: content.quoteTimestamps,
    currentAudioTime,
    activeSegmentId,
    validSegmentIds: QUOTE_SEGMENT_IDS,
  });
  const sizes = singleChoiceSizes(textSize);
  const [quoteRef, marksOutside] = useStackedForWords(quoteRoom, activity.id);
  const [gridRef, stacked] = useStackedForWords(characterRoom, activity.id);

  return (
    <ChoiceFrame props={props} signVideo={signVideo} showResult={cycle.showResult} isCorrect={cycle.isCorrect} onRetry={cycle.retry}>
      <div className="flex w-full flex-col items-center gap-8">
        <figure
          data-testid="quote-card"
          className="w-full max-w-[896px] rounded-2xl border-4 border-book-purple-line-soft bg-book-surface px-8 py-6 text-center text-book-ink"
          onMouseEnter={() => clips.named('quote')}
        >
          <figcaption className="mb-3 font-semibold text-book-accent-purple" style={{ fontSize: `${sizes.quoteHeading}px` }}>
            {BOOK_STRINGS.characterQuote.storyQuote}
          </figcaption>
          <blockquote
            ref={quoteRef}
            className={`${marksOutside ? 'relative' : 'flex justify-center'} font-bold italic`}
            style={{ fontSize: `${sizes.quote}px` }}
          >
            <span aria-hidden="true" data-quote-mark="" className={`mr-[4px] ${marksOutside ? 'absolute top-0 right-full' : ''}`}>
              "
            </span>
            <HighlightedWords text={content.quote} highlightedIndex={highlighted} />
            <span aria-hidden="true" data-quote-mark="" className={`ml-[4px] ${marksOutside ? 'absolute bottom-0 left-full' : ''}`}>
              "
            </span>
          </blockquote>
        </figure>
        {/* A row short of cards stays centred under the quote, each card as wide as in a full row. */}
        <div ref={gridRef} className="flex w-full max-w-[1024px] flex-wrap justify-center gap-4">
          {content.characters.map((character, index) => {
            const look = optionLook(cycle.completed, index === cycle.chosen, cycle.isCorrect);
            const colors = look === 'open' ? OPEN_LOOK : ANSWER_COLORS[look];
            return (
              <button
                key={`${activity.id}:${index}`}
                type="button"
                disabled={cycle.completed}
                data-look={look}
                className={`flex min-w-0 shrink-0 grow-0 flex-col items-center gap-3 rounded-2xl border-4 p-4 transition-all duration-200 ${
                  stacked ? 'basis-full' : 'basis-[calc((100%-1rem)/2)] md:basis-[calc((100%-3rem)/4)]'
                } ${
                  look === 'open' ? 'hover:scale-105' : 'cursor-default'
                }`}
                style={{ backgroundColor: colors.fill, borderColor: colors.border, color: colors.text }}
                onMouseEnter={() => clips.item('characters', character.id)}
                onClick={() =>
                  cycle.choose(index, sameId(character.id, content.correctCharacterId), character.id)
                }
              >
                {/* The name below says who it is: the picture adds nothing to the button's name. */}
                <img
                  src={character.image}
                  alt=""
                  className="h-20 w-20 rounded-xl object-cover"
                  style={scaleStyle(imageScale)}
                />
                <span data-words="" className="font-bold [overflow-wrap:anywhere]" style={{ fontSize: `${sizes.characterName}px` }}>
                  {character.name}
                </span>
              </button>
            );
          })}
        </div>
      </div>
    </ChoiceFrame>
  );
}
