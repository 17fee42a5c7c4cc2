import { useEffect } from 'react';
import { fasciculosAccessibilityStore } from '../../data/accessibility-store';
import { authStore } from '../../data/auth-store';
import { startConnectivityMonitor } from '../../data/connectivity';
import { purgeIncompleteDownloads } from '../../data/content-rows';
import { getDatabase } from '../../data/database';
import { failureDetail } from '../../data/failure-text';
import { installFocusRescue } from '../../shared/focus/focus-rescue';
import { AudioBlockedNotice } from '../audio-guard/audio-blocked-notice';
import { AppRoutes } from '../routes/app-routes';
import { ChosenContrast } from '../routes/app-contrast';
import { startupMark } from '../diagnostics/startup-marks';
import { installImageRetry } from './image-retry';
import { ReloadNotice } from './reload-notice';
import { StorageNotice } from './storage-notice';

/**
 * Joins the database open, then starts the account, the download clean-up and
 * the visitor-profile resend side by side. Their rejections are left to reach
 * the diagnostic log as unhandled rejections.
 */
export function startServices(): () => void {
  const opened = getDatabase();
  const uninstallImageRetry = installImageRetry();
  const stopConnectivity = startConnectivityMonitor();
  void opened
    .catch((error: unknown) => {
      console.error('[App] DB init failed:', failureDetail(error));
    })
    .then(() => {
      startupMark('database-open');
      const { hydrate, flushPendingProfile } = authStore.getState();
      void hydrate().then(() => startupMark('settings-hydrated'));
      void purgeIncompleteDownloads().then(({ removedFiles }) => {
        if (removedFiles > 0) console.warn(`[App] ${removedFiles} archivo(s) incompletos eliminados`);
      });
      void flushPendingProfile();
    });
  const stopFocusRescue = installFocusRescue();
  return () => {
    stopFocusRescue();
    uninstallImageRetry();
    stopConnectivity();
  };
}

export function App() {
  const audioOff = fasciculosAccessibilityStore((s) => s.audioOff);
  const toggleAudioOff = fasciculosAccessibilityStore((s) => s.toggleAudioOff);

  useEffect(() => {
    startupMark('first-render');
    return startServices();
  }, []);

  return (
    <>
      <AppRoutes />
      {/* The program's notices, over any screen, in the contrast and letters of Ajustes. */}
      <ChosenContrast letters>
        <StorageNotice />
        <ReloadNotice />
        <AudioBlockedNotice off={audioOff} onEnable={toggleAudioOff} />
      </ChosenContrast>
    </>
  );
}
