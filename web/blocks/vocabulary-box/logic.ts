import type { CSSProperties } from 'react';
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { nonEmptyText, wordTimings } from '../shared/fields';

export interface VocabularyBoxRecord {
  heading?: string;
  headingAudioSrc?: string;
  headingAudioTimestamps: WordTimestamp[];
  words: string[];
  wordAudio: Readonly<Record<string, unknown>>;
  imageSrc?: string;
  imageAlt: string;
}

/** The record with its defaults; a missing word list shows no chips. */
export function readVocabularyBox(block: ContentBlock): VocabularyBoxRecord {
  const wordAudio = block.wordAudio;
  return {
    heading: nonEmptyText(block.heading),
    headingAudioSrc: nonEmptyText(block.headingAudioSrc),
    headingAudioTimestamps: wordTimings(block.headingAudioTimestamps),
    words: Array.isArray(block.words) ? block.words.filter((w): w is string => typeof w === 'string') : [],
    wordAudio: wordAudio !== null && typeof wordAudio === 'object' ? (wordAudio as Record<string, unknown>) : {},
    imageSrc: nonEmptyText(block.imageSrc),
    imageAlt: typeof block.imageAlt === 'string' ? block.imageAlt : '',
  };
}

/** Tilt and lift of a chip by its position, repeating every five chips. */
export const CHIP_POSES: ReadonlyArray<{ rotate: number; liftRem: number }> = [
  { rotate: -3, liftRem: 0.5 },
  { rotate: 2, liftRem: -0.25 },
  { rotate: -1, liftRem: 0.75 },
  { rotate: 3, liftRem: 0 },
  { rotate: 0, liftRem: 0.25 },
];

export function chipPose(index: number): CSSProperties {
  const { rotate, liftRem } = CHIP_POSES[index % CHIP_POSES.length];
  return { transform: `rotate(${rotate}deg) translateY(${-liftRem}rem)` };
}

/** The word's own clip, looked up by its exact text among the record's own entries. */
export function wordClip(record: VocabularyBoxRecord, word: string): string | undefined {
  if (!Object.hasOwn(record.wordAudio, word)) return undefined;
  return nonEmptyText(record.wordAudio[word]);
}

/** A chip speaks its word, unless the page narration is running or the word has no clip. */
export function speakWord(record: VocabularyBoxRecord, word: string): void {
  if (isNarrationPlaying()) return;
  const clip = wordClip(record, word);
  if (clip) playAudio(clip);
}
