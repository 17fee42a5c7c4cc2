// The framework's two delays.

/** From showing an activity to its spoken title. */
export const TITLE_SOUND_DELAY_MS = 400;

/** From judging an answer to its verdict sound and sign clip. */
export const FEEDBACK_DELAY_MS = 300;
