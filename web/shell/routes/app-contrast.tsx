import type { ReactNode } from 'react';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import { normalizeContrastTheme } from '../../data/reading-presets';
import { Outlet } from '../../shared/routing/router';

/**
 * The contrast chosen in Ajustes over what it holds, as over the booklet
 * pages: the colour tokens answer data-contrast. "Normal" sets nothing, so the
 * book reader's level, which stays on the document root after the reader,
 * still shows there. The box lays nothing out (display: contents): its tokens
 * and its ink reach what it holds, each part painting its own ground.
 */
export function ChosenContrast({ children }: { children: ReactNode }) {
  const theme = normalizeContrastTheme(fasciculosAccessibilityStore((s) => s.contrastTheme));
  return (
    <div className="contents" data-contrast={theme === 'normal' ? undefined : theme}>
      {children}
    </div>
  );
}

/** The program's own screens under the chosen contrast; the book reader's screens stand outside. */
export function AppContrast() {
  return (
    <ChosenContrast>
      <Outlet />
    </ChosenContrast>
  );
}
