import clsx from 'clsx';
import { Check } from 'lucide-react';
import { CONTRAST_THEMES, CONTRAST_THEME_COLORS, FONT_FAMILIES } from '../../data/reading-choices';
import { type ContrastThemeId, type FontFamilyId } from '../../data/reading-presets';
import { SettingRow } from './panel-controls';
import { fontDescription, fontValueLabel } from './panel-logic';

function CheckBadge() {
  return (
    <span
      aria-hidden="true"
      className="absolute -top-2 -right-2 flex h-5 w-5 items-center justify-center rounded-full bg-a11y-primary text-a11y-on-primary"
    >
      <Check size={12} strokeWidth={3} />
    </span>
  );
}

const CHOICE = 'relative flex flex-col items-center rounded-xl border-2 p-2';
const choiceLook = (selected: boolean) =>
  selected ? 'border-a11y-primary bg-a11y-primary/10' : 'border-border hover:bg-surface-hover';

export function ContrastPicker({ value, onChange }: { value: ContrastThemeId; onChange: (value: ContrastThemeId) => void }) {
  const current = CONTRAST_THEMES.find((theme) => theme.value === value) ?? CONTRAST_THEMES[0];
  return (
    <SettingRow
      title="Contraste"
      value={current.label}
      description={current.hint}
      onReset={value !== 'normal' ? () => onChange('normal') : undefined}
    >
      <div className="grid grid-cols-5 gap-2">
        {CONTRAST_THEMES.map((theme) => {
          const selected = theme.value === value;
          const colors = CONTRAST_THEME_COLORS[theme.value];
          return (
            <button
              key={theme.value}
              type="button"
              aria-pressed={selected}
              aria-label={theme.label}
              onClick={() => onChange(theme.value)}
              className={clsx(CHOICE, 'gap-1 px-1', choiceLook(selected))}
            >
              <span
                aria-hidden="true"
                className="relative flex aspect-square w-full items-center justify-center rounded-lg border-2 text-lg font-extrabold"
                style={{ background: colors.bg, color: colors.text, borderColor: colors.border }}
              >
                Aa
                {selected && <CheckBadge />}
              </span>
              <span
                className={clsx(
                  'text-xs',
                  selected ? 'font-extrabold text-text-primary' : 'font-medium text-text-secondary',
                )}
              >
                {theme.label}
              </span>
            </button>
          );
        })}
      </div>
      <p className="hidden text-sm text-text-secondary forced-colors:block">
        Tu equipo tiene activado su propio modo de contraste: sus colores tienen prioridad.
      </p>
    </SettingRow>
  );
}

export interface FontPickerProps {
  value: FontFamilyId;
  onChange: (value: FontFamilyId) => void;
  /** How the row names the booklet's own font, which its reset returns to. */
  originalLabel: string;
}

export function FontPicker({ value, onChange, originalLabel }: FontPickerProps) {
  return (
    <SettingRow
      title="Tipografía"
      value={fontValueLabel(value)}
      description={fontDescription(value, originalLabel)}
      onReset={value !== 'normal' ? () => onChange('normal') : undefined}
      resetLabel="tipografía"
    >
      <div className="grid grid-cols-2 gap-2">
        {FONT_FAMILIES.map((font) => {
          const selected = font.value === value;
          return (
            <button
              key={font.value}
              type="button"
              aria-pressed={selected}
              aria-label={font.label}
              onClick={() => onChange(font.value)}
              className={clsx(CHOICE, 'items-start text-left', choiceLook(selected))}
            >
              <span style={{ fontFamily: font.css }} className="text-2xl text-text-primary">
                Aa
              </span>
              <span style={{ fontFamily: font.css }} className="font-bold text-text-primary">
                {font.label}
              </span>
              <span className="text-xs text-text-secondary">{font.hint}</span>
              {selected && <CheckBadge />}
            </button>
          );
        })}
      </div>
    </SettingRow>
  );
}
