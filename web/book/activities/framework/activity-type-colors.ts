// Title-chip colours of the activity types, with the colour under the pointer.

export interface ActivityTypeColor {
  bg: string;
  hover: string;
}

export const ACTIVITY_TYPE_COLORS: Readonly<Record<string, ActivityTypeColor>> = Object.freeze({
  letter_selection: { bg: '#3B82F6', hover: '#2563EB' },
  syllable_completion: { bg: '#22C55E', hover: '#16A34A' },
  character_quote: { bg: '#A855F7', hover: '#9333EA' },
  sequence_ordering: { bg: '#F97316', hover: '#EA580C' },
  phrase_classification: { bg: '#F43F5E', hover: '#E11D48' },
  story_ending_choice: { bg: '#14B8A6', hover: '#0D9488' },
});

/** Grey, for "image_word_match" and every type without an entry. */
export const DEFAULT_ACTIVITY_TYPE_COLOR: ActivityTypeColor = Object.freeze({ bg: '#6B7280', hover: '#4B5563' });

export function activityTypeChipColor(type: string): ActivityTypeColor {
  return Object.hasOwn(ACTIVITY_TYPE_COLORS, type) ? ACTIVITY_TYPE_COLORS[type] : DEFAULT_ACTIVITY_TYPE_COLOR;
}
