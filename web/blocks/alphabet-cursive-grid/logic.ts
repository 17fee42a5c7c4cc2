import type { ContentBlock } from '../../data/document-types';
import { playAudio, stopAudio } from '../../shared/audio/audio-manager';
import { readAlphabetLetters, type AlphabetLetter } from '../alphabet-grid/alphabet-letter';

export interface AlphabetCursiveGrid {
  letters: AlphabetLetter[];
  digraphsAudioSrc?: string;
}

export function readAlphabetCursiveGrid(block: ContentBlock): AlphabetCursiveGrid {
  return {
    letters: readAlphabetLetters(block.letters),
    digraphsAudioSrc: typeof block.digraphsAudioSrc === 'string' && block.digraphsAudioSrc !== '' ? block.digraphsAudioSrc : undefined,
  };
}

/** A tap always cuts the current clip, narration included, then speaks the letter when it has a clip. */
export function speakLetter(entry: AlphabetLetter): void {
  stopAudio();
  if (typeof entry.audioSrc === 'string' && entry.audioSrc !== '') playAudio(entry.audioSrc);
}
