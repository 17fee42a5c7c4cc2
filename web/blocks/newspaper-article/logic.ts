// The newspaper record and the numbering of its words for the read-along.
import type { WordTimestamp } from '../../data/document-types';
import { nonEmptyText, textOrEmpty as text, wordTimings } from '../shared/fields';

export interface NewspaperParagraph {
  text: string;
  bold: boolean;
}

export interface NewspaperContent {
  date: string;
  headline: string;
  paragraphs: NewspaperParagraph[];
  imageSrc?: string;
  imageAlt: string;
  imageCaption?: string;
  imageAfterParagraph: number;
  closing?: string;
  audioSrc?: string;
  audioTimestamps: WordTimestamp[];
}

/** Reads a newspaper record; missing required texts draw as empty. */
export function readNewspaper(record: Record<string, unknown> | null | undefined): NewspaperContent {
  const source = record ?? {};
  const paragraphs = Array.isArray(source.paragraphs) ? source.paragraphs : [];
  return {
    date: text(source.date),
    headline: text(source.headline),
    paragraphs: paragraphs.map((p) => {
      const item = (p ?? {}) as Record<string, unknown>;
      return { text: text(item.text), bold: item.bold === true };
    }),
    imageSrc: nonEmptyText(source.imageSrc),
    imageAlt: text(source.imageAlt),
    imageCaption: nonEmptyText(source.imageCaption),
    imageAfterParagraph: typeof source.imageAfterParagraph === 'number' ? source.imageAfterParagraph : 0,
    closing: nonEmptyText(source.closing),
    audioSrc: nonEmptyText(source.audioSrc),
    audioTimestamps: wordTimings(source.audioTimestamps),
  };
}

/** Words of a text: split at runs of white space (the no-break space included), empty pieces dropped. */
export function splitWords(value: string): string[] {
  return value.split(/\s+/u).filter((word) => word !== '');
}

export interface NumberedPart {
  words: string[];
  /** Number of the part's first word across the whole article. */
  offset: number;
}

export interface NumberedArticle {
  date: NumberedPart;
  headline: NumberedPart;
  paragraphs: NumberedPart[];
  closing: NumberedPart | null;
}

/** Numbers the read parts in order: date, headline, paragraphs, closing. The caption takes no numbers. */
export function numberArticle(content: NewspaperContent): NumberedArticle {
  let next = 0;
  const part = (value: string): NumberedPart => {
    const words = splitWords(value);
    const numbered = { words, offset: next };
    next += words.length;
    return numbered;
  };
  const date = part(content.date);
  const headline = part(content.headline);
  const paragraphs = content.paragraphs.map((p) => part(p.text));
  const closing = content.closing ? part(content.closing) : null;
  return { date, headline, paragraphs, closing };
}

/** The paragraph beside which the picture floats, or null when there is no picture to draw. */
export function pictureParagraph(content: NewspaperContent): number | null {
  if (!content.imageSrc) return null;
  const index = content.imageAfterParagraph;
  return Number.isInteger(index) && index >= 0 && index < content.paragraphs.length ? index : null;
}
