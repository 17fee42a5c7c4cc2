import type { CSSProperties, ReactNode } from 'react';
import { useStepper } from '../../shared/widgets/stepper';
import { stepWithin } from './panel-rows';

export interface SettingSliderProps {
  label: string;
  value: number;
  min: number;
  max: number;
  step: number;
  /** Shown beside the label and read out as the slider's value. */
  displayValue: string;
  onChange: (value: number) => void;
  icon?: ReactNode;
  description?: string;
  onReset?: () => void;
  resetLabel?: string;
}

/** The track's filled share, 0..100. */
export function sliderFill(value: number, min: number, max: number): number {
  if (max <= min) return 0;
  return Math.min(100, Math.max(0, ((value - min) / (max - min)) * 100));
}

const STEP_BUTTON =
  'book-slider-step flex h-11 w-11 items-center justify-center rounded-full text-xl font-bold';

/**
 * A labelled range with "−" and "+" steps. The step buttons and the reset
 * link carry the label in their names: a screen reader lists them apart from
 * the other rows', and a sign alone is no name.
 */
export function SettingSlider({
  label,
  value,
  min,
  max,
  step,
  displayValue,
  onChange,
  icon,
  description,
  onReset,
  resetLabel,
}: SettingSliderProps) {
  const { down, up } = useStepper({
    name: label,
    value,
    min,
    max,
    down: stepWithin(value, -step, min, max),
    up: stepWithin(value, step, min, max),
    display: displayValue,
    onChange,
  });
  const fill = sliderFill(value, min, max);
  const track = { '--book-slider-fill': `${fill}%` } as CSSProperties;
  return (
    <div role="group" aria-label={label} className="flex flex-col gap-2">
      <div className="flex items-center justify-between gap-2">
        <span className="contrast-primary text-sm font-semibold">{label}</span>
        <span className="flex items-center gap-2">
          <span className="contrast-primary text-sm font-bold tabular-nums">{displayValue}</span>
          {onReset && resetLabel && (
            <button type="button" aria-label={`${resetLabel} ${label}`} onClick={onReset} className="contrast-text text-xs underline">
              {resetLabel}
            </button>
          )}
        </span>
      </div>
      {description && <p className="contrast-text text-xs">{description}</p>}
      <div className="flex items-center gap-3">
        {icon && (
          <span aria-hidden="true" className="contrast-primary flex h-5 w-5 shrink-0 items-center justify-center">
            {icon}
          </span>
        )}
        <input
          type="range"
          aria-label={label}
          min={min}
          max={max}
          step={step}
          value={value}
          aria-valuemin={min}
          aria-valuemax={max}
          aria-valuenow={value}
          aria-valuetext={displayValue}
          onChange={(event) => onChange(Number(event.target.value))}
          className="book-slider-track min-w-0 flex-1"
          style={track}
        />
      </div>
      <div className="flex items-center justify-between">
        <button type="button" aria-label={`${label}: menos`} {...down} className={STEP_BUTTON}>
          −
        </button>
        <button type="button" aria-label={`${label}: más`} {...up} className={STEP_BUTTON}>
          +
        </button>
      </div>
    </div>
  );
}
