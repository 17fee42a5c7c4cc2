// Creating the accessibility store reads its settings row, which opens the
// database: that first request must come before anything else asks for it.
import { fasciculosAccessibilityStore } from './data/accessibility-store';
import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import { AppErrorBoundary } from './shell/app/app-error-boundary';
import { App } from './shell/app/app';
import { restoreBookContrast } from './book/settings/stored-level';
import { installLogCapture } from './shell/diagnostics/log-capture';
import { markDocumentTimes, startupMark } from './shell/diagnostics/startup-marks';
import './assets/styles.css';

// The device-id module (a separate chunk) resolves these through this entry.
export { getSetting, setSetting } from './data/database';

startupMark('script-evaluated');
markDocumentTimes();
void fasciculosAccessibilityStore;
void restoreBookContrast();
installLogCapture();

const container = document.getElementById('root');
if (container) {
  createRoot(container).render(
    <StrictMode>
      <AppErrorBoundary>
        <App />
      </AppErrorBoundary>
    </StrictMode>,
  );
}
