// The block type ids a booklet page may hold, in the dispatcher's order.
import type { ComponentType } from 'react';
import type { ContentBlock, WordTimestamp } from '../../data/document-types';

export const BLOCK_TYPE_IDS = [
  'text', 'heading', 'image', 'letter-tiles', 'section', 'divider', 'drag-drop', 'alphabet-grid',
  'alphabet-fill-grid', 'alphabet-cursive-grid', 'sentence-ordering', 'multiple-choice-quiz',
  'instruction-steps', 'verb-synonym', 'sub-activity', 'sub-activity-group', 'chalkboard-exercises',
  'word-ordering', 'name-writing-grid', 'fill-missing-letters', 'vocabulary-box', 'word-unscramble',
  'name-selection', 'image-selection', 'matching-pairs', 'word-count', 'sign-fill', 'sign-ordering',
  'vowel-highlight', 'image-spelling', 'image-row', 'sign-writing', 'document-selection', 'number-mark',
  'intruder-lists', 'word-finder', 'list-writing', 'image-fill-letters', 'category-add-item', 'crossword',
  'image-word-selection', 'free-writing', 'labeled-diagram', 'label-fill-blanks', 'message-cards',
  'chat-punctuation', 'spot-differences', 'message-fill-blanks', 'friendship-mailbox',
  'message-card-writing', 'newspaper-article', 'story-reading', 'word-search', 'word-analysis',
  'letter-comparison', 'fill-table', 'story-fill-blanks', 'news-parts-fill', 'news-question-match',
  'sequence-cover', 'shopping-list-selection', 'activity-reference-button', 'evaluation-header',
  'external-book-link', 'word-separation', 'number-line', 'hundreds-chart', 'multiplication-table',
  'bar-chart', 'geometry-figure', 'fraction-visual', 'price-board', 'calculator-chain',
  'word-problem-solver', 'estimation', 'money-amount', 'broken-calculator', 'grid-coloring',
  'self-assessment-bar-chart', 'height-compare', 'strategy-analysis', 'self-assessment-emoji',
  'self-assessment-traffic-light', 'division-diagram', 'rectangle-area-grid', 'calc-match-by-color',
  'checkerboard', 'calendar-month', 'count-card-grid',
] as const;

export type BlockTypeId = (typeof BLOCK_TYPE_IDS)[number];

/** What every block component is given: its own record, nothing else. */
export interface BlockProps<B extends ContentBlock = ContentBlock> {
  block: B;
  /** Only "alphabet-fill-grid", and only at the top level of a page. */
  instructionTimestamps?: WordTimestamp[];
}

// Components take their own record type; the dispatcher hands over the raw
// record and each block reads it with its defaults.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
export type BlockComponent = ComponentType<BlockProps<any>>;

/** A type whose component depends on its `variant` field. */
export interface VariantEntry {
  variants: Readonly<Record<string, BlockComponent | null>>;
  fallback: BlockComponent | null;
}

/** null: not built yet; the type renders nothing, like an unknown one. */
export type RegistryEntry = BlockComponent | VariantEntry | null;
