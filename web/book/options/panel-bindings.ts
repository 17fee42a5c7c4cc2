// How the reader fills the reading-options panel from the settings store.
// Narration is not a stored setting: its state and toggle come from the
// page narration.
import type { BooksAccessibilityState } from '../settings/books-accessibility-store';
import type { BookAccessibilityPanelProps } from './book-accessibility-panel';

export interface PanelNarration {
  narrationOn: boolean;
  onToggleNarration: () => void;
}

/** At this zoom or below the page just fits its area. */
export const FIXED_VIEW_MAX_SCALE = 0.8;

export function bookPanelBindings(
  settings: BooksAccessibilityState,
  narration: PanelNarration,
): Pick<BookAccessibilityPanelProps, 'values' | 'actions'> {
  return {
    values: {
      contrast: settings.contrast,
      textSize: settings.textSize,
      imageScale: settings.imageScale,
      readerScale: settings.readerScale,
      audioSpeed: settings.audioSpeed,
      narrationOn: narration.narrationOn,
      activityNarrationOn: settings.activityNarrationOn,
      videoLSEOn: settings.videoLSEOn,
      isDefaultView: settings.readerScale <= FIXED_VIEW_MAX_SCALE,
      textBackgroundOpacity: settings.textBackgroundOpacity,
      fontFamily: settings.fontFamily,
    },
    actions: {
      // The store limits the level to 0..4.
      onContrastChange: settings.setContrast,
      onTextSizeChange: settings.setTextSize,
      onImageScaleChange: settings.setImageScale,
      onReaderScaleChange: settings.setReaderScale,
      onAudioSpeedChange: settings.setAudioSpeed,
      onToggleNarration: narration.onToggleNarration,
      onToggleActivityNarration: settings.toggleActivityNarration,
      onToggleVideoLSE: settings.toggleVideoLSE,
      onResetToDefault: settings.reset,
      onTextBackgroundOpacityChange: settings.setTextBackgroundOpacity,
      onFontFamilyChange: settings.setFontFamily,
    },
  };
}
