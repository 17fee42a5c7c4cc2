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
    <div className={`relative ${className}`}>
      <div className="absolute right-2 top-2">
        <AudioButton audioSrc={audioSrc} label="Escuchar fragmento" onAudio={setOwnClip} />
      </div>
      <div className="flex flex-col gap-3 pr-10">
        {parts.map((part, i) => (
          <p key={i}>
            <ReadAlongWords words={part.words} active={active} offset={part.offset} />
          </p>
        ))}
      </div>
    </div>
  );
}
