import { BOOKLET_DISABLED } from '../../shared/disabled-look';
import clsx from 'clsx';
import { Minus, Plus, RotateCcw } from 'lucide-react';
import { useId, type ReactNode } from 'react';
import { Icon, type IconName } from '../../assets/icons/icon';
import { PANEL_SECTION_ICONS } from '../../data/reading-choices';
import { snapToRange, type SettingRange } from '../../data/reading-presets';
import { DividedRows } from '../../shared/widgets/divided-rows';
import { useStepper } from '../../shared/widgets/stepper';
import { lowerFirst, resetAriaLabel, sliderStep, stepDown, stepUp } from './panel-logic';

const SECTION_ICONS: readonly string[] = Object.values(PANEL_SECTION_ICONS);

function sectionIcon(icon: string): IconName {
  return SECTION_ICONS.includes(icon) ? (icon as IconName) : 'sun';
}

export function PanelSection({ icon, title, children }: { icon: string; title: string; children: ReactNode }) {
  const titleId = useId();
  return (
    <section
      aria-labelledby={titleId}
      className="rounded-2xl border border-border bg-surface shadow-sm"
    >
      <div className="flex items-center gap-3 px-4 pt-4 pb-2">
        <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-xl bg-a11y-primary text-a11y-on-primary">
          <Icon name={sectionIcon(icon)} size={20} />
        </span>
        <h3 id={titleId} className="text-base font-bold text-text-primary">
          {title}
        </h3>
      </div>
      <DividedRows lineClass="border-border/50">{children}</DividedRows>
    </section>
  );
}

export interface SettingRowProps {
  title: string;
  value?: string;
  description?: string;
  onReset?: () => void;
  resetLabel?: string;
  children?: ReactNode;
}

export function SettingRow({ title, value, description, onReset, resetLabel, children }: SettingRowProps) {
  return (
    <div className="flex flex-col gap-2 px-4 py-3">
      <div className="flex items-center justify-between gap-3">
        <span className="font-bold text-text-primary">{title}</span>
        {value !== undefined && (
          <span className="rounded-md bg-surface-hover px-2 py-0.5 text-sm font-semibold text-text-primary tabular-nums">
            {value}
          </span>
        )}
      </div>
      {(description || onReset) && (
        <div className="flex items-center justify-between gap-3">
          <p className="text-sm text-text-secondary">{description}</p>
          {onReset && (
            <button
              type="button"
              title="Restablecer"
              aria-label={resetAriaLabel(title, resetLabel)}
              onClick={onReset}
              className="flex min-h-11 shrink-0 items-center gap-1 rounded-lg px-2 text-sm font-semibold text-a11y-primary hover:bg-surface-hover"
            >
              <RotateCcw size={13} aria-hidden="true" />
              Restablecer
            </button>
          )}
        </div>
      )}
      {children}
    </div>
  );
}

export interface RangeSettingProps {
  title: string;
  description?: string;
  range: SettingRange;
  value: number;
  format: (value: number) => string;
  onChange: (value: number) => void;
}

const STEPPER_BUTTON =
  `flex h-11 w-11 shrink-0 items-center justify-center rounded-xl bg-surface-hover text-text-primary ${BOOKLET_DISABLED}`;

export function RangeSetting({ title, description, range, value, format, onChange }: RangeSettingProps) {
  const label = lowerFirst(title);
  const { down, up } = useStepper({
    name: title,
    value,
    min: range.min,
    max: range.max,
    down: stepDown(range, value),
    up: stepUp(range, value),
    display: format(value),
    onChange,
  });
  return (
    <SettingRow
      title={title}
      value={format(value)}
      description={description}
      onReset={value !== range.default ? () => onChange(range.default) : undefined}
    >
      <div className="flex items-center gap-3">
        <button type="button" aria-label={`Reducir ${label}`} {...down} className={STEPPER_BUTTON}>
          <Minus size={16} aria-hidden="true" />
        </button>
        <input
          type="range"
          aria-label={title}
          min={range.min}
          max={range.max}
          step={sliderStep(range)}
          value={value}
          onChange={(event) => onChange(snapToRange(range, Number(event.target.value)))}
          className="min-w-0 flex-1 accent-a11y-primary"
        />
        <button type="button" aria-label={`Aumentar ${label}`} {...up} className={STEPPER_BUTTON}>
          <Plus size={16} aria-hidden="true" />
        </button>
      </div>
    </SettingRow>
  );
}

export interface SwitchRowProps {
  label: string;
  description?: string;
  checked: boolean;
  onToggle: () => void;
}

export function SwitchRow({ label, description, checked, onToggle }: SwitchRowProps) {
  const labelId = useId();
  const descriptionId = useId();
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-labelledby={labelId}
      aria-describedby={description ? descriptionId : undefined}
      onClick={onToggle}
      className="flex w-full items-center justify-between gap-3 px-4 py-3 text-left hover:bg-surface-hover"
    >
      <span className="min-w-0">
        <span id={labelId} className="block font-bold text-text-primary">
          {label}
        </span>
        {description && (
          <span id={descriptionId} className="block text-sm text-text-secondary">
            {description}
          </span>
        )}
      </span>
      <span
        aria-hidden="true"
        className={clsx(
          'relative h-7 w-12 shrink-0 rounded-full border-2 transition-colors',
          checked ? 'border-a11y-primary bg-a11y-primary' : 'border-text-secondary bg-surface-hover',
        )}
      >
        <span
          className={clsx(
            'absolute top-0.5 left-0.5 h-5 w-5 rounded-full transition-transform',
            checked ? 'translate-x-5 bg-a11y-on-primary' : 'bg-text-secondary',
          )}
        />
      </span>
    </button>
  );
}
