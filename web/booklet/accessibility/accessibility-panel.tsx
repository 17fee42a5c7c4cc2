import clsx from 'clsx';
import { RotateCcw, X } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useStore } from 'zustand';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import {
  AUDIO_SPEED_RANGE,
  LETTER_SPACING_RANGE,
  LINE_HEIGHT_RANGE,
  PANEL_SECTION_ICONS,
  WORD_SPACING_RANGE,
} from '../../data/reading-presets';
import { PanelSection, RangeSetting, SwitchRow } from './panel-controls';
import {
  FONT_SIZE_RANGE,
  ORIGINAL_FONT_LABEL,
  ZOOM_RANGE,
  formatEm,
  formatFactor,
  formatPercent,
  formatPx,
  formatSpeed,
} from './panel-logic';
import { ContrastPicker, FontPicker } from './pickers';
import { SignLanguageSection } from './sign-language-section';

/** How long the closing animations run before the caller is told. */
export const PANEL_CLOSE_MS = 200;

export interface AccessibilityPanelProps {
  onClose: () => void;
  /** Adds the sign-language section; the activity page leaves it out. */
  hasSignLanguage?: boolean;
}

export function AccessibilityPanel({ onClose, hasSignLanguage = false }: AccessibilityPanelProps) {
  const settings = useStore(fasciculosAccessibilityStore);
  const [closing, setClosing] = useState(false);
  // A ref as well as state: two clicks in one frame must not both start a close.
  const closingRef = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  const requestClose = () => {
    if (closingRef.current) return;
    closingRef.current = true;
    setClosing(true);
    timer.current = setTimeout(() => {
      timer.current = null;
      onCloseRef.current();
    }, PANEL_CLOSE_MS);
  };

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
            <RangeSetting
              title="Tamaño de letra"
              range={FONT_SIZE_RANGE}
              value={settings.fontSize}
              format={formatPx}
              onChange={settings.setFontSize}
            />
            <RangeSetting
              title="Espaciado entre letras"
              description="Separa las letras de cada palabra."
              range={LETTER_SPACING_RANGE}
              value={settings.letterSpacing}
              format={formatEm}
              onChange={settings.setLetterSpacing}
            />
            <RangeSetting
              title="Espaciado entre palabras"
              description="Separa las palabras entre sí."
              range={WORD_SPACING_RANGE}
              value={settings.wordSpacing}
              format={formatEm}
              onChange={settings.setWordSpacing}
            />
            <RangeSetting
              title="Interlineado"
              description="Espacio entre una línea y la siguiente."
              range={LINE_HEIGHT_RANGE}
              value={settings.lineHeight}
              format={formatFactor}
              onChange={settings.setLineHeight}
            />
          </PanelSection>
          <PanelSection icon={PANEL_SECTION_ICONS.screen} title="Pantalla">
            <RangeSetting
              title="Zoom"
              description="Agranda toda la actividad."
              range={ZOOM_RANGE}
              value={settings.zoom}
              format={formatPercent}
              onChange={settings.setZoom}
            />
            <SwitchRow
              label="Imágenes grandes"
              description="Escala las imágenes al ancho completo"
              checked={settings.scaleImages}
              onToggle={settings.toggleScaleImages}
            />
            <SwitchRow
              label="Modo lectura"
              description="Fondo suavizado para leer"
              checked={settings.readingMode}
              onToggle={settings.toggleReadingMode}
            />
          </PanelSection>
          <PanelSection icon={PANEL_SECTION_ICONS.audio} title="Audio">
            <RangeSetting
              title="Velocidad de audio"
              description="Voces y narraciones más lentas o más rápidas."
              range={AUDIO_SPEED_RANGE}
              value={settings.audioSpeed}
              format={formatSpeed}
              onChange={settings.setAudioSpeed}
            />
            <SwitchRow
              label="Audio desactivado"
              description="No suena nada: ni automático, ni al pasar el mouse, ni al escribir."
              checked={settings.audioOff}
              onToggle={settings.toggleAudioOff}
            />
            <SwitchRow
              label="Audio automático"
              description="Reproduce el audio al entrar a una actividad"
              checked={settings.autoAudio}
              onToggle={settings.toggleAutoAudio}
            />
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
