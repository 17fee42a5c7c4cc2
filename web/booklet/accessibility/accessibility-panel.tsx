import clsx from 'clsx';
import { RotateCcw, X } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useStore } from 'zustand';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import { useModalDialog } from '../../shared/focus/modal-dialog';
import { PANEL_SECTION_ICONS } from '../../data/reading-choices';
import { PanelSection, RangeSetting, SwitchRow } from './panel-controls';
import {
  AUDIO_SPEED_ROW,
  AUDIO_SWITCH_ROWS,
  ORIGINAL_FONT_LABEL,
  SCREEN_SWITCH_ROWS,
  TEXT_RANGE_ROWS,
  ZOOM_ROW,
  type RangeRow,
  type SwitchRowSpec,
} from './panel-logic';
import { ContrastPicker, FontPicker } from './pickers';
import { SignLanguageSection } from './sign-language-section';

/** How long the closing animations run before the caller is told. */
export const PANEL_CLOSE_MS = 200;

export interface AccessibilityPanelProps {
  onClose: () => void;
  /** Told at the first close request, when the closing animation starts. */
  onClosing?: () => void;
  /** Adds the sign-language section; the activity page leaves it out. */
  hasSignLanguage?: boolean;
}

export function AccessibilityPanel({ onClose, onClosing, hasSignLanguage = false }: AccessibilityPanelProps) {
  const settings = useStore(fasciculosAccessibilityStore);
  const [closing, setClosing] = useState(false);
  // A ref as well as state: two clicks in one frame must not both start a close.
  const closingRef = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  const rangeRow = ({ field, setter, ...row }: RangeRow) => (
    <RangeSetting key={field} {...row} value={settings[field]} onChange={settings[setter]} />
  );
  const switchRow = ({ field, toggle, ...row }: SwitchRowSpec) => (
    <SwitchRow key={field} {...row} checked={settings[field]} onToggle={settings[toggle]} />
  );

  const requestClose = () => {
    if (closingRef.current) return;
    closingRef.current = true;
    setClosing(true);
    onClosing?.();
    timer.current = setTimeout(() => {
      timer.current = null;
      onClose();
    }, PANEL_CLOSE_MS);
  };

  const dialog = useModalDialog<HTMLDialogElement>(requestClose);

  return (
    <>
      <div
        aria-hidden="true"
        data-testid="accessibility-backdrop"
        onClick={requestClose}
        className={clsx('a11y-panel-backdrop fixed inset-0 z-40 bg-black/30', closing && 'is-closing')}
      />
      <dialog
        open
        {...dialog}
        aria-label="Ajustes de accesibilidad"
        className={clsx(
          'a11y-panel fixed inset-y-0 right-0 left-auto z-50 m-0 flex h-full max-h-none w-96 max-w-full flex-col',
          'border-0 border-l border-border bg-a11y-canvas p-0 text-text-primary shadow-2xl',
          closing && 'is-closing',
        )}
      >
        <div className="flex shrink-0 items-center justify-between border-b border-border bg-surface px-4 py-2">
          <h2 className="text-lg font-bold">Accesibilidad</h2>
          <button
            type="button"
            aria-label="Cerrar"
            onClick={requestClose}
            className="flex h-11 w-11 items-center justify-center rounded-full hover:bg-surface-hover"
          >
            <X size={18} aria-hidden="true" />
          </button>
        </div>
        <div className="flex flex-1 flex-col gap-4 overflow-y-auto p-4">
          <PanelSection icon={PANEL_SECTION_ICONS.colors} title="Colores y contraste">
            <ContrastPicker value={settings.contrastTheme} onChange={settings.setContrastTheme} />
          </PanelSection>
          <PanelSection icon={PANEL_SECTION_ICONS.text} title="Texto">
            <FontPicker value={settings.fontFamily} onChange={settings.setFontFamily} originalLabel={ORIGINAL_FONT_LABEL} />
            {TEXT_RANGE_ROWS.map(rangeRow)}
          </PanelSection>
          <PanelSection icon={PANEL_SECTION_ICONS.screen} title="Pantalla">
            {rangeRow(ZOOM_ROW)}
            {SCREEN_SWITCH_ROWS.map(switchRow)}
          </PanelSection>
          <PanelSection icon={PANEL_SECTION_ICONS.audio} title="Audio">
            {rangeRow(AUDIO_SPEED_ROW)}
            {AUDIO_SWITCH_ROWS.map(switchRow)}
          </PanelSection>
          {hasSignLanguage && (
            <SignLanguageSection
              enabled={settings.signLanguage}
              onToggle={settings.toggleSignLanguage}
              mode={settings.signLanguageMode}
              onModeChange={settings.setSignLanguageMode}
            />
          )}
          <button
            type="button"
            onClick={settings.reset}
            className="flex min-h-12 w-full shrink-0 items-center justify-center gap-2 rounded-xl border-2 border-a11y-primary bg-surface px-4 font-bold text-a11y-primary hover:bg-surface-hover"
          >
            <RotateCcw size={16} aria-hidden="true" />
            Restablecer valores predeterminados
          </button>
        </div>
      </dialog>
    </>
  );
}
