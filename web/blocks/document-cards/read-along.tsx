import { useMemo, useState, type ReactNode } from 'react';
import type { WordTimestamp } from '../../data/document-types';
import { AudioButton } from '../../shared/widgets/audio-button';
import { ReadAlongWords as WordRun } from '../../shared/widgets/read-along-words';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { boldPieces } from '../shared/bold-marks';
import { splitWords } from './logic';

const NO_TIMING: WordTimestamp[] = [];

/** Follows only the clip that the renderer's own listen button started last. */
export function useClickReadAlong(audioSrc: string | undefined, timing: WordTimestamp[] | undefined) {
  const [clip, setClickAudio] = useState<HTMLAudioElement | null>(null);
  const activeIndex = useWordTiming(clip, timing ?? NO_TIMING);
  return { audioSrc, activeIndex, setClickAudio };
}

/** A plain text's words; word j lights up when `activeIndex` is `offset + j`. */
export function ReadAlongWords({
  text,
  offset,
  activeIndex,
  className,
}: {
  text: string;
  offset: number;
  activeIndex: number | null;
  className?: string;
}) {
  // Document texts carry no red marks: every word is plain.
  const words = useMemo(() => splitWords(text).map((word) => ({ text: word, red: false })), [text]);
  return (
    <span className={className}>
      <WordRun words={words} active={activeIndex} offset={offset} />
    </span>
  );
}

/** "**" pairs shown in bold without the marks. */
export function renderBoldMarks(text: string): ReactNode {
  return boldPieces(text).map((piece, i) => (piece.bold ? <strong key={i}>{piece.text}</strong> : <span key={i}>{piece.text}</span>));
}

/**
 * A document's listen button. It stands above the card's picking button, which
 * covers the card; `className` places it (positioned, so that it stacks above).
 */
export function DocumentListenButton({
  audioSrc,
  label,
  onAudio,
  className = 'relative',
}: {
  audioSrc: string;
  label: string;
  onAudio: (element: HTMLAudioElement) => void;
  className?: string;
}) {
  return (
    <span className={`z-20 inline-flex shrink-0 ${className}`}>
      <AudioButton audioSrc={audioSrc} label={label} onAudio={onAudio} />
    </span>
  );
}
