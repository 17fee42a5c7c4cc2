import type { CSSProperties, ReactNode } from 'react';
import { ACCESSIBILITY_DEFAULTS, fasciculosAccessibilityStore } from '../../data/accessibility-store';
import { normalizeContrastTheme } from '../../data/reading-presets';
import { Outlet } from '../../shared/routing/router';

/**
 * The contrast chosen in Ajustes over what it holds, as over the booklet
 * pages: the colour tokens answer data-contrast. "Normal" sets nothing, so the
 * book reader's level, which stays on the document root after the reader,
 * still shows there. With `letters`, the letter size chosen there too (the
 * text-size tokens answer --app-scale, see reading.css); a booklet's page
 * sizes its own letters. The box lays nothing out (display: contents): its
 * tokens and its ink reach what it holds, each part painting its own ground.
 */
export function ChosenContrast({ children, letters = false }: { children: ReactNode; letters?: boolean }) {
  const theme = normalizeContrastTheme(fasciculosAccessibilityStore((s) => s.contrastTheme));
  // The store keeps any number; the style sheet holds every size between its floor and its top.
  const scale = fasciculosAccessibilityStore((s) => s.fontSize) / ACCESSIBILITY_DEFAULTS.fontSize;
  return (
    <div
      className={letters ? 'app-letters contents' : 'contents'}
      data-contrast={theme === 'normal' ? undefined : theme}
      style={letters && scale !== 1 ? ({ '--app-scale': String(scale) } as CSSProperties) : undefined}
    >
      {children}
    </div>
  );
}

/** The program's own screens under the chosen contrast and letter size; the book reader's screens stand outside. */
export function AppContrast({ letters = true }: { letters?: boolean }) {
  return (
    <ChosenContrast letters={letters}>
      <Outlet />
    </ChosenContrast>
  );
}
