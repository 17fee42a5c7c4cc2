import clsx from 'clsx';
import { useId } from 'react';
import type { SignLanguageMode } from '../../data/accessibility-store';
import { PANEL_SECTION_ICONS } from '../../data/reading-choices';
import { PanelSection, SettingRow, SwitchRow } from './panel-controls';

const SIGN_LANGUAGE_MODES: readonly { value: SignLanguageMode; label: string; hint: string }[] = [
  { value: 'side', label: 'Al lado', hint: 'Fijo junto a la actividad' },
  { value: 'free', label: 'Libre', hint: 'Encima de la actividad, se puede mover' },
];

export function SignLanguageSection({
  enabled,
  onToggle,
  mode,
  onModeChange,
}: {
  enabled: boolean;
  onToggle: () => void;
  mode: SignLanguageMode;
  onModeChange: (mode: SignLanguageMode) => void;
}) {
  const idBase = useId();
  return (
    <PanelSection icon={PANEL_SECTION_ICONS.sign} title="Lengua de señas">
      <SwitchRow
        label="Videos en lengua de señas"
        description="Muestra a la intérprete en cada actividad"
        checked={enabled}
        onToggle={onToggle}
      />
      <SettingRow title="Posición del video">
        <div role="radiogroup" aria-label="Posición del video de lengua de señas" className="grid grid-cols-2 gap-2">
          {SIGN_LANGUAGE_MODES.map((option) => {
            const selected = option.value === mode;
            return (
              <button
                key={option.value}
                type="button"
                role="radio"
                aria-checked={selected}
                aria-labelledby={`${idBase}-${option.value}`}
                aria-describedby={`${idBase}-${option.value}-hint`}
                onClick={() => onModeChange(option.value)}
                className={clsx(
                  'flex min-h-11 flex-col items-start rounded-xl border-2 px-3 py-2 text-left',
                  selected
                    ? 'border-a11y-primary bg-a11y-primary text-a11y-on-primary'
                    : 'border-border text-text-primary hover:bg-surface-hover',
                )}
              >
                <span id={`${idBase}-${option.value}`} className="font-bold">
                  {option.label}
                </span>
                <span id={`${idBase}-${option.value}-hint`} className="text-xs">
                  {option.hint}
                </span>
              </button>
            );
          })}
        </div>
      </SettingRow>
    </PanelSection>
  );
}
