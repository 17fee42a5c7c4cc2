import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import { normalizeContrastTheme } from '../../data/reading-presets';
import { Outlet } from '../../shared/routing/router';

/**
 * The contrast chosen in Ajustes over the program's own screens, as over the
 * booklet pages: their colour tokens answer data-contrast. "Normal" sets
 * nothing, so the book reader's level, which stays on the document root after
 * the reader, still shows there; the reader's own screens stand outside.
 * The box lays nothing out (display: contents): its tokens and its ink reach
 * every screen, each of which paints its own ground.
 */
export function AppContrast() {
  const theme = normalizeContrastTheme(fasciculosAccessibilityStore((s) => s.contrastTheme));
  return (
    <div className="contents" data-contrast={theme === 'normal' ? undefined : theme}>
      <Outlet />
    </div>
  );
}
