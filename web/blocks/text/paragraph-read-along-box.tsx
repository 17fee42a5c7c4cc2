import { useMemo, useState } from 'react';
import { usePageAudio } from '../../shared/audio/page-audio';
import { AudioButton } from '../../shared/widgets/audio-button';
import { chooseParagraphClip } from '../../shared/widgets/read-along';
import { ReadAlongWords } from '../../shared/widgets/read-along-words';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { paragraphWords, type TextBlockRecord } from './logic';

/** A boxed text of several paragraphs read along as one clip. */
export function ParagraphReadAlongBox({
  record,
  paragraphs,
  className,
}: {
  record: TextBlockRecord;
  paragraphs: string[];
  className: string;
}) {
  const page = usePageAudio();
  const [ownClip, setOwnClip] = useState<HTMLAudioElement | null>(null);
  const audioSrc = record.audioSrc ?? '';
  const parts = useMemo(() => paragraphWords(paragraphs), [paragraphs]);
  const active = useWordTiming(chooseParagraphClip(ownClip, audioSrc, page), record.audioTimestamps);
  return (
    <div className={`flow-root ${className}`}>
      {/* Floated into the box's corner: only the lines beside the button make room for it, and a
          word too long for them goes below it whole, onto a line as wide as the box. */}
      <div className="float-right -mr-3 -mt-2 mb-1 ml-2 sm:-mr-4 sm:-mt-3">
        <AudioButton audioSrc={audioSrc} label="Escuchar fragmento" onAudio={setOwnClip} />
      </div>
      {/* A block, not a flex column: the lines of its paragraphs flow round the floated button. */}
      <div>
        {parts.map((part, i) => (
          <p key={i} className={i > 0 ? 'mt-3' : undefined}>
            <ReadAlongWords words={part.words} active={active} offset={part.offset} />
          </p>
        ))}
      </div>
    </div>
  );
}
