import { SHELL_DISABLED } from '../../shared/disabled-look';
import clsx from 'clsx';
import { ChevronRight, Minus, Plus, type LucideIcon } from 'lucide-react';
import { useId, type ReactNode } from 'react';
import { useStepper } from '../../shared/widgets/stepper';
import { DividedRows } from '../../shared/widgets/divided-rows';

export function SettingsSection({ title, children }: { title: string; children: ReactNode }) {
  const headingId = useId();
  return (
    <section aria-labelledby={headingId} className="rounded-2xl border border-blk-line bg-blk-surface shadow-sm">
      <h2 id={headingId} className="px-5 pt-4 pb-2 text-xs font-bold tracking-wider text-shl-gray-500 uppercase">
        {title}
      </h2>
      <DividedRows lineClass="border-shl-gray-100">{children}</DividedRows>
    </section>
  );
}

export function SettingsRow({ label, hint, children }: { label: string; hint?: string; children: ReactNode }) {
  return (
    <div className="flex min-h-14 flex-wrap items-center justify-between gap-3 px-5 py-3">
      <div className="min-w-0">
        <div className="text-label font-semibold text-blk-text-strong">{label}</div>
        {hint && <div className="text-xs break-words text-shl-gray-600">{hint}</div>}
      </div>
      {children}
    </div>
  );
}

export interface SegmentOption<T extends string> {
  value: T;
  label: string;
  icon?: LucideIcon;
}

export function SegmentedControl<T extends string>({
  value,
  options,
  onChange,
  ariaLabel,
}: {
  value: T;
  options: readonly SegmentOption<T>[];
  onChange: (value: T) => void;
  ariaLabel: string;
}) {
  return (
    <div role="radiogroup" aria-label={ariaLabel} className="flex flex-wrap gap-1 rounded-full bg-shl-gray-100 p-1">
      {options.map((option) => {
        const selected = option.value === value;
        const OptionIcon = option.icon;
        return (
          <button
            key={option.value}
            type="button"
            role="radio"
            aria-checked={selected}
            onClick={() => onChange(option.value)}
            className={clsx(
              'flex min-h-10 items-center gap-1 rounded-full px-3 text-sm font-semibold',
              selected ? 'bg-blk-surface text-blk-primary-600 shadow-sm' : 'text-shl-gray-600 hover:text-blk-text-strong',
            )}
          >
            {OptionIcon && <OptionIcon size={16} aria-hidden="true" />}
            {option.label}
          </button>
        );
      })}
    </div>
  );
}

export function StepperControl({
  value,
  display,
  min,
  max,
  step,
  onChange,
  label,
}: {
  value: number;
  display: string;
  min: number;
  max: number;
  step: number;
  onChange: (value: number) => void;
  label: string;
}) {
  const { down, up } = useStepper({
    name: label,
    value,
    min,
    max,
    down: Math.max(min, value - step),
    up: Math.min(max, value + step),
    display,
    onChange,
  });
  const buttonClass =
    `flex h-11 w-11 items-center justify-center rounded-xl bg-shl-gray-100 text-blk-text-strong enabled:not-aria-disabled:hover:bg-shl-gray-200 ${SHELL_DISABLED}`;
  return (
    <div className="flex items-center gap-2">
      <button type="button" aria-label={`Reducir ${label}`} {...down} className={buttonClass}>
        <Minus size={18} aria-hidden="true" />
      </button>
      <span aria-live="polite" className="min-w-16 text-center font-bold tabular-nums">
        {display}
      </span>
      <button type="button" aria-label={`Aumentar ${label}`} {...up} className={buttonClass}>
        <Plus size={18} aria-hidden="true" />
      </button>
    </div>
  );
}

export function ToggleSwitch({ checked, onChange, label }: { checked: boolean; onChange: () => void; label: string }) {
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      aria-label={label}
      onClick={onChange}
      className={clsx(
        'relative h-8 w-14 shrink-0 rounded-full border-2 transition-colors',
        checked ? 'border-blk-primary-600 bg-blk-primary-600' : 'border-shl-switch-off-edge bg-shl-switch-off',
      )}
    >
      <span
        aria-hidden="true"
        className={clsx(
          'absolute top-0.5 left-0.5 h-6 w-6 rounded-full shadow transition-transform',
          checked ? 'translate-x-6 bg-blk-surface' : 'bg-shl-switch-off-knob',
        )}
      />
    </button>
  );
}

export function LinkRow({
  icon: RowIcon,
  label,
  hint,
  onClick,
  href,
}: {
  icon: LucideIcon;
  label: string;
  hint?: ReactNode;
  onClick?: () => void;
  href?: string;
}) {
  const content = (
    <>
      <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-xl bg-shl-primary-50 text-blk-primary-600">
        <RowIcon size={18} aria-hidden="true" />
      </span>
      <span className="min-w-0 flex-1">
        <span className="block text-label font-semibold text-blk-text-strong">{label}</span>
        {hint && <span className="block text-xs break-words text-shl-gray-600">{hint}</span>}
      </span>
      <ChevronRight size={18} aria-hidden="true" className="shrink-0 text-shl-gray-500" />
    </>
  );
  const className = 'flex min-h-14 w-full items-center gap-3 px-5 py-2 text-left hover:bg-shl-gray-50';
  return href ? (
    <a href={href} className={className}>
      {content}
    </a>
  ) : (
    <button type="button" onClick={onClick} className={className}>
      {content}
    </button>
  );
}
