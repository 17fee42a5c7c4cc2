// The application-wide reading and accessibility settings, kept in the
// settings table as "fasciculos-accessibility".
import { create } from 'zustand';
import {
  AUDIO_SPEED_RANGE,
  LETTER_SPACING_RANGE,
  LINE_HEIGHT_RANGE,
  WORD_SPACING_RANGE,
  normalizeContrastTheme,
  normalizeFontFamily,
  type ContrastThemeId,
  type FontFamilyId,
} from './reading-presets';
import { sqlitePersist } from './sqlite-persist';

export type SignLanguageMode = 'side' | 'free';

/** The stored fields, in the order they are written. */
export interface AccessibilitySettings {
  contrastTheme: ContrastThemeId;
  fontSize: number;
  fontFamily: FontFamilyId;
  letterSpacing: number;
  wordSpacing: number;
  lineHeight: number;
  audioSpeed: number;
  zoom: number;
  readingMode: boolean;
  scaleImages: boolean;
  autoAudio: boolean;
  audioOff: boolean;
  signLanguage: boolean;
  signLanguageExpanded: boolean;
  signLanguageMode: SignLanguageMode;
}

export interface AccessibilityActions {
  setContrastTheme(value: ContrastThemeId): void;
  setFontSize(value: number): void;
  setFontFamily(value: FontFamilyId): void;
  setLetterSpacing(value: number): void;
  setWordSpacing(value: number): void;
  setLineHeight(value: number): void;
  setAudioSpeed(value: number): void;
  setZoom(value: number): void;
  toggleReadingMode(): void;
  toggleScaleImages(): void;
  toggleSignLanguage(): void;
  toggleSignLanguageExpanded(): void;
  setSignLanguageMode(value: SignLanguageMode): void;
  toggleAutoAudio(): void;
  toggleAudioOff(): void;
  reset(): void;
}

export type AccessibilityState = AccessibilitySettings & AccessibilityActions;

export const ACCESSIBILITY_PERSIST_NAME = 'fasciculos-accessibility';
export const ACCESSIBILITY_VERSION = 4;

export const ACCESSIBILITY_DEFAULTS: Readonly<AccessibilitySettings> = Object.freeze({
  contrastTheme: 'normal',
  fontSize: 18,
  fontFamily: 'normal',
  letterSpacing: LETTER_SPACING_RANGE.default,
  wordSpacing: WORD_SPACING_RANGE.default,
  lineHeight: LINE_HEIGHT_RANGE.default,
  audioSpeed: AUDIO_SPEED_RANGE.default,
  zoom: 100,
  readingMode: true,
  scaleImages: false,
  autoAudio: true,
  audioOff: false,
  signLanguage: false,
  signLanguageExpanded: false,
  signLanguageMode: 'side',
});

type NumberField = 'fontSize' | 'letterSpacing' | 'wordSpacing' | 'lineHeight' | 'audioSpeed' | 'zoom';
type BooleanField =
  | 'readingMode' | 'scaleImages' | 'autoAudio' | 'audioOff' | 'signLanguage' | 'signLanguageExpanded';

/**
 * Rebuilds the fifteen fields from a stored state of any other version, older
 * or newer. Ranges are not enforced; unknown fields are dropped.
 */
export function migrateAccessibilitySettings(stored: unknown): AccessibilitySettings {
  if (typeof stored !== 'object' || stored === null) return { ...ACCESSIBILITY_DEFAULTS };
  const old = stored as Record<string, unknown>;
  const number = (field: NumberField) =>
    typeof old[field] === 'number' ? (old[field] as number) : ACCESSIBILITY_DEFAULTS[field];
  const boolean = (field: BooleanField) =>
    typeof old[field] === 'boolean' ? (old[field] as boolean) : ACCESSIBILITY_DEFAULTS[field];
  return {
    contrastTheme: normalizeContrastTheme(old.contrastTheme),
    fontSize: number('fontSize'),
    fontFamily: normalizeFontFamily(old.fontFamily),
    letterSpacing: number('letterSpacing'),
    wordSpacing: number('wordSpacing'),
    lineHeight: number('lineHeight'),
    audioSpeed: number('audioSpeed'),
    zoom: number('zoom'),
    readingMode: boolean('readingMode'),
    scaleImages: boolean('scaleImages'),
    autoAudio: boolean('autoAudio'),
    audioOff: boolean('audioOff'),
    signLanguage: boolean('signLanguage'),
    signLanguageExpanded: boolean('signLanguageExpanded'),
    signLanguageMode: old.signLanguageMode === 'free' ? 'free' : 'side',
  };
}

/**
 * Created, and its row read, when the interface's script is evaluated; until
 * the row arrives everything renders with the defaults. Setters store what
 * they are given: bounds belong to the controls.
 */
export const fasciculosAccessibilityStore = create<AccessibilityState>()(
  sqlitePersist(
    (set) => ({
      ...ACCESSIBILITY_DEFAULTS,
      setContrastTheme: (contrastTheme) => set({ contrastTheme }),
      setFontSize: (fontSize) => set({ fontSize }),
      setFontFamily: (fontFamily) => set({ fontFamily }),
      setLetterSpacing: (letterSpacing) => set({ letterSpacing }),
      setWordSpacing: (wordSpacing) => set({ wordSpacing }),
      setLineHeight: (lineHeight) => set({ lineHeight }),
      setAudioSpeed: (audioSpeed) => set({ audioSpeed }),
      setZoom: (zoom) => set({ zoom }),
      toggleReadingMode: () => set((state) => ({ readingMode: !state.readingMode })),
      toggleScaleImages: () => set((state) => ({ scaleImages: !state.scaleImages })),
      toggleSignLanguage: () => set((state) => ({ signLanguage: !state.signLanguage })),
      toggleSignLanguageExpanded: () => set((state) => ({ signLanguageExpanded: !state.signLanguageExpanded })),
      setSignLanguageMode: (signLanguageMode) => set({ signLanguageMode }),
      toggleAutoAudio: () => set((state) => ({ autoAudio: !state.autoAudio })),
      toggleAudioOff: () => set((state) => ({ audioOff: !state.audioOff })),
      reset: () => set({ ...ACCESSIBILITY_DEFAULTS }),
    }),
    { name: ACCESSIBILITY_PERSIST_NAME, version: ACCESSIBILITY_VERSION, migrate: migrateAccessibilitySettings },
  ),
);
