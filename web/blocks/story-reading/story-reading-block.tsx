import { useMemo, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ReadAlongText } from '../../shared/widgets/read-along-text';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { PromptLine } from '../shared/prompt-line';
import { boldPieces } from '../shared/bold-marks';
import { numberStory, readStory } from './logic';
import { StoryTimedWords } from './story-timed-words';
import { StoryWordCountRows } from './story-word-count-rows';
import { BlockHeading } from '../shared/heading-level';
import { HeardPicture } from '../shared/heard-picture';

const TITLE = 'mb-1 pr-12 text-xl font-black italic leading-tight text-blk-wrong-strong sm:text-2xl';
const AUTHOR = 'mb-3 text-sm italic text-blk-wrong-strong sm:text-base';
const PARAGRAPH = 'mb-2 text-base leading-relaxed text-blk-text sm:text-lg';

/** "story-reading": a story panel read aloud word by word, with count rows below. */
export function StoryReadingBlock({ block }: { block: ContentBlock }) {
  const story = useMemo(() => readStory(block), [block]);
  const [clip, setClip] = useState<HTMLAudioElement | null>(null);
  const active = useWordTiming(clip, story.fullAudioTimestamps);
  const timed = story.fullAudioSrc !== undefined;
  const numbered = numberStory(story);

  return (
    <div className="flex flex-col gap-3">
      <PromptLine block={block} />
      <div className="relative rounded-xl border-2 border-blk-blue-300 bg-white p-4 sm:p-6">
        {story.fullAudioSrc && (
          <div className="absolute right-3 top-3 z-10">
            <AudioButton audioSrc={story.fullAudioSrc} label="Escuchar el cuento completo" onAudio={setClip} />
          </div>
        )}
        {story.imageSrc && (
          <HeardPicture
            src={story.imageSrc}
            alt={story.imageAlt}
            width={280}
            height={340}
            sizes="(max-width: 640px) 35vw, 200px"
            holderClassName="float-right mb-2 ml-3 w-[35%] sm:ml-4 sm:w-[30%]"
            className="h-auto w-full"
          />
        )}
        <BlockHeading className={TITLE}>
          {timed ? (
            <StoryTimedWords text={numbered.title.text} offset={0} active={active} />
          ) : story.titleAudioTimestamps.length > 0 ? (
            <ReadAlongText
              content={story.title}
              audioTimestamps={story.titleAudioTimestamps}
              audioSrc={story.titleAudioSrc}
              audioLabel="Escuchar título"
            />
          ) : (
            story.title
          )}
        </BlockHeading>
        {timed
          ? story.authorLine !== '' && (
              <p className={AUTHOR}>
                {numbered.author && <StoryTimedWords text={numbered.author.text} offset={numbered.author.offset} active={active} />}
              </p>
            )
          : story.authorLine !== '' && (
              <p className={AUTHOR}>
                {boldPieces(story.authorLine).map((piece, i) => (piece.bold ? <strong key={i}>{piece.text}</strong> : piece.text))}
              </p>
            )}
        {story.paragraphs.map((paragraph, i) => (
          <p key={i} className={PARAGRAPH}>
            {timed ? <StoryTimedWords text={numbered.paragraphs[i].text} offset={numbered.paragraphs[i].offset} active={active} /> : paragraph}
          </p>
        ))}
        <div className="clear-both" />
        {story.countItems.length > 0 && <StoryWordCountRows items={story.countItems} />}
      </div>
    </div>
  );
}
