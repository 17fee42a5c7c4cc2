// Pure pieces of the accessibility panel: its own two ranges, the value
// badges, the stepper moves and the texts built from titles.
import {
  ACCESSIBILITY_DEFAULTS,
  type AccessibilityActions,
  type AccessibilitySettings,
} from '../../data/accessibility-store';
import { FONT_FAMILIES } from '../../data/reading-choices';
import {
  AUDIO_SPEED_RANGE,
  LETTER_SPACING_RANGE,
  LINE_HEIGHT_RANGE,
  WORD_SPACING_RANGE,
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

const gcd = (a: number, b: number): number => (b === 0 ? a : gcd(b, a % b));

/**
 * The slider's own step. A range input only rests on min + k × step, but the
 * values come from snapToRange, which counts the step from zero: with min 75
 * and step 10 the slider could never show 100. The largest step whose grid
 * from min holds every multiple of the range's step, min and max.
 */
export function sliderStep(range: SettingRange): number {
  // In hundredths: the ranges keep two decimals.
  const cents = (value: number) => Math.round(value * 100);
  const step = cents(range.step);
  return gcd(gcd(step, cents(range.min) % step), cents(range.max) % step) / 100;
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

type NumberField = 'fontSize' | 'letterSpacing' | 'wordSpacing' | 'lineHeight' | 'zoom' | 'audioSpeed';
type NumberSetter = 'setFontSize' | 'setLetterSpacing' | 'setWordSpacing' | 'setLineHeight' | 'setZoom' | 'setAudioSpeed';
type BooleanField = 'scaleImages' | 'readingMode' | 'audioOff' | 'autoAudio';
type Toggle = 'toggleScaleImages' | 'toggleReadingMode' | 'toggleAudioOff' | 'toggleAutoAudio';

/** One stepper row: the store field it shows and the setter it calls. */
export interface RangeRow {
  field: NumberField & keyof AccessibilitySettings;
  setter: NumberSetter & keyof AccessibilityActions;
  title: string;
  description?: string;
  range: SettingRange;
  format: (value: number) => string;
}

/** One switch row: the store field it shows and the toggle it calls. */
export interface SwitchRowSpec {
  field: BooleanField & keyof AccessibilitySettings;
  toggle: Toggle & keyof AccessibilityActions;
  label: string;
  description: string;
}

export const TEXT_RANGE_ROWS: readonly RangeRow[] = [
  { field: 'fontSize', setter: 'setFontSize', title: 'Tamaño de letra', range: FONT_SIZE_RANGE, format: formatPx },
  {
    field: 'letterSpacing',
    setter: 'setLetterSpacing',
    title: 'Espaciado entre letras',
    description: 'Separa las letras de cada palabra.',
    range: LETTER_SPACING_RANGE,
    format: formatEm,
  },
  {
    field: 'wordSpacing',
    setter: 'setWordSpacing',
    title: 'Espaciado entre palabras',
    description: 'Separa las palabras entre sí.',
    range: WORD_SPACING_RANGE,
    format: formatEm,
  },
  {
    field: 'lineHeight',
    setter: 'setLineHeight',
    title: 'Interlineado',
    description: 'Espacio entre una línea y la siguiente.',
    range: LINE_HEIGHT_RANGE,
    format: formatFactor,
  },
];

export const ZOOM_ROW: RangeRow = {
  field: 'zoom',
  setter: 'setZoom',
  title: 'Zoom',
  description: 'Agranda toda la actividad.',
  range: ZOOM_RANGE,
  format: formatPercent,
};

export const AUDIO_SPEED_ROW: RangeRow = {
  field: 'audioSpeed',
  setter: 'setAudioSpeed',
  title: 'Velocidad de audio',
  description: 'Voces y narraciones más lentas o más rápidas.',
  range: AUDIO_SPEED_RANGE,
  format: formatSpeed,
};

export const SCREEN_SWITCH_ROWS: readonly SwitchRowSpec[] = [
  {
    field: 'scaleImages',
    toggle: 'toggleScaleImages',
    label: 'Imágenes grandes',
    description: 'Escala las imágenes al ancho completo',
  },
  { field: 'readingMode', toggle: 'toggleReadingMode', label: 'Modo lectura', description: 'Fondo suavizado para leer' },
];

export const AUDIO_SWITCH_ROWS: readonly SwitchRowSpec[] = [
  {
    field: 'audioOff',
    toggle: 'toggleAudioOff',
    label: 'Audio desactivado',
    description: 'No suena nada: ni automático, ni al pasar el mouse, ni al escribir.',
  },
  {
    field: 'autoAudio',
    toggle: 'toggleAutoAudio',
    label: 'Audio automático',
    description: 'Reproduce el audio al entrar a una actividad',
  },
];
