// Title-chip colours of the activity types, with the colour under the pointer:
// shades dark enough for white text at 4.5:1.

export interface ActivityTypeColor {
  bg: string;
  hover: string;
}

export const ACTIVITY_TYPE_COLORS: Readonly<Record<string, ActivityTypeColor>> = Object.freeze({
  letter_selection: { bg: '#2563EB', hover: '#1D4ED8' },
  syllable_completion: { bg: '#15803D', hover: '#166534' },
  character_quote: { bg: '#9333EA', hover: '#7E22CE' },
  sequence_ordering: { bg: '#C2410C', hover: '#9A3412' },
  phrase_classification: { bg: '#E11D48', hover: '#BE123C' },
  story_ending_choice: { bg: '#0F766E', hover: '#115E59' },
});

/** Grey, for "image_word_match" and every type without an entry. */
export const DEFAULT_ACTIVITY_TYPE_COLOR: ActivityTypeColor = Object.freeze({ bg: '#4B5563', hover: '#374151' });

export function activityTypeChipColor(type: string): ActivityTypeColor {
  return Object.hasOwn(ACTIVITY_TYPE_COLORS, type) ? ACTIVITY_TYPE_COLORS[type] : DEFAULT_ACTIVITY_TYPE_COLOR;
}
