import { CONTRAST_THEMES, FONT_FAMILIES } from '../../data/reading-choices';
import { AUDIO_SPEED_STEPS, type ContrastThemeId, type FontFamilyId } from '../../data/reading-presets';

export { AUDIO_SPEED_STEPS };
export { DOWNLOAD_SIGN_LANGUAGE_KEY as SIGN_LANGUAGE_DOWNLOAD_KEY } from '../../data/download-records';

export const CONTRAST_OPTIONS: readonly { value: ContrastThemeId; label: string }[] = CONTRAST_THEMES.map(
  ({ value, label }) => ({ value, label }),
);

export const FONT_OPTIONS: readonly { value: FontFamilyId; label: string }[] = [
  { value: 'normal', label: 'Original' },
  ...FONT_FAMILIES.map(({ value, label }) => ({ value, label })),
];

/** Position of a rate among the steps; a rate that is not a step shows as the normal one. */
export function audioSpeedPosition(rate: number): number {
  const position = AUDIO_SPEED_STEPS.indexOf(rate);
  return position >= 0 ? position : AUDIO_SPEED_STEPS.indexOf(1);
}

/** "0.75×": the shortest decimal form, with a point. */
export function formatRate(rate: number): string {
  return `${String(rate)}×`;
}
