import clsx from 'clsx';

export type SettingSwitchColor = 'green' | 'blue' | 'purple';

export interface SettingSwitchProps {
  label: string;
  active: boolean;
  activeLabel: string;
  inactiveLabel: string;
  onClick: () => void;
  color: SettingSwitchColor;
}

// Whole class names, so the style sheet's scanner finds them. The grey of the
// inactive look is the utility that the contrast palettes recolour.
const ACTIVE_LOOK: Record<SettingSwitchColor, { fill: string; word: string }> = {
  green: { fill: 'bg-book-green-50', word: 'text-book-green-700' },
  blue: { fill: 'bg-book-blue-50', word: 'text-book-blue-700' },
  purple: { fill: 'bg-book-purple-50', word: 'text-book-purple-700' },
};

/** A full-width switch that names its state in words. */
export function SettingSwitch({ label, active, activeLabel, inactiveLabel, onClick, color }: SettingSwitchProps) {
  const look = ACTIVE_LOOK[color];
  return (
    <button
      type="button"
      role="switch"
      aria-checked={active}
      onClick={onClick}
      className={clsx(
        'flex min-h-11 w-full items-center gap-2 rounded-xl px-4 py-3 text-left transition-colors duration-200',
        active ? look.fill : 'bg-gray-50',
      )}
    >
      <span className="contrast-primary text-sm font-semibold">{label}</span>{' '}
      <span className={clsx('text-sm font-bold transition-colors duration-200', active ? look.word : 'text-gray-500')}>
        {active ? activeLabel : inactiveLabel}
      </span>
    </button>
  );
}
