import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { readAlongWords, type MarkedPiece } from '../../shared/widgets/inline-marks';
import { wordTimings } from '../shared/fields';

export interface TextBlockRecord {
  content: string;
  bold: boolean;
  italic: boolean;
  background: boolean;
  boxVariant: 'blue-border' | 'amber';
  audioSrc?: string;
  audioTimestamps: WordTimestamp[];
}

export function readTextBlock(block: ContentBlock): TextBlockRecord {
  return {
    content: typeof block.content === 'string' ? block.content : '',
    bold: block.bold === true,
    italic: block.italic === true,
    background: block.background === true,
    boxVariant: block.boxVariant === 'blue-border' ? 'blue-border' : 'amber',
    audioSrc: typeof block.audioSrc === 'string' && block.audioSrc !== '' ? block.audioSrc : undefined,
    audioTimestamps: wordTimings(block.audioTimestamps),
  };
}

/**
 * How a text block is drawn: one paragraph (read-along or with red marks),
 * or a box of paragraphs, which reads along as a whole only when it has its
 * own clip.
 */
export type TextLayout =
  | { kind: 'line'; readAlong: boolean }
  | { kind: 'paragraph-box'; paragraphs: string[] }
  | { kind: 'box'; paragraphs: string[]; readAlong: boolean };

export function textLayout(record: TextBlockRecord): TextLayout {
  const readAlong = record.audioTimestamps.length > 0;
  if (!record.background) return { kind: 'line', readAlong };
  const paragraphs = record.content.split('\n');
  if (readAlong && paragraphs.length > 1 && record.audioSrc) return { kind: 'paragraph-box', paragraphs };
  return { kind: 'box', paragraphs, readAlong: readAlong && paragraphs.length === 1 };
}

/** Words per paragraph, each with its index in the text as a whole. */
export function paragraphWords(paragraphs: readonly string[]): Array<{ words: MarkedPiece[]; offset: number }> {
  let offset = 0;
  return paragraphs.map((paragraph) => {
    // In a box every "{{" and "}}" goes, a stray "}}" included.
    const words = readAlongWords(paragraph, { dropStrayClose: true });
    const entry = { words, offset };
    offset += words.length;
    return entry;
  });
}
