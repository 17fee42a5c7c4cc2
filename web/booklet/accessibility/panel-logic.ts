// Pure pieces of the accessibility panel: its own two ranges, the value
// badges, the stepper moves and the texts built from titles.
import { ACCESSIBILITY_DEFAULTS } from '../../data/accessibility-store';
import {
  FONT_FAMILIES,
  FONT_SIZE_MAX,
  FONT_SIZE_MIN,
  ZOOM_MAX,
  ZOOM_MIN,
  snapToRange,
  type FontFamilyId,
  type SettingRange,
} from '../../data/reading-presets';

export const FONT_SIZE_RANGE: SettingRange = {
  min: FONT_SIZE_MIN,
  max: FONT_SIZE_MAX,
  step: 2,
  default: ACCESSIBILITY_DEFAULTS.fontSize,
};

export const ZOOM_RANGE: SettingRange = {
  min: ZOOM_MIN,
  max: ZOOM_MAX,
  step: 10,
  default: ACCESSIBILITY_DEFAULTS.zoom,
};

/** The label of the booklet's own font in the panel's font row. */
export const ORIGINAL_FONT_LABEL = 'Fuente original del fascículo';

export const formatPx = (value: number) => `${value} px`;
export const formatEm = (value: number) => `${value.toFixed(2)} em`;
export const formatFactor = (value: number) => value.toFixed(1);
export const formatPercent = (value: number) => `${value} %`;
export const formatSpeed = (value: number) => `${value.toFixed(1)}×`;

export function stepDown(range: SettingRange, value: number): number {
  return snapToRange(range, value - range.step);
}

export function stepUp(range: SettingRange, value: number): number {
  return snapToRange(range, value + range.step);
}

/** "Tamaño de letra" -> "tamaño de letra", for "Reducir …" and "Aumentar …". */
export function lowerFirst(text: string): string {
  return text.charAt(0).toLocaleLowerCase('es') + text.slice(1);
}

export function resetAriaLabel(title: string, resetLabel?: string): string {
  return `Restablecer ${resetLabel ?? title.toLocaleLowerCase('es')}`;
}

/** The badge of the font row: the font's label, "Original" for the booklet's own. */
export function fontValueLabel(value: FontFamilyId): string {
  return FONT_FAMILIES.find((font) => font.value === value)?.label ?? 'Original';
}

export function fontDescription(value: FontFamilyId, originalLabel: string): string {
  const font = FONT_FAMILIES.find((entry) => entry.value === value);
  if (!font) return `${originalLabel}.`;
  return `${font.hint}. Restablecer vuelve a la ${originalLabel.toLocaleLowerCase('es')}.`;
}
