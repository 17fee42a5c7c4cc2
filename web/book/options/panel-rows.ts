// The sliders of the reading-options panel as data: what each one shows, its
// limits, and the panel value and action it is bound to.
import type { IconName } from '../../assets/icons/icon';
import { READER_TEXT_SIZE_MAX, READER_TEXT_SIZE_MIN } from '../settings/reader-text-size';
import { BOOK_STRINGS } from '../strings';
import { pickByThreshold } from './pick-by-threshold';
import type { SettingSwitchColor } from './setting-switch';

const TEXT = BOOK_STRINGS.accessibility;

export const TEXT_SIZE_THRESHOLDS = [20, 24, 32, 40] as const;
export const READER_SCALE_THRESHOLDS = [0.7, 0.8, 1.1, 1.3] as const;
export const TRANSPARENCY_THRESHOLDS = [0, 25, 50, 75] as const;
export const BACKGROUND_NOTE_THRESHOLDS = [0, 50] as const;

export const formatPixels = (value: number) => `${value}px`;
export const formatScalePercent = (value: number) => `${Math.round(value * 100)}%`;
export const formatPercent = (value: number) => `${value}%`;
export const formatFactor = (value: number) => `${value.toFixed(1)}×`;

/**
 * One step of a "−" or "+" button, kept inside the limits. Not snapped to the
 * step grid: a speed of 0.75 from the speed button steps to 0.85. Rounding
 * drops float residue (0.65 + 0.05 is 0.7000000000000001, which would fall
 * past the 0.7 threshold).
 */
export function stepWithin(value: number, delta: number, min: number, max: number): number {
  const next = Math.min(max, Math.max(min, value + delta));
  return Math.round(next * 1e9) / 1e9;
}

export type SliderField = 'textSize' | 'readerScale' | 'textBackgroundOpacity' | 'audioSpeed' | 'imageScale';
export type SliderAction =
  | 'onTextSizeChange'
  | 'onReaderScaleChange'
  | 'onTextBackgroundOpacityChange'
  | 'onAudioSpeedChange'
  | 'onImageScaleChange';

export interface SliderRow {
  field: SliderField;
  action: SliderAction;
  label: string;
  min: number;
  max: number;
  step: number;
  format: (value: number) => string;
  /** Drawn at the track's left; "text" draws the "Aa" sample. */
  icon?: IconName | 'text';
  describe?: (value: number) => string;
}

export const TEXT_SIZE_ROW: SliderRow = {
  field: 'textSize',
  action: 'onTextSizeChange',
  label: TEXT.textSize,
  min: READER_TEXT_SIZE_MIN,
  max: READER_TEXT_SIZE_MAX,
  step: 2,
  format: formatPixels,
  icon: 'text',
  describe: (value) => pickByThreshold(value, TEXT_SIZE_THRESHOLDS, TEXT.sizeLabels),
};

export const READER_SCALE_ROW: SliderRow = {
  field: 'readerScale',
  action: 'onReaderScaleChange',
  label: TEXT.readerZoom,
  min: 0.6,
  max: 1.5,
  step: 0.05,
  format: formatScalePercent,
  describe: (value) => pickByThreshold(value, READER_SCALE_THRESHOLDS, TEXT.sizeLabels),
};

export const TEXT_BACKGROUND_ROW: SliderRow = {
  field: 'textBackgroundOpacity',
  action: 'onTextBackgroundOpacityChange',
  label: TEXT.textBackground,
  min: 0,
  max: 100,
  step: 10,
  format: formatPercent,
  icon: 'show',
  describe: (value) => pickByThreshold(value, TRANSPARENCY_THRESHOLDS, TEXT.transparencyLabels),
};

export const AUDIO_SPEED_ROW: SliderRow = {
  field: 'audioSpeed',
  action: 'onAudioSpeedChange',
  label: TEXT.audioSpeed,
  min: 0.5,
  max: 2,
  step: 0.1,
  format: formatFactor,
  icon: 'volume',
};

export const IMAGE_SCALE_ROW: SliderRow = {
  field: 'imageScale',
  action: 'onImageScaleChange',
  label: TEXT.imageSize,
  min: 0.5,
  max: 2,
  step: 0.1,
  format: formatFactor,
  icon: 'image',
};

/** The note under the text-background slider. */
export function textBackgroundNote(opacity: number): string {
  return pickByThreshold(opacity, BACKGROUND_NOTE_THRESHOLDS, [
    TEXT.bgTransparentDesc,
    TEXT.bgSemiTransparentDesc,
    TEXT.bgSolidDesc,
  ]);
}

export interface SwitchRow {
  field: 'narrationOn' | 'activityNarrationOn' | 'videoLSEOn';
  action: 'onToggleNarration' | 'onToggleActivityNarration' | 'onToggleVideoLSE';
  label: string;
  activeLabel: string;
  inactiveLabel: string;
  color: SettingSwitchColor;
}

export const SWITCH_ROWS: readonly SwitchRow[] = [
  {
    field: 'narrationOn',
    action: 'onToggleNarration',
    label: TEXT.narrationAudio,
    activeLabel: TEXT.active,
    inactiveLabel: TEXT.inactive,
    color: 'green',
  },
  {
    field: 'activityNarrationOn',
    action: 'onToggleActivityNarration',
    label: TEXT.narrationActivity,
    activeLabel: TEXT.active,
    inactiveLabel: TEXT.inactive,
    color: 'blue',
  },
  {
    field: 'videoLSEOn',
    action: 'onToggleVideoLSE',
    label: TEXT.videoLSE,
    activeLabel: TEXT.activePlural,
    inactiveLabel: TEXT.inactivePlural,
    color: 'purple',
  },
];
