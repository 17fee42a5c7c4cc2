// Title-chip colours of the activity types, with the colour under the pointer:
// shades dark enough for white text at 4.5:1.

export interface ActivityTypeColor {
  bg: string;
  hover: string;
}

export const ACTIVITY_TYPE_COLORS: Readonly<Record<string, ActivityTypeColor>> = Object.freeze({
  letter_selection: { bg: 'var(--color-book-blue-600)', hover: 'var(--color-book-blue-700)' },
  syllable_completion: { bg: 'var(--color-book-green-700)', hover: 'var(--color-book-green-800)' },
  character_quote: { bg: 'var(--color-book-purple-600)', hover: 'var(--color-book-purple-700)' },
  sequence_ordering: { bg: 'var(--color-book-orange-700)', hover: 'var(--color-book-orange-800)' },
  phrase_classification: { bg: 'var(--color-book-rose-600)', hover: 'var(--color-book-rose-700)' },
  story_ending_choice: { bg: 'var(--color-book-teal-700)', hover: 'var(--color-book-teal-800)' },
});

/** Grey, for "image_word_match" and every type without an entry. */
export const DEFAULT_ACTIVITY_TYPE_COLOR: ActivityTypeColor = Object.freeze({ bg: 'var(--color-book-gray-600)', hover: 'var(--color-book-gray-700)' });

export function activityTypeChipColor(type: string): ActivityTypeColor {
  return Object.hasOwn(ACTIVITY_TYPE_COLORS, type) ? ACTIVITY_TYPE_COLORS[type] : DEFAULT_ACTIVITY_TYPE_COLOR;
}
