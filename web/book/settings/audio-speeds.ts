// The narration speeds that the reader's speed button steps through.
export const BOOK_AUDIO_SPEEDS = [0.75, 1, 1.25, 1.5, 2] as const;

/**
 * The speed after `current`, wrapping from the last back to the first; a
 * speed that is not within 0.01 of a step (one set with the slider) gives
 * the first step.
 */
export function nextBookAudioSpeed(current: number): number {
  const index = BOOK_AUDIO_SPEEDS.findIndex((speed) => Math.abs(speed - current) < 0.01);
  if (index < 0) return BOOK_AUDIO_SPEEDS[0];
  return BOOK_AUDIO_SPEEDS[(index + 1) % BOOK_AUDIO_SPEEDS.length];
}
