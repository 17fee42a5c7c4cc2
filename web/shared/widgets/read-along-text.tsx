import { useMemo, useState } from 'react';
import type { WordTimestamp } from '../../data/document-types';
import { usePageAudio } from '../audio/page-audio';
import { AudioButton } from './audio-button';
import { listenLabel, readAlongWords } from './inline-marks';
import { chooseReadAlongClip } from './read-along';
import { ReadAlongWords } from './read-along-words';
import { useWordTiming } from './use-word-timing';

export interface ReadAlongTextProps {
  content: string;
  audioTimestamps?: WordTimestamp[];
  audioSrc?: string;
  audioLabel?: string;
  className?: string;
}

/** A text whose words light up as its clip, or the page narration, speaks them. */
export function ReadAlongText({ content, audioTimestamps, audioSrc, audioLabel, className }: ReadAlongTextProps) {
  const page = usePageAudio();
  const [ownClip, setOwnClip] = useState<HTMLAudioElement | null>(null);
  const words = useMemo(() => readAlongWords(content ?? ''), [content]);
  const active = useWordTiming(chooseReadAlongClip(ownClip, audioSrc, page), audioTimestamps);
  return (
    <span className={className}>
      <ReadAlongWords words={words} active={active} />
      {audioSrc && (
        <>
          {' '}
          <AudioButton audioSrc={audioSrc} label={audioLabel ?? listenLabel(content ?? '')} size="sm" onAudio={setOwnClip} />
        </>
      )}
    </span>
  );
}
