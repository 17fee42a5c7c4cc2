// Word numbering and record reading of the "story-reading" block: title,
// author line and paragraphs are one run of words timed by one clip.
import type { ContentBlock, WordTimestamp } from '../../data/document-types';
import { nonEmptyText, textOrEmpty as text, wordTimings } from '../shared/fields';

export interface StoryCountItem {
  phrase: string;
  /** As stored: only a number 0-9 can ever be met. */
  answer: unknown;
}

export interface Story {
  title: string;
  authorLine: string;
  paragraphs: string[];
  imageSrc?: string;
  imageAlt: string;
  fullAudioSrc?: string;
  fullAudioTimestamps: WordTimestamp[];
  titleAudioSrc?: string;
  titleAudioTimestamps: WordTimestamp[];
  countItems: StoryCountItem[];
}

const list = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

export function readStory(block: ContentBlock): Story {
  const wordCount = block.wordCount && typeof block.wordCount === 'object' ? (block.wordCount as Record<string, unknown>) : {};
  return {
    title: text(block.title),
    authorLine: text(block.authorLine),
    paragraphs: list(block.paragraphs).map(text),
    imageSrc: nonEmptyText(block.imageSrc),
    imageAlt: text(block.imageAlt),
    fullAudioSrc: nonEmptyText(block.fullAudioSrc),
    fullAudioTimestamps: wordTimings(block.fullAudioTimestamps),
    titleAudioSrc: nonEmptyText(block.titleAudioSrc),
    titleAudioTimestamps: wordTimings(block.titleAudioTimestamps),
    countItems: list(wordCount.items).map((entry) => {
      const item = (entry && typeof entry === 'object' ? entry : {}) as Record<string, unknown>;
      return { phrase: text(item.phrase), answer: item.answer };
    }),
  };
}

/** Pieces left after splitting at white space (no-break space included). */
export function storyWords(value: string): string[] {
  return value.split(/\s+/u).filter((piece) => piece !== '');
}

export function countStoryWords(value: string): number {
  return storyWords(value).length;
}

/** Em dashes become word breaks, "**" marks go, white space collapses. */
export function cleanStoryText(value: string): string {
  return value.replace(/\u2014/g, ' ').replace(/\*\*/g, '').replace(/\s+/gu, ' ').trim();
}

export interface NumberedText {
  text: string;
  offset: number;
}

/**
 * The texts of the read-along form with the number of their first word: the
 * title as it stands, then the cleaned author line (when not empty) and the
 * cleaned paragraphs.
 */
export function numberStory(story: Pick<Story, 'title' | 'authorLine' | 'paragraphs'>): {
  title: NumberedText;
  author: NumberedText | null;
  paragraphs: NumberedText[];
} {
  let next = countStoryWords(story.title);
  const cleanedAuthor = cleanStoryText(story.authorLine);
  let author: NumberedText | null = null;
  if (cleanedAuthor !== '') {
    author = { text: cleanedAuthor, offset: next };
    next += countStoryWords(cleanedAuthor);
  }
  const paragraphs = story.paragraphs.map((paragraph) => {
    const cleaned = cleanStoryText(paragraph);
    const numbered = { text: cleaned, offset: next };
    next += countStoryWords(cleaned);
    return numbered;
  });
  return { title: { text: story.title, offset: 0 }, author, paragraphs };
}
