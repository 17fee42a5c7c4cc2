import { useMemo } from 'react';
import { ReadAlongWords } from '../../shared/widgets/read-along-words';
import { splitWords } from './logic';

/** The words of `text`, word i lit while `activeIndex` is `offset + i`. */
export function OffsetWordHighlight({ text, offset, activeIndex }: { text: string; offset: number; activeIndex: number | null }) {
  const words = useMemo(() => splitWords(text).map((word) => ({ text: word, red: false })), [text]);
  return <ReadAlongWords words={words} active={activeIndex} offset={offset} />;
}
