// Reading and judging a "story_ending_choice" record, with no React.
import type { WordTimestamp } from '../../../data/document-types';
import { ANSWER_COLORS, type OptionId } from '../single-choice/single-choice-logic';

export interface EndingOption {
  id: OptionId;
  text: string;
  audio?: string;
}

export interface StoryEndingChoiceContent {
  instructions?: string;
  instructionsTimestamps?: WordTimestamp[];
  /** Numbered from 1 in this order. */
  options: EndingOption[];
  /** Decides the verdict for every pick alike. */
  anyCorrect?: boolean;
  characterImage?: string;
}

/** Row colours, by row index modulo their number. */
export const ENDING_BORDER_COLORS: readonly string[] = Object.freeze(['var(--color-book-purple-600)', 'var(--color-book-rose-800)', 'var(--color-book-pink-400)', 'var(--color-book-amber-400)', 'var(--color-book-purple-800)']);

export function endingRowColor(index: number): string {
  return ENDING_BORDER_COLORS[index % ENDING_BORDER_COLORS.length];
}

export function readEndingContent(content: Record<string, unknown> | undefined): StoryEndingChoiceContent {
  const record = content ?? {};
  return { ...record, options: Array.isArray(record.options) ? (record.options as EndingOption[]) : [] };
}

/** The content, not the pick, decides: only an explicit true makes a pick right. */
export function judgeEnding(content: Pick<StoryEndingChoiceContent, 'anyCorrect'>): boolean {
  return content.anyCorrect === true;
}

export interface EndingLook {
  fill: string;
  border: string;
  text: string;
  edge: 'solid' | 'dashed';
}

/**
 * After the verdict the pick is green whatever the verdict says; the rest are
 * greyed with a dashed edge in the level's muted ink, which keeps 4.5:1 for
 * their text and 3:1 for their edge where a fade would not.
 */
export function endingButtonLook(options: { chosen: boolean; judged: boolean; rowColor: string }): EndingLook {
  const { chosen, judged, rowColor } = options;
  if (judged && chosen) return { ...ANSWER_COLORS.right, edge: 'solid' };
  if (judged) return { fill: 'var(--color-book-surface-soft)', border: 'var(--color-book-ink-muted)', text: 'var(--color-book-ink-muted)', edge: 'dashed' };
  return { fill: 'var(--color-book-surface)', border: rowColor, text: 'var(--color-book-ink)', edge: 'solid' };
}
