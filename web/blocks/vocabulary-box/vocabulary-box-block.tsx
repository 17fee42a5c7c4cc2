import type { ContentBlock } from '../../data/document-types';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ReadAlongText } from '../../shared/widgets/read-along-text';
import { chipPose, readVocabularyBox, speakWord } from './logic';
import { HeardPicture } from '../shared/heard-picture';

// The listen button inside the heading box stays legible on the primary
// colour. Its icon colours win over the dark themes' own colour for the
// button's primary icon, which put a light icon on the light heading box.
const LIGHT_BUTTON =
  '[&_button]:bg-white/20 [&_button]:text-white! [&_button:hover]:bg-white/30 ' +
  '[&_button[aria-pressed=true]]:bg-white [&_button[aria-pressed=true]]:text-primary!';

/** "vocabulary-box": a heading, tilted word chips that speak, and a picture under them. */
export function VocabularyBoxBlock({ block }: { block: ContentBlock }) {
  const record = readVocabularyBox(block);
  const { heading, headingAudioSrc, headingAudioTimestamps } = record;
  const readAlong = headingAudioTimestamps.length > 0;

  return (
    <div className="flex flex-col items-center gap-6">
      {heading !== undefined && (
        // With large letters in a narrow column the listen button goes under the heading, whose
        // words take more lines: centred, a box wider than the column lost both its ends.
        <div className="flex max-w-full flex-wrap items-center justify-center gap-3">
          <div className={`min-w-0 rounded-2xl bg-primary px-4 py-3 text-center text-2xl font-bold text-white sm:px-6 ${LIGHT_BUTTON}`}>
            {readAlong ? (
              <ReadAlongText content={heading} audioTimestamps={headingAudioTimestamps} audioSrc={headingAudioSrc} />
            ) : (
              heading
            )}
          </div>
          {!readAlong && headingAudioSrc && <AudioButton audioSrc={headingAudioSrc} label={`Escuchar: ${heading}`} />}
        </div>
      )}
      <div className="relative z-10 mx-auto flex max-w-sm flex-wrap justify-center gap-3 sm:max-w-md sm:gap-4">
        {record.words.map((word, i) => {
          const speak = () => speakWord(record, word);
          return (
            <button
              key={i}
              type="button"
              aria-label={`Escuchar: ${word}`}
              onClick={speak}
              onMouseEnter={speak}
              onFocus={speak}
              style={chipPose(i)}
              className={
                'rounded-full border-2 border-success bg-white/95 px-4 py-2 font-semibold text-success-dark shadow-md ' +
                'backdrop-blur-sm transition-[scale] hover:scale-110'
              }
            >
              {word}
            </button>
          );
        })}
      </div>
      {/* In a box of its own: a picture that is itself an item of the column, in no line of
          text, made WebKit's reading of the page for a screen reader crash it. */}
      {record.imageSrc && (
        <div className="-mt-20 sm:-mt-24">
          <HeardPicture src={record.imageSrc} alt={record.imageAlt} className="mx-auto h-80 w-80 object-contain sm:h-96 sm:w-96" />
        </div>
      )}
    </div>
  );
}
